// The PDF of a document as the PDF writer's declarative definition: styles,
// the header table and footer drawn on every page with the page number and
// count, and the body walked block by block from the markdown tree. Text
// the embedded Roboto cannot show is set in the second font.
import type { Content, ContentTable, Node, NodeQueries, TableCell, TDocumentDefinitions } from "pdfmake/interfaces";
import type { Image, List, ListItem, Paragraph, PhrasingContent, RootContent, Table } from "mdast";
import { righeInfo, titoloFirme, type ModelloStampa } from "../stampa";
import { alberoMarkdown, blocchiConFirme, blocchiTestata, eInterruzione, linkEsterno, righeTabella, testoPiano, type Blocco } from "./albero";
import { tagliPerCarattere } from "./copertura";
import { adatta, type ImmaginiStampa } from "./immagini";

export const FONT_RISERVA = "DejaVuSans";
const LARGHEZZA = 515;
const GRIGIO = "#9ca3af";

/** Points to pixels at 96 pixels per inch, and back. */
const inPixel = (punti: number) => (punti * 96) / 72;
const inPunti = (pixel: number) => (pixel * 72) / 96;

interface Stile {
  bold?: boolean;
  italics?: boolean;
  decoration?: "lineThrough" | "underline";
  background?: string;
  fontSize?: number;
  color?: string;
  link?: string;
}

type Frammento = Record<string, unknown> & { text: string | Frammento[] };

/** A run of text; the characters Roboto lacks go in nested runs of the second font. */
export function frammento(testo: string, stile: Stile = {}): Frammento {
  const tagli = tagliPerCarattere(testo);
  if (!tagli.some((t) => t.riserva)) return { text: testo, ...stile };
  return { text: tagli.map((t) => (t.riserva ? { text: t.testo, font: FONT_RISERVA } : { text: t.testo })), ...stile };
}

function inline(nodi: readonly PhrasingContent[], immagini: ImmaginiStampa, stile: Stile): Frammento[] {
  return nodi.flatMap((n): Frammento[] => {
    switch (n.type) {
      case "text":
        return [frammento(n.value, stile)];
      case "inlineCode":
        return [frammento(n.value, { ...stile, background: "#f3f4f6", fontSize: 9 })];
      case "strong":
        return inline(n.children, immagini, { ...stile, bold: true });
      case "emphasis":
        return inline(n.children, immagini, { ...stile, italics: true });
      case "delete":
        return inline(n.children, immagini, { ...stile, decoration: "lineThrough" });
      case "break":
        return [{ text: "\n", ...stile }];
      case "link":
        return linkEsterno(n)
          ? inline(n.children, immagini, { ...stile, color: "#1d4ed8", decoration: "underline", link: n.url.trim() })
          : inline(n.children, immagini, stile);
      case "linkReference":
        return inline(n.children, immagini, stile);
      case "image":
        return immagini.has(n.url) || !n.alt ? [] : [frammento(`[${n.alt}]`, { ...stile, italics: true })];
      default:
        return [];
    }
  });
}

function immaginiDi(nodi: readonly PhrasingContent[]): Image[] {
  return nodi.flatMap((n): Image[] => (n.type === "image" ? [n] : "children" in n ? immaginiDi(n.children as PhrasingContent[]) : []));
}

/** The printed text of inline content: absent images count by their bracketed text. */
function testoVisibile(nodi: readonly PhrasingContent[], immagini: ImmaginiStampa): string {
  return inline(nodi, immagini, {})
    .map(function piatto(f): string {
      return typeof f.text === "string" ? f.text : f.text.map(piatto).join("");
    })
    .join("");
}

function immaginePdf(url: string, immagini: ImmaginiStampa, massimaL: number, massimaA: number): Content | null {
  const img = immagini.get(url);
  if (!img) return null;
  const { larghezza, altezza } = adatta(img, inPixel(massimaL), inPixel(massimaA));
  return { image: url, fit: [inPunti(larghezza), inPunti(altezza)] };
}

function paragrafo(p: Paragraph, immagini: ImmaginiStampa, prefisso: Frammento[] = []): Content[] {
  const testo = testoVisibile(p.children, immagini);
  const elementi: Content[] = [];
  if (prefisso.length > 0 || testo.trim() !== "")
    elementi.push({ text: [...prefisso, ...inline(p.children, immagini, {})], margin: [0, 0, 0, 5], lineHeight: 1.15 } as Content);
  for (const img of immaginiDi(p.children)) {
    const el = immaginePdf(img.url, immagini, LARGHEZZA, 600);
    if (el) elementi.push({ ...(el as object), margin: [0, 4, 0, 8] } as Content);
  }
  return elementi;
}

const lineeGriglia = {
  hLineWidth: () => 0.5,
  vLineWidth: () => 0.5,
  hLineColor: () => GRIGIO,
  vLineColor: () => GRIGIO,
  paddingLeft: () => 4,
  paddingRight: () => 4,
  paddingTop: () => 2,
  paddingBottom: () => 2,
};

function tabella(t: Table, immagini: ImmaginiStampa): Content[] {
  const { testata, righe } = righeTabella(t);
  const tutte = testata ? [testata, ...righe] : righe;
  if (tutte.length === 0) return [];
  const colonne = Math.max(1, ...tutte.map((r) => r.children.length));
  const allinea = (i: number) => t.align?.[i] ?? "left";
  const riga = (r: (typeof tutte)[number], intestazione: boolean): TableCell[] =>
    Array.from({ length: colonne }, (_, i) => {
      const cella = r.children[i];
      const vuota = cella === undefined || testoPiano(cella).trim() === "";
      const testo = vuota ? [frammento(" ")] : inline(cella.children, immagini, {});
      return { text: testo, alignment: allinea(i), ...(intestazione ? { bold: true, fillColor: "#e5e7eb" } : {}) } as TableCell;
    });
  return [
    {
      table: {
        widths: Array.from({ length: colonne }, () => "*"),
        headerRows: testata ? 1 : 0,
        keepWithHeaderRows: testata ? 1 : 0,
        body: [...(testata ? [riga(testata, true)] : []), ...righe.map((r) => riga(r, false))],
      },
      layout: lineeGriglia,
      fontSize: colonne > 8 ? 7 : 8.5,
      margin: [0, 2, 0, 8],
    } as ContentTable,
  ];
}

function elenco(l: List, immagini: ImmaginiStampa): Content {
  const voci = l.children.map((voce: ListItem) => {
    const marcatore = typeof voce.checked === "boolean" ? [frammento(voce.checked ? "☒ " : "☐ ")] : [];
    const [primo, ...resto] = voce.children;
    const testa = primo?.type === "paragraph" ? paragrafo(primo, immagini, marcatore) : [...(marcatore.length ? [{ text: marcatore }] : []), ...(primo ? blocco(primo, immagini) : [])];
    const contenuto = [...testa, ...resto.flatMap((b) => blocco(b, immagini))];
    return contenuto.length === 1 ? contenuto[0] : { stack: contenuto };
  });
  return (l.ordered ? { ol: voci, start: l.start ?? 1, margin: [0, 0, 0, 5] } : { ul: voci, margin: [0, 0, 0, 5] }) as Content;
}

const SENZA_LINEE = { hLineWidth: () => 0, vLineWidth: () => 0 };

export function blocco(b: Blocco, immagini: ImmaginiStampa, m?: ModelloStampa): Content[] {
  switch (b.type) {
    case "heading":
      return [{ text: inline(b.children, immagini, {}), style: `h${b.depth}`, headlineLevel: b.depth } as Content];
    case "paragraph":
      return paragrafo(b, immagini);
    case "blockquote":
      return [
        {
          table: { widths: ["*"], body: [[{ stack: b.children.flatMap((c) => blocco(c, immagini)), color: "#374151" }]] },
          layout: { hLineWidth: () => 0, vLineWidth: (i: number) => (i === 0 ? 2 : 0), vLineColor: () => GRIGIO, paddingLeft: () => 8 },
          margin: [0, 2, 0, 6],
        } as ContentTable,
      ];
    case "list":
      return [elenco(b, immagini)];
    case "code":
      return [
        {
          table: { widths: ["*"], body: [[{ text: [frammento(b.value)], fontSize: 8.5, preserveLeadingSpaces: true }]] },
          layout: { ...SENZA_LINEE, fillColor: () => "#f3f4f6", paddingLeft: () => 6, paddingTop: () => 4, paddingBottom: () => 4 },
          margin: [0, 2, 0, 6],
        } as ContentTable,
      ];
    case "thematicBreak":
      return [{ canvas: [{ type: "line", x1: 0, y1: 0, x2: LARGHEZZA, y2: 0, lineWidth: 0.5, lineColor: GRIGIO }], margin: [0, 6, 0, 8] }];
    case "table":
      return tabella(b, immagini);
    case "html":
      return eInterruzione(b) ? [{ text: "", pageBreak: "after" }] : [];
    case "firme":
      return m ? bloccoFirme(m) : [];
    default:
      return [];
  }
}

function bloccoFirme(m: ModelloStampa): Content[] {
  const testata = ["Role", "Name", "Signature", "Date"].map((t) => ({ text: t, bold: true, fillColor: "#e5e7eb" }));
  const righe = m.firme.map((f) => [f.role, f.name, "", f.date].map((t) => ({ text: [frammento(t)], margin: [0, 6, 0, 0] })));
  return [
    { text: [frammento(titoloFirme(m))], style: "h3", headlineLevel: 3 } as Content,
    {
      table: {
        widths: ["34%", "28%", "24%", "14%"],
        headerRows: 1,
        dontBreakRows: true,
        heights: (i: number) => (i === 0 ? "auto" : 28),
        body: [testata, ...righe],
      },
      layout: lineeGriglia,
      fontSize: 9,
      margin: [0, 2, 0, 10],
    } as ContentTable,
  ];
}

/** Header or footer text as printed lines: its paragraphs and headings with their inline formatting. */
function testoTestata(testo: string, immagini: ImmaginiStampa): Content[] {
  return blocchiTestata(testo).map((b) => ({ text: inline(b.children, immagini, b.type === "heading" ? { bold: true } : {}) }) as Content);
}

const pagina = (n: number, di: number) => frammento(`Page ${n} of ${di}`);

function testataPdf(m: ModelloStampa, immagini: ImmaginiStampa) {
  const logo = m.logo ? immaginePdf(m.logo, immagini, 100, 40) : null;
  const testo = m.intestazione ? testoTestata(m.intestazione, immagini) : [{ text: [frammento(m.titolo)] }];
  return (n: number, di: number): Content => ({
    margin: [40, 24, 40, 0],
    table: {
      widths: logo ? ["22%", "*", "28%"] : ["*", "30%"],
      body: [
        [
          ...(logo ? [{ ...(logo as object), alignment: "center" }] : []),
          { stack: testo, fontSize: 9 },
          { stack: [...righeInfo(m), `Page ${n} of ${di}`].map((r) => ({ text: [frammento(r)] })), fontSize: 8 },
        ],
      ],
    },
    layout: { ...lineeGriglia, paddingLeft: () => 6, paddingRight: () => 4, paddingTop: () => 4, paddingBottom: () => 4 },
  } as Content);
}

function piedePdf(m: ModelloStampa, immagini: ImmaginiStampa) {
  const testo = testoTestata(m.piePagina, immagini);
  return (n: number, di: number): Content => ({
    margin: [40, 10, 40, 0],
    stack: [
      { canvas: [{ type: "line", x1: 0, y1: 0, x2: LARGHEZZA, y2: 0, lineWidth: 0.5, lineColor: "#d1d5db" }] },
      {
        margin: [0, 4, 0, 0],
        columnGap: 10,
        fontSize: 7.5,
        color: "#4b5563",
        columns: [
          { width: "*", stack: testo },
          { width: "auto", text: [pagina(n, di)], alignment: "right" },
        ],
      },
    ],
  } as Content);
}

/** A heading left last on its page moves to the next one, with what follows it. */
export function spostaTitoloOrfano(nodo: Node, q: NodeQueries): boolean {
  return nodo.headlineLevel !== undefined && q.getFollowingNodesOnPage().length === 0 && q.getNodesOnNextPage().length > 0;
}

export function definizionePdf(m: ModelloStampa, immagini: ImmaginiStampa): TDocumentDefinitions {
  const corpo = blocchiConFirme(m, alberoMarkdown(m.corpo)).flatMap((b) => blocco(b as RootContent, immagini, m));
  return {
    pageSize: "A4",
    pageMargins: [40, 100, 40, 55],
    info: { title: m.titolo, creator: "Orvanta" },
    defaultStyle: { font: "Roboto", fontSize: 10 },
    styles: {
      h1: { fontSize: 16, bold: true, margin: [0, 2, 0, 8] },
      h2: { fontSize: 13, bold: true, margin: [0, 12, 0, 4] },
      h3: { fontSize: 11.5, bold: true, margin: [0, 8, 0, 3] },
      h4: { fontSize: 10.5, bold: true, margin: [0, 6, 0, 2] },
      h5: { fontSize: 10, bold: true, margin: [0, 6, 0, 2] },
      h6: { fontSize: 10, bold: true, italics: true, margin: [0, 6, 0, 2] },
    },
    header: testataPdf(m, immagini),
    footer: piedePdf(m, immagini),
    pageBreakBefore: spostaTitoloOrfano,
    content: corpo,
  };
}
