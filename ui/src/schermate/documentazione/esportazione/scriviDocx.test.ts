// @vitest-environment jsdom
import JSZip from "jszip";
import { describe, expect, test } from "vitest";
import type { ModelloStampa } from "../stampa";
import { decodificaDaIntestazione, GIF_COME_PNG, PNG_1X1 } from "./provaImmagini";
import { scriviDocx } from "./scriviDocx";

const modello = (campi: Partial<ModelloStampa> = {}): ModelloStampa => ({
  titolo: "Piano",
  codice: "FAT-001",
  revisione: "1",
  stato: "Draft",
  corpo: "",
  intestazione: "**ACME**\nPlant 2",
  piePagina: "Confidential",
  firme: [{ role: "QA", name: "Ada", date: "" }],
  posizioneFirme: "start",
  logo: PNG_1X1,
  ...campi,
});

async function pacchetto(campi: Partial<ModelloStampa> = {}): Promise<Record<string, string>> {
  const zip = await JSZip.loadAsync(await scriviDocx(modello(campi), decodificaDaIntestazione), { base64: true });
  const parti: Record<string, string> = {};
  for (const [nome, file] of Object.entries(zip.files)) if (/\.(xml|rels)$/.test(nome)) parti[nome] = await file.async("string");
  return parti;
}

const dom = (xml: string) => new DOMParser().parseFromString(xml, "application/xml");

const CORPO = [
  "# Title",
  "- [ ] open",
  "- [x] done",
  "1. one\n   1. two",
  "| A | B |\n|---|---|\n| 1 | 2 |",
  "<!--PageBreak-->",
  "[web](https://x.org) [plain](http://y.org) [mail](mailto:q@x.org) [js](javascript:alert(1)) [file](file:///etc/passwd) [rel](notes.md)",
  `![chart](${GIF_COME_PNG}) ![ok](${PNG_1X1})`,
].join("\n\n");

describe("scriviDocx", () => {
  test("header: page and page-count fields, info lines, header text and logo", async () => {
    const p = await pacchetto({ corpo: CORPO });
    const testata = p["word/header1.xml"];
    expect(testata).toMatch(/<w:instrText[^>]*>\s*PAGE\s*<\/w:instrText>/);
    expect(testata).toMatch(/<w:instrText[^>]*>\s*NUMPAGES\s*<\/w:instrText>/);
    for (const t of ["Doc. No.: FAT-001", "Rev.: 1", "Status: Draft", "ACME", "Plant 2", "Page "]) expect(testata).toContain(t);
    expect(testata).toContain("<w:drawing>");
    expect(p["word/footer1.xml"]).toContain("Confidential");
  });

  test("repeated header rows, unbreakable signature rows, the signature block after the leading heading", async () => {
    const documento = (await pacchetto({ corpo: CORPO }))["word/document.xml"];
    expect(documento.match(/<w:tblHeader\/>/g)).toHaveLength(2);
    expect(documento.match(/<w:cantSplit\/>/g)).toHaveLength(1);
    const testi = [...documento.matchAll(/<w:t(?: [^>]*)?>([^<]*)<\/w:t>/g)].map((m) => m[1]);
    expect(testi.slice(0, 3)).toEqual(["Title", "Approvals", "Role"]);
    expect(testi).toEqual(expect.arrayContaining(["☐ ", "☒ ", "[chart]"]));
    expect(documento).toContain('<w:br w:type="page"/>');
  });

  test("nine numbering levels, a new instance per list", async () => {
    const numerazione = dom((await pacchetto({ corpo: "1. a\n\ntext\n\n1. b" }))["word/numbering.xml"]);
    const astratte = [...numerazione.getElementsByTagName("w:abstractNum")];
    const numerata = astratte.find((a) => a.getElementsByTagName("w:lvlText")[1]?.getAttribute("w:val") === "%2.");
    const livelli = [...numerata!.getElementsByTagName("w:lvl")];
    expect(livelli.map((l) => l.getElementsByTagName("w:numFmt")[0].getAttribute("w:val"))).toEqual(
      ["decimal", "lowerLetter", "lowerRoman", "decimal", "lowerLetter", "lowerRoman", "decimal", "lowerLetter", "lowerRoman"],
    );
    expect(livelli[8].getElementsByTagName("w:ind")[0].getAttribute("w:left")).toBe("3240");
    const documento = (await pacchetto({ corpo: "1. a\n\ntext\n\n1. b" }))["word/document.xml"];
    const istanze = new Set([...documento.matchAll(/<w:numId w:val="(\d+)"\/>/g)].map((m) => m[1]));
    expect(istanze.size).toBe(2);
  });

  test("external relationships only for http, https and mailto", async () => {
    const relazioni = (await pacchetto({ corpo: CORPO }))["word/_rels/document.xml.rels"];
    const esterne = [...relazioni.matchAll(/Target="([^"]*)" TargetMode="External"/g)].map((m) => m[1]);
    expect(esterne.sort()).toEqual(["http://y.org", "https://x.org", "mailto:q@x.org"]);
  });

  test("a title holding <w:p>&\" and a vertical tab gives well-formed XML with the text as written", async () => {
    const titolo = 'Plan <w:p>&" \v\f\u0000end';
    const p = await pacchetto({ titolo, intestazione: "", corpo: `# ${titolo}`, firme: [{ role: "<w:p>", name: "&", date: '"' }] });
    for (const [nome, xml] of Object.entries(p)) expect(dom(xml).getElementsByTagName("parsererror"), nome).toHaveLength(0);
    expect(dom(p["docProps/core.xml"]).getElementsByTagName("dc:title")[0].textContent).toBe('Plan <w:p>&" end');
    expect(dom(p["word/header1.xml"]).documentElement.textContent).toContain('Plan <w:p>&" end');
    expect(dom(p["word/document.xml"]).documentElement.textContent).toContain('<w:p>&"');
  });

  test("a logo whose bytes are not a picture is left out", async () => {
    const testata = (await pacchetto({ logo: GIF_COME_PNG }))["word/header1.xml"];
    expect(testata).not.toContain("<w:drawing>");
  });
});
