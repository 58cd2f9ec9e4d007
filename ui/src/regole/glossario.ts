// The earned-value terms explained: shown as tooltips on the analysis
// screens and printed with the status report.

export interface VoceGlossario {
  nome: string;
  significato: string;
  lettura: string;
  formula: string;
  riferimento: string;
}

const v = (nome: string, significato: string, lettura: string, formula: string, riferimento: string): VoceGlossario => ({
  nome,
  significato,
  lettura,
  formula,
  riferimento,
});

export const GLOSSARIO_KPI: Readonly<Record<string, VoceGlossario>> = Object.freeze({
  BAC: v(
    "Budget At Completion",
    "The project's total approved budget: how much it was planned to spend in all.",
    "It is the reference for all other values: PV, EV and AC are measured within this budget.",
    "sum of the WBS node budgets",
    "§3.2",
  ),
  PV: v(
    "Planned Value",
    "The value of the work that should have been completed by the status date, according to the plan.",
    "It is the target: if PV grows faster than EV, the project is behind.",
    "task budget × fraction of planned duration elapsed",
    "§3.5",
  ),
  EV: v(
    "Earned Value",
    "The value of the work actually completed, valued at the planned budget.",
    "It is the work done expressed in budget euros: EV higher than PV means ahead of plan.",
    "task budget × % physically completed",
    "§3.5",
  ),
  AC: v(
    "Actual Cost",
    "The cost actually incurred up to the status date (actuals).",
    "Compare with EV: if AC exceeds EV, more is being spent than the work produced.",
    "sum of the actual costs recorded per task",
    "§3.5",
  ),
  CV: v(
    "Cost Variance",
    "Cost deviation: how much the work done (EV) is worth more or less than what was spent (AC).",
    "Negative: more is spent than the value produced. Positive: less is spent.",
    "EV − AC",
    "§3.6",
  ),
  SV: v(
    "Schedule Variance",
    "Schedule deviation: how much work done (EV) is ahead of or behind the plan (PV).",
    "Negative: the project is late. Positive: it is ahead.",
    "EV − PV",
    "§3.6",
  ),
  CPI: v(
    "Cost Performance Index",
    "Cost efficiency: how much value is obtained for every euro spent.",
    "1 is in line with the budget. Below 1, more is being spent than planned. Undefined if EV or AC is zero.",
    "EV ÷ AC",
    "§3.6",
  ),
  SPI: v(
    "Schedule Performance Index",
    "Schedule efficiency: how much work is completed compared to what was planned.",
    "1 is in line with the plan. Below 1, the project is behind schedule. Undefined if PV is zero.",
    "EV ÷ PV",
    "§3.6",
  ),
  ETC: v(
    "Estimate To Complete",
    "The cost still to be incurred to finish the work.",
    "If CPI is undefined, it is estimated at the planned rate: the remaining work costs as planned.",
    "(BAC − EV) ÷ CPI",
    "§3.7",
  ),
  EAC: v(
    "Estimate At Completion",
    "The project's forecast final cost, at the current spending rate.",
    "Compare it with the BAC: if EAC exceeds BAC, the project will finish over budget.",
    "AC + ETC",
    "§3.7",
  ),
  "EAC ottimistica": v(
    "Optimistic EAC",
    "The final cost if the remaining work proceeds at the planned rate, with no efficiency recovery.",
    "It is a reasonable lower bound for the final cost.",
    "AC + (BAC − EV)",
    "§3.7",
  ),
  VAC: v(
    "Variance At Completion",
    "The forecast deviation at project completion compared to the budget.",
    "Negative: the project will cost more than the budget. Positive: it will cost less.",
    "BAC − EAC",
    "§3.8",
  ),
  TCPI: v(
    "To-Complete Performance Index",
    "The efficiency needed on the remaining work to stay within budget.",
    "1 is sustainable. Above 1, more efficiency is needed than now. Undefined if BAC − AC is not positive.",
    "(BAC − EV) ÷ (BAC − AC)",
    "§3.8",
  ),
});

export function voceGlossario(termine: string): VoceGlossario | undefined {
  return Object.hasOwn(GLOSSARIO_KPI, termine) ? GLOSSARIO_KPI[termine] : undefined;
}
