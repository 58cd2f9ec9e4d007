// The daily report's words and values: the field types as users read them,
// what a field's form sends, and the counts in the right number.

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

/**
 * What a field's form sends: "1" or "0" for a Yes/No box, else the typed
 * text or null when blank. A typed comma in a number is read as the point,
 * the way people write decimals here; anything else goes to the back end's
 * check as it is.
 */
export function valoreDaInviare(tipo: string, testo: string): string | null {
  if (tipo === "boolean") return testo === "1" ? "1" : "0";
  const valore = testoFacoltativo(testo);
  return valore !== null && tipo === "number" ? valore.replaceAll(",", ".") : valore;
}

/** "Attached 1 progress entry", "Attached 3 progress entries", or that none was found. */
export function avvisoAggancio(n: number): string {
  if (n === 0) return "No unlinked progress entry found for this date";
  return `Attached ${n} progress ${n === 1 ? "entry" : "entries"}`;
}
