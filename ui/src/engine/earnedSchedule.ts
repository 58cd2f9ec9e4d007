import { addDays, daysBetween } from "./giorni";

export interface PuntoCurvaPv {
  date: string;
  /** Cumulative planned value at that date. */
  cumulative: number;
}

export interface EarnedScheduleInput {
  startDate: string;
  statusDate: string;
  plannedEndDate: string;
  pvCurve: readonly PuntoCurvaPv[];
  ev: number;
  bac: number;
}

export interface EarnedScheduleResult {
  /** Earned schedule: days from the start at which the plan foresaw today's EV. */
  es: number;
  /** Actual time: days from the start to the status date. */
  at: number;
  /** Planned duration, days. */
  pd: number;
  spiT: number | null;
  svT: number;
  /** Time-based estimate of the duration at completion, days. */
  ieacT: number | null;
  estimatedFinish: string | null;
}

function tempoGuadagnato(curva: readonly { t: number; pv: number }[], ev: number, bac: number, pd: number): number {
  if (ev <= 0) return 0;
  if (ev >= bac) return pd;
  for (let n = 0; n + 1 < curva.length; n++) {
    const [a, b] = [curva[n], curva[n + 1]];
    if (a.pv <= ev && ev < b.pv) return a.t + ((ev - a.pv) / (b.pv - a.pv)) * (b.t - a.t);
  }
  return curva[curva.length - 1].t;
}

/**
 * The earned schedule of a point: where on the PV curve today's EV lies, and
 * the duration and finish date that the schedule efficiency so far implies.
 */
export function earnedSchedule(input: EarnedScheduleInput): EarnedScheduleResult {
  const at = daysBetween(input.startDate, input.statusDate);
  const pd = daysBetween(input.startDate, input.plannedEndDate);
  const curva = [
    { t: 0, pv: 0 },
    ...input.pvCurve.map((p) => ({ t: daysBetween(input.startDate, p.date), pv: p.cumulative })),
  ];
  const es = tempoGuadagnato(curva, input.ev, input.bac, pd);
  const spiT = at > 0 ? es / at : null;
  const ieacT = spiT !== null && spiT > 0 ? pd / spiT : null;
  return {
    es,
    at,
    pd,
    spiT,
    svT: es - at,
    ieacT,
    estimatedFinish: ieacT === null ? null : addDays(input.startDate, Math.ceil(ieacT)),
  };
}

/**
 * The PV curve that the earned schedule reads: the points' cumulative PV,
 * then, when the plan ends after the last point, the planned end at the full
 * BAC. Without that closing point the curve stops at the status date under
 * "Latest", so ES could never pass AT and a project ahead of plan would never
 * show it.
 */
export function curvaPvFinoAllaFine(
  punti: readonly { data: string; pv: number }[],
  plannedEndDate: string,
  bac: number,
): PuntoCurvaPv[] {
  const curva = punti.map((p) => ({ date: p.data, cumulative: p.pv }));
  const ultimo = curva[curva.length - 1];
  if (ultimo === undefined || daysBetween(ultimo.date, plannedEndDate) > 0) {
    curva.push({ date: plannedEndDate, cumulative: bac });
  }
  return curva;
}
