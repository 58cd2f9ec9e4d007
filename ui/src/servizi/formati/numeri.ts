// The one reader of numbers typed by users, in every field of the page.
// Two forms are accepted: the Italian one the page itself shows (dots
// grouping thousands, a decimal comma: "1.250.000,50") and plain digits
// with a decimal point ("1250.75"). Anything else is refused, never read
// as some other number.

/** What the page tells a user whose entry is not a number it accepts. */
export const FORME_NUMERO = "Type a number like 1.250,50 or 1250.50";

export type EsitoNumero = { ok: true; valore: number } | { ok: false; errore: string };

// Italian: groups of exactly three digits after the first dot, then an
// optional decimal comma. Also digits with a decimal comma and no dots.
const ITALIANO = /^[1-9]\d{0,2}(\.\d{3})+(,\d+)?$|^\d+,\d+$/;
// Plain: digits with an optional decimal point.
const SEMPLICE = /^\d+(\.\d+)?$/;
// One dot followed by exactly three digits reads both ways; the page groups
// thousands with that dot, so it is taken as grouping ("850.000" is 850000).
const GRUPPO_UNICO = /^[1-9]\d{0,2}\.\d{3}$/;

// The digits typed as plain decimal text ("1.250,50" gives "1250.50"), or
// null when the text is in neither form.
function testoDecimale(cifre: string): string | null {
  if (GRUPPO_UNICO.test(cifre) || ITALIANO.test(cifre)) return cifre.replaceAll(".", "").replace(",", ".");
  if (SEMPLICE.test(cifre)) return cifre;
  return null;
}

function senzaSegno(t: string): string {
  return t.startsWith("-") || t.startsWith("+") ? t.slice(1) : t;
}

/** Reads `testo` (surrounding spaces ignored, an optional leading sign). */
export function leggiNumero(testo: string): EsitoNumero {
  const t = testo.trim();
  const segno = t.startsWith("-") ? -1 : 1;
  const decimale = testoDecimale(senzaSegno(t));
  const valore = decimale === null ? null : Number(decimale);
  if (valore === null || !Number.isFinite(valore)) return { ok: false, errore: `${FORME_NUMERO}.` };
  // No "-0": a zero is a zero whatever its sign.
  return { ok: true, valore: valore === 0 ? 0 : segno * valore };
}

/** The number typed, or null when the text is not one (see `leggiNumero`). */
export function numeroOppureNull(testo: string): number | null {
  const esito = leggiNumero(testo);
  return esito.ok ? esito.valore : null;
}

/**
 * A field that may be left empty: null when it is, the number typed, or
 * undefined when the text is not a number. Callers refuse undefined rather
 * than send null, which would clear the stored value.
 */
export function leggiNumeroFacoltativo(testo: string): number | null | undefined {
  if (testo.trim() === "") return null;
  return numeroOppureNull(testo) ?? undefined;
}

/**
 * Whether the typed number is a whole multiple of `passo` (a plain decimal
 * text such as "0.01" or "0.5"). Decided on the digits as typed, not on a
 * floating remainder, which answers 0.07 % 0.01 = 0.00999…: "0,07",
 * "1.10" and "1155,55" are multiples of 0.01, "0.005" is not. A text that
 * is not a number is no multiple of anything.
 */
export function multiploDecimale(testo: string, passo: string): boolean {
  const decimale = testoDecimale(senzaSegno(testo.trim()));
  if (decimale === null || !SEMPLICE.test(passo)) return false;
  const [intero, frazione = ""] = decimale.split(".");
  const [passoIntero, passoFrazione = ""] = passo.split(".");
  const cifre = Math.max(frazione.length, passoFrazione.length);
  const unita = (i: string, f: string) => BigInt(i + f.padEnd(cifre, "0"));
  const divisore = unita(passoIntero, passoFrazione);
  return divisore > 0n && unita(intero, frazione) % divisore === 0n;
}
