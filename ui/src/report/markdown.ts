// Rich notes are written in GitHub-flavoured Markdown. HTML typed inside a
// note is shown as text, and addresses with a scheme other than the web,
// irc, mail and xmpp ones are emptied (the renderer's own rules); the
// report still passes the result through `sanificaHtml`. The Markdown
// libraries are loaded with the first note, not with the page.
import { htmlStatico } from "./htmlStatico";

export async function markdownInHtml(testo: string): Promise<string> {
  const [{ default: Markdown }, { default: remarkGfm }] = await Promise.all([import("react-markdown"), import("remark-gfm")]);
  return htmlStatico(Markdown({ children: testo, remarkPlugins: [remarkGfm] }));
}
