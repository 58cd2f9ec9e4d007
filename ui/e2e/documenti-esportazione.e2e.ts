// A document exported to PDF and DOCX from the running page against the
// real back end: logo, header and footer lines, the signature table at the
// start, a table over two pages, a checklist, a page break and a picture
// that is GIF bytes under a PNG type. The PDF is read back with pdftotext
// and pdfinfo; the DOCX is unzipped and, where LibreOffice is installed,
// converted to PDF to read its page fields. The writers are fetched only at
// the first export. Exporting the URS template ten times over is measured
// once, never asserted.
import { execFileSync } from "node:child_process";
import { readFileSync, statSync } from "node:fs";
import { join } from "node:path";
import JSZip from "jszip";
import { afterAll, beforeAll, expect, test } from "vitest";
import { accedi, avviso, comando, nuovoProgetto } from "./azioni";
import { scriviMisure } from "./misure";
import { avviaAmbiente, type Ambiente } from "./supporto";

const PNG_1X1 = "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNkYPhfDwAChwGA60e6kgAAAABJRU5ErkJggg==";
const GIF_1X1 = "R0lGODlhAQABAIAAAAAAAP///yH5BAEAAAAALAAAAAABAAEAAAIBRAA7";
const CHUNK_SCRITTORI = /\/assets\/(scriviPdf|scriviDocx|pdfmake|vfs_fonts|DejaVuSans)-[^/]*\.js$/;

const CORPO = [
  "# {{title}}",
  "Perché il preventivo costa 1.200 € — “virgolette” e ‘apici’.",
  "| Step | Check | Result |\n| --- | --- | --- |\n" + Array.from({ length: 70 }, (_, i) => `| ${i + 1} | Verifica ${i + 1} | OK |`).join("\n"),
  "- [ ] open point\n- [x] closed point",
  "<!-- pagebreak -->",
  "## After the break",
  `![diagram](data:image/png;base64,${GIF_1X1})`,
].join("\n\n");

let amb: Ambiente;
let percorso: string;
let id: number;
const richieste: string[] = [];
const misure: Record<string, unknown> = {};

const p = () => amb.pagina;
const elenco = () => p().getByRole("list", { name: "Documents" });

beforeAll(async () => {
  amb = await avviaAmbiente();
  percorso = join(amb.cartella, "esporta.orvanta");
  p().on("request", (r) => void richieste.push(r.url()));
  await p().setViewportSize({ width: 1500, height: 950 });
  await p().goto(amb.url);
  await nuovoProgetto(amb, percorso);
  await accedi(amb, "admin", "orvanta");
  id = await comando(amb, "documento_crea", {
    percorso,
    attoreId: null,
    dati: {
      title: "Protocollo FAT linea 4",
      docCode: "FAT-007",
      revision: "2",
      category: "fat",
      state: "in_review",
      bodyMd: CORPO,
      headerText: "**ACME Impianti**\nLinea 4 — {{title}}",
      footerText: "Riservato\nACME Impianti S.r.l.",
      signatures: [
        { role: "Prepared by", name: "Ada Rossi", date: "" },
        { role: "Approved by (QA)", name: "Bruno Neri", date: "" },
      ],
      signaturesPosition: "start",
      logoDataUrl: `data:image/png;base64,${PNG_1X1}`,
      showLogo: true,
      templateKey: null,
    },
  });
  await p().getByRole("navigation", { name: "Screens" }).getByRole("button", { name: "Documents", exact: true }).click();
  await elenco().getByRole("button", { name: /linea 4/ }).click();
  await p().getByLabel("Document body").waitFor();
});
afterAll(async () => {
  scriviMisure("documenti-esportazione.json", misure);
  await amb?.chiudi();
});

/** Exports through the stand-in save dialog, with a file name not used before; answers the file and the milliseconds from the click to the notice. */
async function esporta(formato: "PDF" | "DOCX", nome: string): Promise<{ file: string; ms: number }> {
  const file = join(amb.cartella, nome);
  await amb.risposteShell({ dialogo_salva: [file] });
  const t0 = Date.now();
  await p().getByRole("button", { name: formato, exact: true }).click();
  // Earlier notices may still show: wait for the one naming this file.
  await p().getByTestId("avviso").filter({ hasText: `${formato} exported` }).filter({ hasText: file }).waitFor();
  return { file, ms: Date.now() - t0 };
}

function sofficeInstallato(): string | null {
  try {
    return execFileSync("sh", ["-c", "command -v soffice"], { encoding: "utf8" }).trim();
  } catch {
    return null;
  }
}

/** The writer chunks fetched at first use: their names, milliseconds and bytes, from the page's resource timing. */
const caricamento = (nomi: RegExp) =>
  p().evaluate(
    (sorgente) =>
      performance
        .getEntriesByType("resource")
        .filter((e) => new RegExp(sorgente).test(e.name.split("/").pop() ?? ""))
        .map((e) => ({ file: e.name.split("/").pop(), ms: Math.round(e.duration), byte: (e as PerformanceResourceTiming).decodedBodySize })),
    nomi.source,
  );

const pagine = (file: string) => Number(/Pages:\s+(\d+)/.exec(execFileSync("pdfinfo", [file], { encoding: "utf8" }))![1]);
const testoPagina = (file: string, n: number) => execFileSync("pdftotext", ["-f", `${n}`, "-l", `${n}`, "-layout", file, "-"], { encoding: "utf8" });

test("PDF: A4 with title and creator, Approvals on page 1, page of count and footer on every page, repeated table header, task markers, [diagram]", async () => {
  expect(richieste.filter((u) => CHUNK_SCRITTORI.test(u))).toEqual([]);
  const { file, ms } = await esporta("PDF", "protocollo.pdf");
  expect(richieste.some((u) => /scriviPdf/.test(u))).toBe(true);
  misure.primoPdf = { ms, caricamento: await caricamento(/scriviPdf|pdfmake|vfs_fonts|DejaVuSans/) };
  expect(richieste.some((u) => /scriviDocx/.test(u))).toBe(false);

  const info = execFileSync("pdfinfo", [file], { encoding: "utf8" });
  expect(info).toMatch(/Title:\s+Protocollo FAT linea 4/);
  expect(info).toMatch(/Creator:\s+Orvanta/);
  expect(info).toMatch(/Page size:\s+595\.\d+ x 841\.\d+ pts \(A4\)/);
  expect(execFileSync("pdffonts", [file], { encoding: "utf8" })).toMatch(/Roboto-Regular\s.*yes/);

  const n = pagine(file);
  expect(n).toBeGreaterThanOrEqual(3);
  const testi = Array.from({ length: n }, (_, i) => testoPagina(file, i + 1));
  testi.forEach((t, i) => {
    expect(t).toContain(`Page ${i + 1} of ${n}`);
    expect(t).toContain("Doc. No.: FAT-007");
    expect(t).toContain("Linea 4 — Protocollo FAT linea 4");
    expect(t).toContain("ACME Impianti S.r.l.");
  });
  expect(testi[0]).toContain("Approvals");
  expect(testi[0]).toMatch(/Role\s+Name\s+Signature\s+Date/);
  expect(testi[0]).toContain("Approved by (QA)");
  expect(testi[0]).toContain("Perché il preventivo costa 1.200 € — “virgolette” e ‘apici’.");
  // The table runs over two pages and its header row opens both.
  const conTabella = testi.filter((t) => /Verifica \d+/.test(t));
  expect(conTabella.length).toBeGreaterThanOrEqual(2);
  for (const t of conTabella) expect(t).toMatch(/Step\s+Check\s+Result/);
  const tutto = testi.join("\n");
  expect(tutto).toContain("☐ open point");
  expect(tutto).toContain("☒ closed point");
  // The page break puts the last heading on a page of its own.
  expect(testi[n - 1]).toContain("After the break");
  expect(testi[n - 1]).toContain("[diagram]");
  expect(testi[n - 2]).not.toContain("After the break");
  // Once loaded, the same export again: the difference is the writer's first-use cost.
  misure.secondoPdfMs = (await esporta("PDF", "protocollo-2.pdf")).ms;
});

test("DOCX: page fields in the header, repeated header rows, no picture for the GIF bytes; LibreOffice shows Page 2 of N", async () => {
  const { file, ms } = await esporta("DOCX", "protocollo.docx");
  expect(richieste.some((u) => /scriviDocx/.test(u))).toBe(true);
  misure.primoDocx = { ms, caricamento: await caricamento(/^(scriviDocx|dist)-/) };
  const zip = await JSZip.loadAsync(readFileSync(file));
  const testata = await zip.file("word/header1.xml")!.async("string");
  expect(testata).toMatch(/PAGE/);
  expect(testata).toMatch(/NUMPAGES/);
  const documento = await zip.file("word/document.xml")!.async("string");
  expect(documento).toContain("<w:tblHeader/>");
  expect(documento).toContain("[diagram]");
  expect(Object.keys(zip.files).filter((f) => f.startsWith("word/media/"))).toHaveLength(1);
  misure.secondoDocxMs = (await esporta("DOCX", "protocollo-2.docx")).ms;

  const soffice = sofficeInstallato();
  if (soffice === null) return; // LibreOffice is not among the test machine's packages.
  execFileSync(soffice, ["--headless", `-env:UserInstallation=file://${join(amb.cartella, "lo")}`, "--convert-to", "pdf", "--outdir", amb.cartella, file], { stdio: "ignore", timeout: 120_000 });
  const pdf = join(amb.cartella, "protocollo.pdf");
  const n = pagine(pdf);
  expect(n).toBeGreaterThanOrEqual(3);
  expect(testoPagina(pdf, 2)).toContain(`Page 2 of ${n}`);
});

test("exporting the URS template ten times over, to DOCX and to PDF, measured once", async () => {
  await p().getByRole("button", { name: "New document" }).click();
  const dialogo = p().getByRole("dialog", { name: "New document" });
  await dialogo.getByLabel("Template").selectOption({ label: "URS — User Requirement Specification" });
  await dialogo.getByRole("button", { name: "Create" }).click();
  await avviso(amb, "Document created");
  const righe = await comando(amb, "documento_elenco", { percorso });
  const nuovo = righe.find((r) => r.id !== id)!;
  const { id: _, createdAt: __, updatedAt: ___, createdByNome: ____, ...dati } = await comando(amb, "documento_dettaglio", { percorso, id: nuovo.id });
  await comando(amb, "documento_salva", { percorso, id: nuovo.id, dati: { ...dati, bodyMd: Array.from({ length: 10 }, () => dati.bodyMd).join("\n\n<!-- pagebreak -->\n\n") } });
  await elenco().getByRole("button", { name: /linea 4/ }).click();
  await elenco().getByRole("button", { name: /User Requirement/ }).click();
  await expect.poll(() => p().getByLabel("Document body").inputValue()).toContain("URS-601");

  const docx = await esporta("DOCX", "urs.docx");
  const pdf = await esporta("PDF", "urs.pdf");
  const tabelle = ((await comando(amb, "documento_dettaglio", { percorso, id: nuovo.id })).bodyMd.match(/^\| --- \|/gm) ?? []).length;
  Object.assign(misure, {
    ursDieciVolte: {
      tabelle,
      pagine: pagine(pdf.file),
      docxMs: docx.ms,
      docxByte: statSync(docx.file).size,
      pdfMs: pdf.ms,
      pdfByte: statSync(pdf.file).size,
    },
  });
});
