// Rich notes are written in GitHub-flavoured Markdown. HTML typed inside a
// note is shown as text, and addresses with a scheme other than the web,
// irc, mail and xmpp ones are emptied (the renderer's own rules); the
// report still passes the result through `sanificaHtml`.
import { createElement } from "react";
import { renderToStaticMarkup } from "react-dom/server";
import Markdown from "react-markdown";
import remarkGfm from "remark-gfm";

export function markdownInHtml(testo: string): string {
  return renderToStaticMarkup(createElement(Markdown, { remarkPlugins: [remarkGfm] }, testo));
}
