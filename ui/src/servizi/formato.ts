// How the page shows numbers, money and dates: the Italian locale, euro,
// and "—" for a missing value. Also the reading of numbers typed into
// table cells, where the first comma is the decimal point.
import { dataEsistente } from "./date";

export const MANCANTE = "—";

const euro = new Intl.NumberFormat("it-IT", {
  style: "currency",
  currency: "EUR",
  minimumFractionDigits: 2,
  maximumFractionDigits: 2,
});
const euroIntero = new Intl.NumberFormat("it-IT", {
  style: "currency",
  currency: "EUR",
  minimumFractionDigits: 0,
  maximumFractionDigits: 0,
});
const dueDecimali = new Intl.NumberFormat("it-IT", {
  minimumFractionDigits: 2,
  maximumFractionDigits: 2,
});

const eNumero = (v: unknown): v is number => typeof v === "number" && Number.isFinite(v);

// A value that rounds to zero is shown as zero, never as "-0,00".
function senzaMenoZero(valore: number, decimali: number): number {
  return Number(valore.toFixed(decimali)) === 0 ? 0 : valore;
}

/** Euro with exactly 2 decimals. */
export function formatoEuro(valore: unknown): string {
  return eNumero(valore) ? euro.format(senzaMenoZero(valore, 2)) : MANCANTE;
}

/** Euro without decimals. */
export function formatoEuroIntero(valore: number | null | undefined): string {
  return eNumero(valore) ? euroIntero.format(senzaMenoZero(valore, 0)) : MANCANTE;
}

/** A number with exactly 2 decimals. */
export function formatoNumero2(valore: number | null | undefined): string {
  return eNumero(valore) ? dueDecimali.format(senzaMenoZero(valore, 2)) : MANCANTE;
}

/** The value as it is (not multiplied by 100) with the given decimals, then "%". */
export function formatoPercentuale(valore: unknown, decimali = 1): string {
  if (!eNumero(valore)) return MANCANTE;
  const formato = new Intl.NumberFormat("it-IT", {
    minimumFractionDigits: decimali,
    maximumFractionDigits: decimali,
    });
  return `${formato.format(senzaMenoZero(valore, decimali))}%`;
}

const DATA_ISO = /^(\d{4})-(\d{2})-(\d{2})(?:$|T)/;

/** A date or an ISO date text as DD/MM/YYYY. */
export function formatoData(valore: Date | string | null | undefined): string {
  if (valore instanceof Date) {
    if (Number.isNaN(valore.getTime())) return MANCANTE;
    return valore.toLocaleDateString("it-IT", { day: "2-digit", month: "2-digit", year: "numeric" });
  }
  const m = typeof valore === "string" ? DATA_ISO.exec(valore.trim()) : null;
  if (!m) return MANCANTE;
  if (dataEsistente(Number(m[1]), Number(m[2]), Number(m[3])) === null) return MANCANTE;
  return `${m[3]}/${m[2]}/${m[1]}`;
}

const NUMERO_DECIMALE = /^[+-]?(\d+\.?\d*|\.\d+)(e[+-]?\d+)?$/i;

/**
 * A number typed into a cell: the first comma counts as the decimal point
 * ("12,5" is 12.5). Empty or unreadable text gives null.
 */
export function leggiNumeroDigitato(testo: string): number | null {
  const t = testo.trim().replace(",", ".");
  if (!NUMERO_DECIMALE.test(t)) return null;
  const n = Number(t);
  return Number.isFinite(n) ? n : null;
}

/** A number as it is typed back into a cell: no grouping, a comma for decimals. */
export function numeroDaDigitare(valore: number): string {
  return String(valore).replace(".", ",");
}
