import { parseIsoDate } from "./giorni";

/**
 * Planned value of a budget at a date, phased linearly over calendar days
 * (weekends and holidays included): 0 on the start day, the whole budget on
 * the finish day. A task without a finish, or finishing on or before its
 * start, earns its whole budget from the start day on.
 */
export function plannedValue(budget: number, inizio: string | null, fine: string | null, data: string): number {
  if (inizio == null) return 0;
  const s = parseIsoDate(data);
  const a = parseIsoDate(inizio);
  return valorePianificatoAlGiorno(budget, a, fine == null ? a : parseIsoDate(fine), s);
}

/** The same on day numbers already read: start `a`, finish `f` (the start when none), status day `s`. */
export function valorePianificatoAlGiorno(budget: number, a: number, f: number, s: number): number {
  if (f <= a) return s >= a ? budget : 0;
  return budget * Math.min(Math.max((s - a) / (f - a), 0), 1);
}

/** The name the Gantt screen calls (with budget 1 for its "% planned"). */
export const pvLineare = plannedValue;
