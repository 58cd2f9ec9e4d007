// Rich notes are written in GitHub-flavoured Markdown. HTML typed inside a
// note is shown as text; a link keeps its address only on the web, mail
// and the like, an image only when the text carries it (a data URL of a
// picture), as the page's own Markdown previews do; the report still passes
// the result through `sanificaHtml`. The Markdown libraries are loaded with
// the first note, not with the page.
import type { UrlTransform } from "react-markdown";
import { htmlStatico } from "./htmlStatico";
import { indirizzoSicuro } from "./sanifica";

const indirizzo: UrlTransform = (valore, _chiave, nodo) => indirizzoSicuro(nodo.tagName === "img" ? "img" : "a", valore);

export async function markdownInHtml(testo: string): Promise<string> {
  const [{ default: Markdown }, { default: remarkGfm }] = await Promise.all([import("react-markdown"), import("remark-gfm")]);
  return htmlStatico(Markdown({ children: testo, remarkPlugins: [remarkGfm], urlTransform: indirizzo }));
}
