/** Units and hourly rate of one assignment of a resource. */
export interface AssegnazioneTariffa {
  unita: number;
  tariffa: number;
}

/** Planned cost of an assignment; units are a fraction (0.5 is half time). */
export function plannedCost(unita: number, ore: number, tariffa: number): number {
  return unita * ore * tariffa;
}

/** Unit-weighted hourly rate of a task's assignments; null without units. */
export function meanRate(assegnazioni: readonly AssegnazioneTariffa[]): number | null {
  let unita = 0;
  let pesato = 0;
  for (const a of assegnazioni) {
    unita += a.unita;
    pesato += a.unita * a.tariffa;
  }
  return unita > 0 ? pesato / unita : null;
}

/** Actual cost proposed for the hours worked at the mean rate, or null. */
export function acPlaceholder(ore: number | null, assegnazioni: readonly AssegnazioneTariffa[]): number | null {
  if (ore === null || ore < 0) return null;
  const tariffa = meanRate(assegnazioni);
  return tariffa === null ? null : ore * tariffa;
}
