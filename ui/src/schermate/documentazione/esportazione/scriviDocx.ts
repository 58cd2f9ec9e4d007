// The Word file of a document, built with the DOCX writer (loaded at the
// first DOCX export): A4 section, the header table with the page-number
// fields, the footer, and the body walked block by block from the markdown
// tree with the same rules as the PDF.
import type { List, Paragraph as ParagrafoMd, PhrasingContent, RootContent, Table as TabellaMd } from "mdast";
import type * as Docx from "docx";
import { righeInfo, titoloFirme, type ModelloStampa } from "../stampa";
import { alberoMarkdown, blocchiConFirme, blocchiTestata, eInterruzione, linkEsterno, righeTabella, type Blocco } from "./albero";
import { adatta, type Decodifica, type ImmaginiStampa } from "./immagini";
import { preparaFile } from "./preparazione";

type D = typeof Docx;
type Figlio = Docx.ParagraphChild;

interface StileRun {
  bold?: boolean;
  italics?: boolean;
  strike?: boolean;
  color?: string;
  size?: number;
  font?: string;
  shading?: Docx.IShadingAttributesProperties;
}

const GRIGIO = "9CA3AF";
const bordo = (d: D, colore = GRIGIO) => ({ style: d.BorderStyle.SINGLE, size: 4, color: colore });
const ombra = (d: D, colore: string) => ({ type: d.ShadingType.CLEAR, color: "auto", fill: colore });

class Scrittore {
  private istanze = 0;

  constructor(
    private readonly d: D,
    private readonly immagini: ImmaginiStampa,
    private readonly m: ModelloStampa,
  ) {}

  /** Text split at its line breaks into runs separated by breaks. */
  private testo(valore: string, stile: StileRun): Figlio[] {
    return valore.split("\n").map((riga, i) => new this.d.TextRun({ text: riga, break: i > 0 ? 1 : undefined, ...stile }));
  }

  inline(nodi: readonly PhrasingContent[], stile: StileRun = {}): Figlio[] {
    const d = this.d;
    return nodi.flatMap((n): Figlio[] => {
      switch (n.type) {
        case "text":
          return this.testo(n.value, stile);
        case "inlineCode":
          return [new d.TextRun({ text: n.value, ...stile, font: "Consolas", size: 19, shading: ombra(d, "F3F4F6") })];
        case "strong":
          return this.inline(n.children, { ...stile, bold: true });
        case "emphasis":
          return this.inline(n.children, { ...stile, italics: true });
        case "delete":
          return this.inline(n.children, { ...stile, strike: true });
        case "break":
          return [new d.TextRun({ break: 1 })];
        case "link":
          return linkEsterno(n)
            ? [new d.ExternalHyperlink({ link: n.url.trim(), children: this.inline(n.children, { ...stile, color: "1D4ED8" }) as never })]
            : this.inline(n.children, stile);
        case "linkReference":
          return this.inline(n.children, stile);
        case "image": {
          const img = this.immagine(n.url, 620, 800);
          if (img) return [img];
          return n.alt ? [new d.TextRun({ text: `[${n.alt}]`, ...stile, italics: true })] : [];
        }
        default:
          return [];
      }
    });
  }

  immagine(url: string, massimaL: number, massimaA: number): Docx.ImageRun | null {
    const img = this.immagini.get(url);
    if (!img) return null;
    const { larghezza, altezza } = adatta(img, massimaL, massimaA);
    return new this.d.ImageRun({ type: img.formato === "png" ? "png" : "jpg", data: img.byte, transformation: { width: larghezza, height: altezza } });
  }

  private paragrafo(p: ParagrafoMd, citato: boolean, extra: Partial<Docx.IParagraphOptions> = {}, prefisso = ""): Docx.Paragraph {
    const d = this.d;
    return new d.Paragraph({
      children: [...(prefisso ? [new d.TextRun(prefisso)] : []), ...this.inline(p.children)],
      spacing: { after: 100 },
      ...(citato ? { indent: { left: 360 }, border: { left: { style: d.BorderStyle.SINGLE, size: 12, color: GRIGIO, space: 8 } } } : {}),
      ...extra,
    });
  }

  private elenco(l: List, profondita: number, citato: boolean): (Docx.Paragraph | Docx.Table)[] {
    const istanza = this.istanze++;
    const livello = Math.min(profondita, 8);
    return l.children.flatMap((voce) => {
      const prefisso = voce.checked === true ? "☒ " : voce.checked === false ? "☐ " : "";
      const [primo, ...resto] = voce.children;
      const numerazione: Partial<Docx.IParagraphOptions> = l.ordered
        ? { numbering: { reference: "numerata", level: livello, instance: istanza } }
        : { bullet: { level: livello } };
      const testa =
        primo?.type === "paragraph"
          ? [this.paragrafo(primo, citato, { ...numerazione, spacing: { after: 40 } }, prefisso)]
          : [new this.d.Paragraph({ children: [new this.d.TextRun(prefisso)], ...numerazione, spacing: { after: 40 } }), ...(primo ? this.blocco(primo, profondita + 1, citato) : [])];
      return [...testa, ...resto.flatMap((b) => this.blocco(b, profondita + 1, citato))];
    });
  }

  private cella(figli: Docx.Paragraph[], opzioni: Partial<Docx.ITableCellOptions> = {}): Docx.TableCell {
    const d = this.d;
    return new d.TableCell({
      children: figli,
      borders: { top: bordo(d), bottom: bordo(d), left: bordo(d), right: bordo(d) },
      margins: { top: 40, bottom: 40, left: 80, right: 80 },
      ...opzioni,
    });
  }

  private tabella(t: TabellaMd): (Docx.Paragraph | Docx.Table)[] {
    const d = this.d;
    const { testata, righe } = righeTabella(t);
    const tutte = testata ? [testata, ...righe] : righe;
    if (tutte.length === 0) return [];
    const colonne = Math.max(1, ...tutte.map((r) => r.children.length));
    const allinea = (i: number) => (t.align?.[i] === "center" ? d.AlignmentType.CENTER : t.align?.[i] === "right" ? d.AlignmentType.RIGHT : d.AlignmentType.LEFT);
    const riga = (r: (typeof tutte)[number], intestazione: boolean) =>
      new d.TableRow({
        tableHeader: intestazione,
        children: Array.from({ length: colonne }, (_, i) =>
          this.cella(
            [new d.Paragraph({ alignment: allinea(i), children: this.inline(r.children[i]?.children ?? [], { size: 19, bold: intestazione || undefined }) })],
            intestazione ? { shading: ombra(d, "E5E7EB") } : {},
          ),
        ),
      });
    return [
      new d.Table({ width: { size: 100, type: d.WidthType.PERCENTAGE }, rows: tutte.map((r) => riga(r, r === testata)) }),
      new d.Paragraph({ spacing: { after: 80 } }),
    ];
  }

  private firme(): (Docx.Paragraph | Docx.Table)[] {
    const d = this.d;
    const larghezze = [34, 28, 24, 14];
    const riga = (testi: string[], intestazione: boolean) =>
      new d.TableRow({
        tableHeader: intestazione,
        cantSplit: !intestazione,
        height: intestazione ? undefined : { value: 620, rule: d.HeightRule.ATLEAST },
        children: testi.map((t, i) =>
          this.cella([new d.Paragraph({ children: [new d.TextRun({ text: t, size: 19, bold: intestazione || undefined })] })], {
            width: { size: larghezze[i], type: d.WidthType.PERCENTAGE },
            verticalAlign: d.VerticalAlign.CENTER,
            ...(intestazione ? { shading: ombra(d, "E5E7EB") } : {}),
          }),
        ),
      });
    return [
      new d.Paragraph({ heading: d.HeadingLevel.HEADING_3, keepNext: true, children: [new d.TextRun(titoloFirme(this.m))] }),
      new d.Table({
        width: { size: 100, type: d.WidthType.PERCENTAGE },
        columnWidths: larghezze.map((p) => Math.round((9906 * p) / 100)),
        rows: [riga(["Role", "Name", "Signature", "Date"], true), ...this.m.firme.map((f) => riga([f.role, f.name, "", f.date], false))],
      }),
      new d.Paragraph({ spacing: { after: 120 } }),
    ];
  }

  blocco(b: Blocco, profondita = 0, citato = false): (Docx.Paragraph | Docx.Table)[] {
    const d = this.d;
    switch (b.type) {
      case "heading":
        return [new d.Paragraph({ heading: LIVELLI[b.depth - 1](d), keepNext: true, children: this.inline(b.children) })];
      case "paragraph":
        return [this.paragrafo(b, citato)];
      case "blockquote":
        return b.children.flatMap((c) => this.blocco(c, profondita, true));
      case "list":
        return this.elenco(b, profondita, citato);
      case "code":
        return [
          ...b.value.split("\n").map(
            (riga) => new d.Paragraph({ children: [new d.TextRun({ text: riga === "" ? " " : riga, font: "Consolas", size: 18 })], shading: ombra(d, "F3F4F6"), spacing: { after: 0 } }),
          ),
          new d.Paragraph({ spacing: { after: 80 } }),
        ];
      case "thematicBreak":
        return [new d.Paragraph({ border: { bottom: { style: d.BorderStyle.SINGLE, size: 6, color: GRIGIO, space: 1 } }, spacing: { after: 120 } })];
      case "table":
        return this.tabella(b);
      case "html":
        return eInterruzione(b) ? [new d.Paragraph({ children: [new d.PageBreak()] })] : [];
      case "firme":
        return this.firme();
      default:
        return [];
    }
  }

  /** Header or footer lines: paragraphs and headings of the text, with their inline formatting. */
  righe(testo: string, size: number, colore?: string): Docx.Paragraph[] {
    return blocchiTestata(testo).map(
      (b) =>
        new this.d.Paragraph({
          spacing: { after: 0 },
          children: this.inline(b.children, { size, color: colore, bold: b.type === "heading" || undefined }),
        }),
    );
  }
}

const LIVELLI: ((d: D) => (typeof Docx.HeadingLevel)[keyof typeof Docx.HeadingLevel])[] = [
  (d) => d.HeadingLevel.HEADING_1,
  (d) => d.HeadingLevel.HEADING_2,
  (d) => d.HeadingLevel.HEADING_3,
  (d) => d.HeadingLevel.HEADING_4,
  (d) => d.HeadingLevel.HEADING_5,
  (d) => d.HeadingLevel.HEADING_6,
];

function stileTitolo(id: string, nome: string, size: number, before: number, after: number, extra: object = {}) {
  return { id, name: nome, basedOn: "Normal", next: "Normal", quickFormat: true, run: { bold: true, size, color: "111827" }, paragraph: { spacing: { before, after }, ...extra } };
}

function testata(d: D, s: Scrittore, m: ModelloStampa): Docx.Header {
  const logo = m.logo ? s.immagine(m.logo, 140, 56) : null;
  const cella = (figli: Docx.Paragraph[], opzioni: Partial<Docx.ITableCellOptions>) =>
    new d.TableCell({ children: figli, borders: { top: bordo(d), bottom: bordo(d), left: bordo(d), right: bordo(d) }, verticalAlign: d.VerticalAlign.CENTER, ...opzioni });
  const testo = m.intestazione ? s.righe(m.intestazione, 20) : [new d.Paragraph({ children: [new d.TextRun({ text: m.titolo, size: 20 })] })];
  const info = [
    ...righeInfo(m).map((r) => new d.Paragraph({ spacing: { after: 0 }, children: [new d.TextRun({ text: r, size: 17 })] })),
    new d.Paragraph({ spacing: { after: 0 }, children: [new d.TextRun({ size: 17, children: ["Page ", d.PageNumber.CURRENT, " of ", d.PageNumber.TOTAL_PAGES] })] }),
  ];
  const celle = [
    ...(logo ? [cella([new d.Paragraph({ alignment: d.AlignmentType.CENTER, children: [logo] })], { width: { size: 22, type: d.WidthType.PERCENTAGE } })] : []),
    cella(testo, { margins: { left: 100, right: 100 } }),
    cella(info, { width: { size: 28, type: d.WidthType.PERCENTAGE }, margins: { left: 100, right: 100, top: 100, bottom: 100 } }),
  ];
  return new d.Header({
    children: [new d.Table({ width: { size: 100, type: d.WidthType.PERCENTAGE }, rows: [new d.TableRow({ children: celle })] }), new d.Paragraph({ spacing: { before: 0, after: 0 } })],
  });
}

function piede(d: D, s: Scrittore, m: ModelloStampa): Docx.Footer {
  return new d.Footer({
    children: [
      new d.Paragraph({ border: { top: { style: d.BorderStyle.SINGLE, size: 4, color: "D1D5DB", space: 2 } }, spacing: { after: 0 } }),
      ...s.righe(m.piePagina, 16, "4B5563"),
    ],
  });
}

const FORMATI = ["decimal", "lowerLetter", "lowerRoman"] as const;

export async function scriviDocx(m: ModelloStampa, decodifica?: Decodifica): Promise<string> {
  const [d, { modello, immagini }] = await Promise.all([import("docx"), preparaFile(m, decodifica)]);
  const s = new Scrittore(d, immagini, modello);
  const corpo = blocchiConFirme(modello, alberoMarkdown(modello.corpo)).flatMap((b) => s.blocco(b as RootContent));
  const documento = new d.Document({
    creator: "Orvanta",
    title: modello.titolo,
    styles: {
      default: { document: { run: { font: "Calibri", size: 21 } } },
      paragraphStyles: [
        stileTitolo("Heading1", "Heading 1", 32, 120, 160),
        stileTitolo("Heading2", "Heading 2", 26, 280, 100, { border: { bottom: { style: d.BorderStyle.SINGLE, size: 4, color: "D1D5DB", space: 2 } } }),
        stileTitolo("Heading3", "Heading 3", 23, 200, 80),
        stileTitolo("Heading4", "Heading 4", 21, 160, 60),
      ],
    },
    numbering: {
      config: [
        {
          reference: "numerata",
          levels: Array.from({ length: 9 }, (_, n) => ({
            level: n,
            format: FORMATI[n % 3],
            text: `%${n + 1}.`,
            alignment: d.AlignmentType.START,
            style: { paragraph: { indent: { left: 360 * (n + 1), hanging: 260 } } },
          })),
        },
      ],
    },
    sections: [
      {
        properties: {
          page: {
            size: { width: 11906, height: 16838 },
            margin: { top: 1300, bottom: 1100, left: 1000, right: 1000, header: 450, footer: 450 },
          },
        },
        headers: { default: testata(d, s, modello) },
        footers: { default: piede(d, s, modello) },
        children: corpo,
      },
    ],
  });
  return d.Packer.toBase64String(documento);
}
