// Rich notes are written in GitHub-flavoured Markdown. HTML typed inside a
// note is shown as text; a link keeps its address only on the web, mail
// and the like, an image only when the text carries it (a data URL of a
// picture), as the page's own Markdown previews do; the report still passes
// the result through `sanificaHtml`. The Markdown libraries are loaded with
// the first note, not with the page, and asked for once: a report of
// thousands of notes does not go through the module loader for each.
import type { UrlTransform } from "react-markdown";
import { htmlStatico } from "./htmlStatico";
import { indirizzoSicuro, sanificaHtmlInBlocco } from "./sanifica";

const indirizzo: UrlTransform = (valore, _chiave, nodo) => indirizzoSicuro(nodo.tagName === "img" ? "img" : "a", valore);

type Librerie = [typeof import("react-markdown"), typeof import("remark-gfm")];
let librerie: Promise<Librerie> | null = null;

// A load that failed (the page's files replaced meanwhile) is tried again by the next note.
function caricaLibrerie(): Promise<Librerie> {
  librerie ??= Promise.all([import("react-markdown"), import("remark-gfm")]).catch((errore: unknown) => {
    librerie = null;
    throw errore;
  });
  return librerie;
}

export async function markdownInHtml(testo: string): Promise<string> {
  return (await markdownInHtmlTutti([testo]))[0];
}

/**
 * Each text rendered as `markdownInHtml` renders it, the libraries awaited
 * once and a text met again (a field's usual value, day after day) rendered
 * once.
 */
export async function markdownInHtmlTutti(testi: readonly string[]): Promise<string[]> {
  const [{ default: Markdown }, { default: remarkGfm }] = await caricaLibrerie();
  const resi = new Map<string, string>();
  return testi.map((testo) => {
    let html = resi.get(testo);
    if (html === undefined) {
      html = htmlStatico(Markdown({ children: testo, remarkPlugins: [remarkGfm], urlTransform: indirizzo }));
      resi.set(testo, html);
    }
    return html;
  });
}

/** Each text rendered and cleaned as a report shows a note, with a single parse for the cleaning of all of them. */
export async function markdownSicuroTutti(testi: readonly string[]): Promise<string[]> {
  return sanificaHtmlInBlocco(await markdownInHtmlTutti(testi));
}
