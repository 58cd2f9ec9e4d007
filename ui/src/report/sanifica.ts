// Cleans rich HTML (rendered notes) before it enters a report: a short list
// of harmless tags, no attributes but link targets and image sources, and
// of those only the kinds that neither run code nor fetch from outside.

const RIMOSSI_CON_CONTENUTO = new Set(["script", "style", "iframe", "object", "embed", "noscript"]);

const TAG_CONSENTITI = new Set([
  "b", "strong", "i", "em", "u", "s", "strike", "del", "ul", "ol", "li", "br", "p", "a",
  "h1", "h2", "h3", "h4", "h5", "h6", "blockquote", "code", "pre", "div", "span", "hr",
  "table", "thead", "tbody", "tfoot", "tr", "th", "td", "img",
]);

const ATTRIBUTI_CONSENTITI: Record<string, readonly string[]> = { a: ["href"], img: ["src", "alt"] };

// Links only to the web and to mail; images only embedded in the text
// itself, so opening a report never reaches the network or the disk.
const LINK_CONSENTITO = /^(https?|mailto):/i;
const IMMAGINE_CONSENTITA = /^data:image\/(png|jpeg|gif|webp)[;,]/i;

/** An address as a browser reads it: tabs and line breaks dropped, blanks trimmed. */
function indirizzo(valore: string): string {
  return valore.replace(/[\t\r\n]/g, "").trim();
}

/**
 * The address a link (`a`) or an image (`img`) may keep, cleaned; none when
 * it would run code or reach outside the text. The page's own Markdown
 * previews apply the same rule as the reports.
 */
export function indirizzoSicuro(tag: "a" | "img", valore: string): string | undefined {
  const pulito = indirizzo(valore);
  return (tag === "a" ? LINK_CONSENTITO : IMMAGINE_CONSENTITA).test(pulito) ? pulito : undefined;
}

function pulisciAttributi(el: Element, tag: string): void {
  const tenuti = ATTRIBUTI_CONSENTITI[tag] ?? [];
  for (const { name } of Array.from(el.attributes)) {
    if (!tenuti.includes(name)) el.removeAttribute(name);
  }
  if (tag === "a") {
    const href = el.getAttribute("href");
    if (href === null) return;
    const pulito = indirizzoSicuro("a", href);
    if (pulito === undefined) {
      el.removeAttribute("href");
      return;
    }
    el.setAttribute("href", pulito);
    el.setAttribute("target", "_blank");
    el.setAttribute("rel", "noopener noreferrer");
  } else if (tag === "img") {
    const src = el.getAttribute("src");
    if (src !== null && indirizzoSicuro("img", src) === undefined) el.removeAttribute("src");
  }
}

function pulisci(nodo: Node): void {
  for (const figlio of Array.from(nodo.childNodes)) {
    if (figlio.nodeType === Node.TEXT_NODE) continue;
    if (figlio.nodeType !== Node.ELEMENT_NODE) {
      figlio.parentNode!.removeChild(figlio);
      continue;
    }
    const el = figlio as Element;
    const tag = el.localName.toLowerCase();
    if (RIMOSSI_CON_CONTENUTO.has(tag)) {
      el.remove();
      continue;
    }
    pulisci(el);
    if (TAG_CONSENTITI.has(tag)) pulisciAttributi(el, tag);
    else el.replaceWith(...Array.from(el.childNodes));
  }
}

export function sanificaHtml(html: string): string {
  const documento = new DOMParser().parseFromString(html, "text/html");
  pulisci(documento.body);
  return documento.body.innerHTML;
}

/**
 * Each piece cleaned as `sanificaHtml` cleans it, from one parse of them all
 * (a report's thousands of notes): each piece goes into a wrapper of its
 * own. A piece whose markup reaches out of its wrapper changes the count of
 * wrappers, and then every piece is parsed alone.
 */
export function sanificaHtmlInBlocco(pezzi: readonly string[]): string[] {
  if (pezzi.length <= 1) return pezzi.map(sanificaHtml);
  const corpo = new DOMParser().parseFromString(pezzi.map((p) => `<div>${p}</div>`).join(""), "text/html").body;
  const involucri = Array.from(corpo.childNodes);
  if (involucri.length !== pezzi.length || involucri.some((n) => n.nodeName !== "DIV")) return pezzi.map(sanificaHtml);
  return involucri.map((involucro) => {
    pulisci(involucro);
    return (involucro as Element).innerHTML;
  });
}
