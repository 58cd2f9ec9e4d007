// The markdown of a document as a syntax tree, read by the same parser and
// GitHub extensions as the preview, and the rules both file writers share:
// where the signature block goes, which comment is a page break, which
// links leave the file, when a table's first row is a header.
import type { Heading, Html, Link, Paragraph, PhrasingContent, Root, RootContent, Table, TableRow } from "mdast";
import remarkGfm from "remark-gfm";
import remarkParse from "remark-parse";
import { unified } from "unified";
import { righeComeInterruzioni, type ModelloStampa } from "../stampa";

const PROCESSORE = unified().use(remarkParse).use(remarkGfm);

export function alberoMarkdown(testo: string): Root {
  return PROCESSORE.parse(testo);
}

/** The body's blocks, or the marker of the signature block where it goes. */
export type Blocco = RootContent | { type: "firme" };

export function blocchiConFirme(m: ModelloStampa, corpo: Root): Blocco[] {
  const blocchi: Blocco[] = [...corpo.children];
  if (m.firme.length === 0) return blocchi;
  if (m.posizioneFirme === "end") return [...blocchi, { type: "firme" }];
  const primo = blocchi[0];
  const titolo = primo?.type === "heading" && primo.depth === 1 ? 1 : 0;
  return [...blocchi.slice(0, titolo), { type: "firme" }, ...blocchi.slice(titolo)];
}

/** A comment reading "pagebreak", in any case, with blanks around the word. */
export function eInterruzione(nodo: Html): boolean {
  return /^<!--\s*pagebreak\s*-->$/i.test(nodo.value.trim());
}

/** Only web and mail addresses become links in a file; anything else stays text. */
export function linkEsterno(nodo: Link): boolean {
  return /^(https?|mailto):/i.test(nodo.url.trim());
}

export function testoPiano(nodo: RootContent | PhrasingContent | TableRow | Root): string {
  if ("value" in nodo && nodo.type !== "html") return nodo.value;
  if ("children" in nodo) return (nodo.children as (PhrasingContent | RootContent)[]).map(testoPiano).join("");
  return "";
}

/** The table's rows split into its header row (when not blank) and the rest. */
export function righeTabella(t: Table): { testata: TableRow | null; righe: TableRow[] } {
  const [prima, ...resto] = t.children;
  if (prima === undefined) return { testata: null, righe: [] };
  const vuota = prima.children.every((c) => testoPiano(c).trim() === "");
  return vuota ? { testata: null, righe: resto } : { testata: prima, righe: resto };
}

/** Header or footer text: each line a printed line; only its paragraphs and headings print. */
export function blocchiTestata(testo: string): (Heading | Paragraph)[] {
  if (testo.trim() === "") return [];
  return alberoMarkdown(righeComeInterruzioni(testo)).children.filter((b): b is Heading | Paragraph => b.type === "paragraph" || b.type === "heading");
}
