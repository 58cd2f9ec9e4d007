// The daily report's words and values: the field types as users read them,
// what a field's form sends, and the counts in the right number.
import { leggiCampoNumerico } from "../servizi/formati/campiNumerici";

export const TIPI_CAMPO: readonly { tipo: string; etichetta: string }[] = [
  { tipo: "number", etichetta: "Number" },
  { tipo: "text", etichetta: "Text" },
  { tipo: "boolean", etichetta: "Yes/No" },
  { tipo: "markdown", etichetta: "Markdown text" },
];

/** A type's label, or the type itself when this page does not know it. */
export function etichettaTipo(tipo: string): string {
  return TIPI_CAMPO.find((t) => t.tipo === tipo)?.etichetta ?? tipo;
}

/** A free text as sent: null when blank, otherwise exactly as typed. */
export const testoFacoltativo = (testo: string): string | null => (testo.trim() === "" ? null : testo);

export type ValoreCampo = { ok: true; valore: string | null } | { ok: false; errore: string };

/**
 * What a field's form sends: "1" or "0" for a Yes/No box; for a number the
 * page's number reader's value as plain decimal text ("1.000,5" gives
 * "1000.5", "007" gives "7"), null when blank, or the reason the text is no
 * number, named after the field; for the other types the typed text, or
 * null when blank.
 */
export function valoreDaInviare(campo: { tipo: string; nome: string }, testo: string): ValoreCampo {
  if (campo.tipo === "boolean") return { ok: true, valore: testo === "1" ? "1" : "0" };
  if (campo.tipo !== "number") return { ok: true, valore: testoFacoltativo(testo) };
  const letto = leggiCampoNumerico(testo, { etichetta: campo.nome, seVuoto: null });
  if (!letto.ok) return letto;
  return { ok: true, valore: letto.valore === null ? null : String(letto.valore) };
}

/** The number a number field holds as the page stores it (plain decimal text), or null for any other value. */
export function numeroDelCampo(tipo: string, valore: string): number | null {
  return tipo === "number" && /^-?\d+(\.\d+)?$/.test(valore) ? Number(valore) : null;
}

/** "Attached 1 progress entry", "Attached 3 progress entries", or that none was found. */
export function avvisoAggancio(n: number): string {
  if (n === 0) return "No unlinked progress entry found for this date";
  return `Attached ${n} progress ${n === 1 ? "entry" : "entries"}`;
}
