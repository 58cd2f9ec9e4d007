import { describe, expect, test } from "vitest";
import type { Node, NodeQueries } from "pdfmake/interfaces";
import type { ModelloStampa } from "../stampa";
import { definizionePdf, spostaTitoloOrfano } from "./definizionePdf";
import { preparaFile } from "./preparazione";
import { decodificaDaIntestazione, GIF_COME_PNG, PNG_1X1 } from "./provaImmagini";

const modello = (campi: Partial<ModelloStampa> = {}): ModelloStampa => ({
  titolo: "Piano",
  codice: "",
  revisione: "1",
  stato: "Draft",
  corpo: "",
  intestazione: "",
  piePagina: "",
  firme: [],
  posizioneFirme: "end",
  logo: null,
  ...campi,
});

async function definizione(campi: Partial<ModelloStampa>) {
  const { modello: m, immagini } = await preparaFile(modello(campi), decodificaDaIntestazione);
  return definizionePdf(m, immagini);
}

/** The body as plain JSON, functions of table layouts left out. */
async function corpo(md: string, campi: Partial<ModelloStampa> = {}): Promise<unknown[]> {
  return JSON.parse(JSON.stringify((await definizione({ corpo: md, ...campi })).content)) as unknown[];
}

describe("scriviPdf's walker: markdown to definition fragments", () => {
  test.each([
    ["blank header row dropped", "| | |\n|---|---|\n| a | b |", { table: { headerRows: 0, body: [[{ text: [{ text: "a" }] }, { text: [{ text: "b" }] }]] } }],
    [
      "header row repeated and kept with the next",
      "| A | B |\n|:-:|--:|\n| 1 | |",
      {
        fontSize: 8.5,
        table: {
          headerRows: 1,
          keepWithHeaderRows: 1,
          body: [
            [{ bold: true, fillColor: "#e5e7eb", alignment: "center" }, { alignment: "right" }],
            [{ text: [{ text: "1" }] }, { text: [{ text: " " }] }],
          ],
        },
      },
    ],
    ["nine columns at 7 points", `|${" c |".repeat(9)}\n|${"---|".repeat(9)}\n|${" x |".repeat(9)}`, { fontSize: 7 }],
    ["eight columns at 8.5 points", `|${" c |".repeat(8)}\n|${"---|".repeat(8)}`, { fontSize: 8.5 }],
    [
      "task markers in the second font",
      "- [ ] open\n- [x] done",
      { ul: [{ text: [{ text: [{ text: "☐", font: "DejaVuSans" }, { text: " " }] }, { text: "open" }] }, { text: [{ text: [{ text: "☒", font: "DejaVuSans" }, { text: " " }] }, { text: "done" }] }] },
    ],
    ["ordered list from its own start", "3. c\n4. d", { ol: [{ text: [{ text: "c" }] }, { text: [{ text: "d" }] }], start: 3 }],
    ["page break", "<!-- pagebreak -->", { text: "", pageBreak: "after" }],
    ["page break in other capitals", "<!--PageBreak-->", { text: "", pageBreak: "after" }],
    ["page break with inner blanks", "<!--   pagebreak  -->", { text: "", pageBreak: "after" }],
    ["http link", "[a](http://x.org)", { text: [{ text: "a", link: "http://x.org", color: "#1d4ed8", decoration: "underline" }] }],
    ["https link", "[a]( https://x.org )", { text: [{ text: "a", link: "https://x.org" }] }],
    ["mailto link", "[a](MAILTO:q@x.org)", { text: [{ text: "a", link: "MAILTO:q@x.org" }] }],
    ["web image in a paragraph with text", "see ![diagram](https://x.org/d.png)", { text: [{ text: "see " }, { text: "[diagram]", italics: true }] }],
    ["GIF bytes under a PNG type", `![chart](${GIF_COME_PNG})`, { text: [{ text: "[chart]", italics: true }] }],
    ["inline code, bold, italics, strike", "`k` **b** *i* ~~s~~", {
      text: [{ text: "k", background: "#f3f4f6", fontSize: 9 }, { text: " " }, { text: "b", bold: true }, { text: " " }, { text: "i", italics: true }, { text: " " }, { text: "s", decoration: "lineThrough" }],
    }],
    ["arrow in the second font", "a → b", { text: [{ text: [{ text: "a " }, { text: "→", font: "DejaVuSans" }, { text: " b" }] }] }],
  ])("%s", async (_, md, atteso) => {
    expect((await corpo(md))[0]).toMatchObject(atteso);
  });

  test.each([
    ["javascript", "[a](javascript:alert(1))"],
    ["file", "[a](file:///etc/passwd)"],
    ["relative", "[a](notes.md)"],
  ])("a %s link prints as its text only", async (_, md) => {
    expect((await corpo(md))[0]).toEqual({ text: [{ text: "a" }], margin: [0, 0, 0, 5], lineHeight: 1.15 });
  });

  test("other HTML, an empty table and an empty header-only table print nothing", async () => {
    expect(await corpo("<div>x</div>\n\n| |\n|---|")).toEqual([]);
  });

  test("an embedded image is fitted after its paragraph's text; without text only the image", async () => {
    const [testo, img, sola] = await corpo(`x ![a](${PNG_1X1})\n\n![b](${PNG_1X1})`);
    expect(testo).toMatchObject({ text: [{ text: "x " }] });
    expect(img).toEqual({ image: PNG_1X1, fit: [0.75, 0.75], margin: [0, 4, 0, 8] });
    expect(sola).toEqual(img);
  });
});

describe("scriviPdf's signature block", () => {
  const firme = [{ role: "QA", name: "Ada", date: "" }];
  const titoli = async (md: string, posizioneFirme: "start" | "end", righe = firme) =>
    (await corpo(md, { firme: righe, posizioneFirme })).map((b) => {
      const t = (b as { text?: unknown }).text;
      return (b as { table?: unknown }).table ? "table" : JSON.stringify(t);
    });

  test.each([
    ["start after a leading level-1 heading", "# T\n\np", "start", ['[{"text":"T"}]', '[{"text":"Approvals"}]', "table", '[{"text":"p"}]']],
    ["start before a leading paragraph", "p\n\n# T", "start", ['[{"text":"Approvals"}]', "table", '[{"text":"p"}]', '[{"text":"T"}]']],
    ["end after the body", "# T", "end", ['[{"text":"T"}]', '[{"text":"Signatures"}]', "table"]],
  ] as const)("%s", async (_, md, posizione, atteso) => {
    expect(await titoli(md, posizione)).toEqual(atteso);
  });

  test("no rows, no block", async () => {
    expect(await titoli("p", "start", [])).toEqual(['[{"text":"p"}]']);
  });

  test("rows never broken, data rows 28 high under a bold shaded header", async () => {
    const [, tabella] = (await definizione({ corpo: "", firme, posizioneFirme: "end" })).content as { table: { dontBreakRows: boolean; headerRows: number; heights(i: number): unknown; body: unknown[][] } }[];
    expect(tabella.table).toMatchObject({ dontBreakRows: true, headerRows: 1, widths: ["34%", "28%", "24%", "14%"] });
    expect([tabella.table.heights(0), tabella.table.heights(1)]).toEqual(["auto", 28]);
    expect(tabella.table.body[0][2]).toEqual({ text: "Signature", bold: true, fillColor: "#e5e7eb" });
    expect(tabella.table.body[1]).toMatchObject([{ text: [{ text: "QA" }], margin: [0, 6, 0, 0] }, { text: [{ text: "Ada" }] }, {}, {}]);
  });
});

describe("scriviPdf's page furniture", () => {
  const testo = (x: unknown): string =>
    typeof x === "string" ? x : Array.isArray(x) ? x.map(testo).join("|") : typeof x === "object" && x !== null ? Object.entries(x).filter(([k]) => ["text", "stack", "table", "body", "columns"].includes(k)).map(([, v]) => testo(v)).join("|") : "";

  test("header: text lines with hard breaks, info lines and the page of the count; logo in its own cell", async () => {
    const d = await definizione({ intestazione: "**ACME**\nPlant 2", codice: "FAT-001", logo: PNG_1X1 });
    const testata = (d.header as (n: number, di: number) => { table: { widths: unknown; body: unknown[][] } })(2, 3);
    expect(testata.table.widths).toEqual(["22%", "*", "28%"]);
    expect(testata.table.body[0][0]).toMatchObject({ image: PNG_1X1, fit: [0.75, 0.75], alignment: "center" });
    expect(testo(testata.table.body[0][1])).toBe("ACME|\n|Plant 2");
    expect(testo(testata.table.body[0][2])).toBe("Doc. No.: FAT-001|Rev.: 1|Status: Draft|Page 2 of 3");
  });

  test("header without logo nor header text shows the title; a logo that does not decode is left out", async () => {
    const d = await definizione({ logo: GIF_COME_PNG });
    const testata = (d.header as (n: number, di: number) => { table: { widths: unknown; body: unknown[][] } })(1, 1);
    expect(testata.table.widths).toEqual(["*", "30%"]);
    expect(testo(testata.table.body[0][0])).toBe("Piano");
  });

  test("footer: the line, the footer text and the page of the count", async () => {
    const d = await definizione({ piePagina: "ACME — Confidential" });
    expect(testo((d.footer as (n: number, di: number) => unknown)(4, 9))).toBe("|ACME — Confidential|Page 4 of 9");
  });

  test("document properties and A4 margins", async () => {
    const d = await definizione({ titolo: 'A <w:p>&" \v title' });
    expect(d).toMatchObject({ pageSize: "A4", pageMargins: [40, 100, 40, 55], info: { title: 'A <w:p>&"  title', creator: "Orvanta" } });
  });

  test.each([
    ["a heading left last on its page moves", { headlineLevel: 2 }, [], [{}], true],
    ["a heading followed on its page stays", { headlineLevel: 2 }, [{}], [{}], false],
    ["the document's last heading stays", { headlineLevel: 1 }, [], [], false],
    ["other elements stay", {}, [], [{}], false],
  ])("%s", (_, nodo, seguenti, prossima, atteso) => {
    const q = { getFollowingNodesOnPage: () => seguenti, getNodesOnNextPage: () => prossima, getPreviousNodesOnPage: () => [] } as unknown as NodeQueries;
    expect(spostaTitoloOrfano(nodo as Node, q)).toBe(atteso);
  });
});
