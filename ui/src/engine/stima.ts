import { EngineInputError, type EngineWarning, requireNonNegative } from "./errori";
import { type EngineParams, withDefaults } from "./parametri";

/** One activity of the three-point estimate: durations in days, amounts in euro. */
export interface ActivityInput {
  id: string;
  o: number;
  m: number;
  p: number;
  hoursPerDay: number;
  hourlyCost: number;
  materials: number;
  externalServices: number;
}

export interface ActivityEstimate {
  id: string;
  pert: number;
  sigma: number;
  directCost: number;
  warnings: EngineWarning[];
}

/** One- and two-sigma bands around a central figure (68 % and 95 %). */
export interface Intervallo {
  low1: number;
  high1: number;
  low2: number;
  high2: number;
}

export interface ProjectEstimate {
  activities: ActivityEstimate[];
  effortDays: number;
  sigmaProject: number;
  direct: number;
  indirect: number;
  contingency: number;
  bacTotal: number;
  bacMeasure: number;
  evBaseMode: EngineParams["evBaseMode"];
  mgmtReserve: number;
  budgetApproved: number;
  effortRange: Intervallo;
  sigmaCost: number;
  bacRange: Intervallo;
  warnings: EngineWarning[];
}

export function pert(o: number, m: number, p: number): number {
  return (o + 4 * m + p) / 6;
}

export function pertSigma(o: number, p: number): number {
  return (p - o) / 6;
}

export function estimateActivity(a: ActivityInput): ActivityEstimate {
  requireNonNegative(a.o, `O (${a.id})`);
  requireNonNegative(a.m, `M (${a.id})`);
  requireNonNegative(a.p, `P (${a.id})`);
  requireNonNegative(a.hoursPerDay, `hoursPerDay (${a.id})`);
  requireNonNegative(a.hourlyCost, `hourlyCost (${a.id})`);
  requireNonNegative(a.materials, `materials (${a.id})`);
  requireNonNegative(a.externalServices, `externalServices (${a.id})`);
  const warnings: EngineWarning[] = [];
  if (a.o > a.m || a.m > a.p) {
    warnings.push({
      code: "EST_ORDER",
      message: `Attività ${a.id}: attesa O ≤ M ≤ P (ricevuto ${a.o}, ${a.m}, ${a.p})`,
      ref: "Q011",
    });
  }
  const durata = pert(a.o, a.m, a.p);
  return {
    id: a.id,
    pert: durata,
    sigma: pertSigma(a.o, a.p),
    directCost: durata * a.hoursPerDay * a.hourlyCost + a.materials + a.externalServices,
    warnings,
  };
}

function intervallo(centro: number, sigma: number): Intervallo {
  return { low1: centro - sigma, high1: centro + sigma, low2: centro - 2 * sigma, high2: centro + 2 * sigma };
}

export function estimateProject(attivita: readonly ActivityInput[], parametri: Partial<EngineParams> = {}): ProjectEstimate {
  if (attivita.length === 0) throw new EngineInputError("EMPTY_ACTIVITIES", "La stima richiede almeno un'attività");
  const par = withDefaults(parametri);
  const stime = attivita.map(estimateActivity);

  let effortDays = 0;
  let varianzaDurata = 0;
  let direct = 0;
  let varianzaCosto = 0;
  stime.forEach((s, i) => {
    effortDays += s.pert;
    varianzaDurata += s.sigma ** 2;
    direct += s.directCost;
    // Materials and external services are fixed amounts: only labour spreads.
    varianzaCosto += (s.sigma * attivita[i].hoursPerDay * attivita[i].hourlyCost) ** 2;
  });
  const sigmaProject = Math.sqrt(varianzaDurata);
  const indirect = direct * par.overheadPct;
  const contingency = (direct + indirect) * par.contingencyPct;
  const bacTotal = direct + indirect + contingency;
  const mgmtReserve = bacTotal * par.mgmtReservePct;
  const sigmaCost = Math.sqrt(varianzaCosto) * (1 + par.overheadPct);
  return {
    activities: stime,
    effortDays,
    sigmaProject,
    direct,
    indirect,
    contingency,
    bacTotal,
    bacMeasure: par.evBaseMode === "bac_con_contingency" ? bacTotal : direct + indirect,
    evBaseMode: par.evBaseMode,
    mgmtReserve,
    budgetApproved: bacTotal + mgmtReserve,
    effortRange: intervallo(effortDays, sigmaProject),
    sigmaCost,
    bacRange: intervallo(bacTotal, sigmaCost),
    warnings: stime.flatMap((s) => s.warnings),
  };
}
