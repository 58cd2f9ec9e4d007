// How the page shows numbers, money and dates: the Italian locale, euro,
// and "—" for a missing value. Thousands are always grouped ("5.100", not
// the locale's "5100" beside "10.200"). Typed numbers are read in numeri.ts.
import { dataEsistente } from "./date";

export const MANCANTE = "—";

const euro = new Intl.NumberFormat("it-IT", {
  style: "currency",
  currency: "EUR",
  minimumFractionDigits: 2,
  maximumFractionDigits: 2,
  useGrouping: "always",
});
const euroIntero = new Intl.NumberFormat("it-IT", {
  style: "currency",
  currency: "EUR",
  minimumFractionDigits: 0,
  maximumFractionDigits: 0,
  useGrouping: "always",
});
const dueDecimali = new Intl.NumberFormat("it-IT", {
  minimumFractionDigits: 2,
  maximumFractionDigits: 2,
  useGrouping: "always",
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

/** An amount of money: two decimals where it has cents, none where it has not. */
export function formatoImporto(valore: number | null | undefined): string {
  if (!eNumero(valore)) return MANCANTE;
  return Math.round(valore * 100) % 100 === 0 ? formatoEuroIntero(valore) : formatoEuro(valore);
}

/** Euro without decimals. */
export function formatoEuroIntero(valore: number | null | undefined): string {
  return eNumero(valore) ? euroIntero.format(senzaMenoZero(valore, 0)) : MANCANTE;
}

/** A number with exactly 2 decimals. */
export function formatoNumero2(valore: number | null | undefined): string {
  return eNumero(valore) ? dueDecimali.format(senzaMenoZero(valore, 2)) : MANCANTE;
}

// One formatter per number of decimals: building one costs more than many
// calls, and grids format a percentage per row.
const percentuali = new Map<number, Intl.NumberFormat>();

/** The value as it is (not multiplied by 100) with the given decimals, then "%". */
export function formatoPercentuale(valore: unknown, decimali = 1): string {
  if (!eNumero(valore)) return MANCANTE;
  let formato = percentuali.get(decimali);
  if (formato === undefined) {
    formato = new Intl.NumberFormat("it-IT", { minimumFractionDigits: decimali, maximumFractionDigits: decimali, useGrouping: "always" });
    percentuali.set(decimali, formato);
  }
  return `${formato.format(senzaMenoZero(valore, decimali))}%`;
}

/**
 * A percentage that travelled as a fraction × 100, rounded to a whole
 * number as it was entered: the product carries binary noise (0.285 × 100
 * is 28.499999999999996), so the value is first taken back to twelve
 * significant digits, then halves go upward (28.5 gives 29, 57.5 gives 58).
 */
export function percentualeIntera(valore: number): number {
  const entrato = Number(valore.toPrecision(12));
  const intero = Math.floor(entrato + 0.5);
  return intero === 0 ? 0 : intero;
}

/** A percentage as a whole number then " %" (see `percentualeIntera`), "—" when missing. */
export function formatoPercentualeIntera(valore: number | null | undefined): string {
  return eNumero(valore) ? `${percentualeIntera(valore)} %` : MANCANTE;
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

const ISTANTE_UTC = /^\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}Z$/;
const dataOra = new Intl.DateTimeFormat("it-IT", {
  day: "2-digit",
  month: "2-digit",
  year: "numeric",
  hour: "2-digit",
  minute: "2-digit",
});

/** A UTC timestamp text (`YYYY-MM-DDTHH:MM:SSZ`) as this computer's local date and time, DD/MM/YYYY HH:MM. */
export function formatoDataOraLocale(valore: string | null | undefined): string {
  if (typeof valore !== "string" || !ISTANTE_UTC.test(valore)) return MANCANTE;
  const istante = new Date(valore);
  if (Number.isNaN(istante.getTime()) || istante.toISOString().slice(0, 19) !== valore.slice(0, 19)) return MANCANTE;
  return dataOra.format(istante).replace(",", "");
}

/** A number as it is typed back into a cell: no grouping, a comma for decimals. */
export function numeroDaDigitare(valore: number): string {
  return String(valore).replace(".", ",");
}
