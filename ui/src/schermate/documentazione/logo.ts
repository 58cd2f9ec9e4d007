// Logos and images are taken by their bytes, never by a file's name or
// declared type: a PNG starts with its eight-byte signature, a JPEG with
// FF D8 FF. The back end holds stored logos to the same rule.
import { base64DaByte } from "../../servizi/formati/base64";

export const LOGO_MASSIMO_BYTE = 1_000_000;

const FIRME = [
  { formato: "png", byte: [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a] },
  { formato: "jpeg", byte: [0xff, 0xd8, 0xff] },
] as const;

export type FormatoImmagine = (typeof FIRME)[number]["formato"];

/** The format whose signature opens `byte`; null for any other content. */
export function formatoImmagine(byte: Uint8Array): FormatoImmagine | null {
  return FIRME.find((f) => f.byte.length <= byte.length && f.byte.every((b, i) => byte[i] === b))?.formato ?? null;
}

const BASE64 = /^[A-Za-z0-9+/]*={0,2}$/;

let ultimo: { url: string; valido: boolean } | null = null;

/**
 * True for "data:image/png;base64," or "data:image/jpeg;base64," followed by
 * standard Base64 (padding optional) of bytes of that very format. The last
 * answer is kept: the preview asks about the same logo at every keystroke.
 */
export function dataUrlImmagineValida(url: string): boolean {
  if (ultimo?.url === url) return ultimo.valido;
  const valido = verifica(url);
  ultimo = { url, valido };
  return valido;
}

function verifica(url: string): boolean {
  const m = /^data:image\/(png|jpeg);base64,/.exec(url);
  if (!m) return false;
  const dati = url.slice(m[0].length);
  const simboli = dati.replace(/=+$/, "").length;
  if (!BASE64.test(dati) || simboli % 4 === 1) return false;
  if (dati.length !== simboli && dati.length % 4 !== 0) return false;
  let inizio: Uint8Array;
  try {
    inizio = Uint8Array.from(atob(dati.slice(0, 12).replace(/=+$/, "").padEnd(12, "A")), (c) => c.charCodeAt(0));
  } catch {
    return false;
  }
  return formatoImmagine(inizio) === m[1] && (m[1] === "png" ? simboli >= 11 : simboli >= 4);
}

/** A chosen logo file read as a data URL, or the reason it is refused. */
export async function leggiLogo(file: Blob): Promise<{ dataUrl: string } | { errore: string }> {
  const inizio = new Uint8Array(await file.slice(0, 8).arrayBuffer());
  const formato = formatoImmagine(inizio);
  if (formato === null) return { errore: "Use a PNG or JPEG image." };
  if (file.size > LOGO_MASSIMO_BYTE) return { errore: "The image is larger than 1 MB." };
  return { dataUrl: `data:image/${formato};base64,${base64DaByte(new Uint8Array(await file.arrayBuffer()))}` };
}
