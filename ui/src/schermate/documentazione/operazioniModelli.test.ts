import { describe, expect, test } from "vitest";
import { CARTA_PREDEFINITA } from "./documentazioneStore";
import { MODELLI_INCORPORATI } from "./modelliIncorporati";
import {
  applicaTemplate,
  copiaPersonale,
  datiDaTemplate,
  prefissoDaNumero,
  prossimoNumeroDocumento,
  templateDaDocumento,
} from "./operazioniModelli";
import type { DatiDocumentoEditor } from "./tipi";

const contesto = { progetto: "Linea 4", autore: "Anna Neri", azienda: "" };
const oggi = new Date(2026, 2, 2);
const modello = (id: string) => MODELLI_INCORPORATI.find((m) => m.chiave === `builtin:${id}`)!;

describe("built-in templates", () => {
  test.each(MODELLI_INCORPORATI.map((m) => [m.nome, m.corpo]))("%s numbers its sections 1, 2, 3… without a gap", (_nome, corpo) => {
    const numeri = [...corpo.matchAll(/^## (\d+)\. /gm)].map((r) => Number(r[1]));
    expect(numeri).toEqual(numeri.map((_, i) => i + 1));
  });

  test("seventeen, in list order, without header or footer, each with its category's prefix and a body", () => {
    expect(MODELLI_INCORPORATI.map((m) => m.chiave.slice("builtin:".length))).toEqual([
      "meeting", "urs", "fds", "design", "fat", "sat", "dq", "iq", "oq", "pq", "vmp", "risk", "rtm", "change", "deviation", "vsr", "blank",
    ]);
    for (const m of MODELLI_INCORPORATI) {
      expect(m.intestazione).toBeUndefined();
      expect(m.piePagina).toBeUndefined();
      expect(m.corpo.length).toBeGreaterThan(0);
    }
    expect(modello("iq").corpo).toContain("The IQ is accepted when all tests are passed");
    expect(modello("iq").corpo.startsWith("# Installation Qualification Protocol")).toBe(true);
    expect(modello("rtm").corpo).not.toContain("<!-- pagebreak -->");
    expect(modello("blank").corpo).toBe("# {{title}}");
  });
});

describe("datiDaTemplate", () => {
  test("template content, letterhead layout, placeholders fixed at creation", () => {
    const carta = { ...CARTA_PREDEFINITA, logoDataUrl: "data:image/png;base64,iVBORw0KGgo=" };
    const d = datiDaTemplate(modello("meeting"), carta, contesto, "Kick-off", "", "", oggi);
    expect(d).toMatchObject({
      title: "Kick-off",
      docCode: null,
      revision: "0",
      category: "meeting",
      state: "draft",
      headerText: "****\n{{title}}",
      footerText: " — Confidential. Uncontrolled when printed.",
      signaturesPosition: "end",
      logoDataUrl: carta.logoDataUrl,
      showLogo: true,
      templateKey: "builtin:meeting",
    });
    expect(d.signatures[0]).toEqual({ role: "Minutes taken by", name: "Anna Neri", date: "2026-03-02" });
    expect(d.bodyMd).toContain("| Project | Linea 4 |");
    expect(d.bodyMd.startsWith("# {{title}}")).toBe(true);
  });

  test("a template's own header and footer win over the letterhead's", () => {
    const t = { ...modello("blank"), intestazione: "{{ company }} H", piePagina: "F {{date}}" };
    const d = datiDaTemplate(t, CARTA_PREDEFINITA, { ...contesto, azienda: "Velmora" }, "T", "DOC-001", "B", oggi);
    expect([d.headerText, d.footerText, d.docCode, d.revision]).toEqual(["Velmora H", "F 2026-03-02", "DOC-001", "B"]);
  });
});

describe("applicaTemplate and templateDaDocumento", () => {
  const documento: DatiDocumentoEditor = {
    title: "Piano",
    docCode: "FAT-007",
    revision: "1",
    category: "other",
    state: "approved",
    bodyMd: "old",
    headerText: "H",
    footerText: "F",
    signatures: [],
    signaturesPosition: "end",
    logoDataUrl: null,
    showLogo: false,
    templateKey: null,
  };

  test("applying replaces body, category and signatures; header and footer only when the template has its own", () => {
    const d = applicaTemplate(documento, modello("fat"), contesto, oggi);
    expect(d).toMatchObject({ title: "Piano", docCode: "FAT-007", state: "approved", headerText: "H", footerText: "F", category: "fat", signaturesPosition: "start", templateKey: "builtin:fat" });
    expect(d.signatures.map((f) => f.role)).toEqual(["Executed by (Supplier)", "Witnessed by (Customer)", "Approved by (Quality Assurance)"]);
    expect(applicaTemplate(documento, { ...modello("fat"), intestazione: "Own" }, contesto, oggi).headerText).toBe("Own");
  });

  test.each([
    ["FAT-007", "FAT"],
    ["fat007", "FAT"],
    ["urs", "URS"],
    ["Q-12A", "DOC"],
    ["FAT-", "FAT"],
    ["", "DOC"],
    [null, "DOC"],
  ])("number %s gives the prefix %s", (numero, prefisso) => {
    expect(prefissoDaNumero(numero)).toBe(prefisso);
  });

  test("saving a document as a template keeps its texts as stored, under a new personal key", () => {
    const t = templateDaDocumento({ ...documento, docCode: null }, "  Mine ");
    expect(t).toMatchObject({ nome: "Mine", categoria: "other", descrizione: "Saved from Piano", titolo: "Piano", prefissoCodice: "DOC", corpo: "old", intestazione: "H", piePagina: "F" });
    expect(t.chiave).toMatch(/^user:[0-9a-f-]{36}$/);
    expect(templateDaDocumento(documento, "x").descrizione).toBe("Saved from FAT-007");
    expect(copiaPersonale(modello("fat")).nome).toBe("FAT — Factory Acceptance Test protocol (my copy)");
  });
});

describe("prossimoNumeroDocumento", () => {
  const documenti = (...numeri: (string | null)[]) => numeri.map((docCode) => ({ docCode }));
  test.each([
    ["FAT", documenti("FAT-001", "fat-007", "FAT-7A", null, "SAT-020"), "FAT-008"],
    ["FAT", documenti(), "FAT-001"],
    ["FAT", documenti("FAT-999"), "FAT-1000"],
    ["FAT", documenti("FATX-050", "FAT-", "FAT 040"), "FAT-001"],
    ["", documenti("FAT-001"), ""],
  ])("prefix %s", (prefisso, elenco, atteso) => {
    expect(prossimoNumeroDocumento(prefisso, elenco)).toBe(atteso);
  });
});
