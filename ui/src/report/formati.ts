// How reports show values: the page's Italian formats, with money in whole
// euro, and the colours of the traffic lights.
import { MANCANTE } from "../servizi/formati/formato";

export { formatoData, formatoEuroIntero as formatoEuro } from "../servizi/formati/formato";

// One formatter per number of decimals: a report formats a number per row,
// and building a formatter costs far more than using one.
const formati = new Map<number, Intl.NumberFormat>();

/** A number with exactly the given decimals (2 unless given); "—" when missing. */
export function formatoNumero(valore: number | null | undefined, decimali = 2): string {
  if (typeof valore !== "number" || !Number.isFinite(valore)) return MANCANTE;
  let formato = formati.get(decimali);
  if (formato === undefined) {
    formato = new Intl.NumberFormat("it-IT", { minimumFractionDigits: decimali, maximumFractionDigits: decimali, useGrouping: "always" });
    formati.set(decimali, formato);
  }
  // A value that rounds to zero shows no minus sign.
  return formato.format(Number(valore.toFixed(decimali)) === 0 ? 0 : valore);
}

export const coloriSemaforo = {
  verde: "#16a34a",
  giallo: "#ca8a04",
  rosso: "#dc2626",
  nd: "#6b7280",
} as const;

/** Text that carries no light. */
export const COLORE_TESTO = "#111827";
