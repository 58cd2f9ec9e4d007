// What both file writers start from: the print model with the characters
// XML 1.0 forbids taken out (text pasted from word processors may hold
// vertical tabs, form feeds or NULs, and one of them makes a DOCX
// unreadable), and the model's pictures decoded once each.
import type { ModelloStampa } from "../stampa";
import { alberoMarkdown } from "./albero";
import { decodificaNelBrowser, type Decodifica, type ImmaginiStampa, preparaImmagini, urlImmagini } from "./immagini";

// eslint-disable-next-line no-control-regex
const VIETATI = /[\u0000-\u0008\u000B\u000C\u000E-\u001F\uFFFE\uFFFF]|[\uD800-\uDBFF](?![\uDC00-\uDFFF])|(?<![\uD800-\uDBFF])[\uDC00-\uDFFF]/g;

export function senzaCaratteriVietati(testo: string): string {
  return testo.replace(VIETATI, "");
}

export function modelloPerFile(m: ModelloStampa): ModelloStampa {
  const s = senzaCaratteriVietati;
  return {
    ...m,
    titolo: s(m.titolo),
    codice: s(m.codice),
    revisione: s(m.revisione),
    stato: s(m.stato),
    corpo: s(m.corpo),
    intestazione: s(m.intestazione),
    piePagina: s(m.piePagina),
    firme: m.firme.map((f) => ({ role: s(f.role), name: s(f.name), date: s(f.date) })),
  };
}

export async function preparaFile(
  m: ModelloStampa,
  decodifica: Decodifica = decodificaNelBrowser,
): Promise<{ modello: ModelloStampa; immagini: ImmaginiStampa }> {
  const modello = modelloPerFile(m);
  const urls = [...urlImmagini(alberoMarkdown(modello.corpo)), ...(modello.logo ? [modello.logo] : [])];
  return { modello, immagini: await preparaImmagini(urls, decodifica) };
}
