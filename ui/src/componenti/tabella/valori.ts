// Cell values: what a column sorts, filters, shows and offers for editing.
import { leggiDataDigitata } from "../../servizi/formati/date";
import { formatoData, numeroDaDigitare } from "../../servizi/formati/formato";
import { numeroOppureNull } from "../../servizi/formati/numeri";
import type { ColonnaDati } from "./tipi";

/** The cell's value; null and the empty text count as no value (undefined). */
export function valoreColonna<R>(colonna: ColonnaDati<R>, riga: R): unknown {
  const v = colonna.valore ? colonna.valore(riga) : (riga as Record<string, unknown>)[colonna.id];
  return v === null || v === "" ? undefined : v;
}

/** The text an editor starts from. */
export function testoDaModificare(valore: unknown): string {
  if (valore === undefined || valore === null) return "";
  if (typeof valore === "number") return numeroDaDigitare(valore);
  return String(valore);
}

const numeroMostrato = new Intl.NumberFormat("it-IT", { maximumFractionDigits: 2, useGrouping: "always" });

/** The text shown for a value when the column draws no cell of its own. */
export function testoMostrato<R>(colonna: ColonnaDati<R>, valore: unknown): string {
  if (valore === undefined || valore === null) return "";
  if (colonna.data && typeof valore === "string") {
    const data = formatoData(valore);
    return data === "—" ? valore : data;
  }
  if (typeof valore === "number") return Number.isFinite(valore) ? numeroMostrato.format(valore) : "";
  if (typeof valore === "boolean") return valore ? "Yes" : "No";
  return String(valore);
}

const collazione = new Intl.Collator("it", { numeric: true, sensitivity: "base" });

/** Orders two values of a column: numbers by size, texts in Italian order. */
export function confrontaValori(a: unknown, b: unknown): number {
  if (typeof a === "number" && typeof b === "number") return a - b;
  if (typeof a === "boolean" && typeof b === "boolean") return Number(a) - Number(b);
  return collazione.compare(String(a), String(b));
}

const CONFRONTO = /^(<=|>=|<|>|=)\s*(.+)$/;

/**
 * Whether a value passes a column's filter text. Texts: contained, whatever
 * the case. Numbers: contained in the number as written or as shown, or a
 * comparison such as ">10" or "<=2,5". Dates: contained in "YYYY-MM-DD" or
 * "DD/MM/YYYY", or a comparison with a typed date such as ">=1.3.2026".
 */
export function passaFiltro<R>(colonna: ColonnaDati<R>, valore: unknown, filtro: string): boolean {
  const cercato = filtro.trim().toLowerCase();
  if (cercato === "") return true;
  if (valore === undefined || valore === null) return false;

  const confronto = CONFRONTO.exec(cercato);
  if (confronto) {
    const [, operatore, testo] = confronto;
    const termine = typeof valore === "number" ? numeroOppureNull(testo) : colonna.data ? leggiDataDigitata(testo) : null;
    if (termine !== null) {
      const c = confrontaValori(valore, termine);
      return { "<": c < 0, "<=": c <= 0, ">": c > 0, ">=": c >= 0, "=": c === 0 }[operatore]!;
    }
  }
  const testi = [String(valore), testoMostrato(colonna, valore)];
  return testi.some((t) => t.toLowerCase().includes(cercato));
}
