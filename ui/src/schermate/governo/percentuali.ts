/** A whole percentage from 0 to 100, as the reserve parameters and risk probabilities are stored. */
export function percentualeValida(valore: number): boolean {
  return Number.isInteger(valore) && valore >= 0 && valore <= 100;
}
