// Card hours as the page shows and reads them.
import { formatoNumero2, MANCANTE } from "../../servizi/formati/formato";
import { FORME_NUMERO, leggiNumero } from "../../servizi/formati/numeri";

export const ORE_NON_VALIDE = `Hours: a number of 0 or more. ${FORME_NUMERO}.`;

/** Hours with two decimals and " h"; "—" for a missing number. */
export function formatoOre(ore: number | null | undefined): string {
  const testo = formatoNumero2(ore);
  return testo === MANCANTE ? testo : `${testo} h`;
}

/** Typed hours: 0 for a blank field, the number typed, or null when it is not a number of 0 or more. */
export function leggiOre(testo: string): number | null {
  if (testo.trim() === "") return 0;
  const esito = leggiNumero(testo);
  return esito.ok && esito.valore >= 0 ? esito.valore : null;
}
