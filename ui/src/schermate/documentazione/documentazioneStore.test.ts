import { beforeEach, describe, expect, test } from "vitest";
import { CARTA_PREDEFINITA, documentazioneStore } from "./documentazioneStore";
import { elementiFileTemplate, testoFileTemplate } from "./fileModelli";
import type { TemplateDocumento } from "./tipi";

const valido = (campi: Partial<Record<keyof TemplateDocumento, unknown>> = {}) => ({
  chiave: "user:a",
  nome: "Alpha",
  categoria: "fat",
  descrizione: "d",
  titolo: "T",
  prefissoCodice: "FAT",
  posizioneFirme: "end",
  firme: [],
  corpo: "# x",
  ...campi,
});

const stato = () => documentazioneStore.getState();

beforeEach(() => {
  documentazioneStore.setState({ cartaIntestata: CARTA_PREDEFINITA, templatePersonali: [] });
});

describe("importaTemplate keeps an element only when each field it has is of its kind", () => {
  test.each([
    ["not an object", null],
    ["an array", []],
    ["blank name", valido({ nome: " \t" })],
    ["numeric title", valido({ titolo: 5 })],
    ["missing body", valido({ corpo: undefined })],
    ["position with a capital", valido({ posizioneFirme: "End" })],
    ["firme not an array", valido({ firme: {} })],
    ["a null signature row", valido({ firme: [null] })],
    ["a row without role", valido({ firme: [{ name: "x" }] })],
    ["a row with a numeric date", valido({ firme: [{ role: "QA", date: 1 }] })],
    ["an array row of two texts", valido({ firme: [["QA", "x"]] })],
    ["a numeric header", valido({ intestazione: 3 })],
  ])("%s is skipped", (_caso, elemento) => {
    expect(stato().importaTemplate([elemento])).toBe(0);
    expect(stato().templatePersonali).toEqual([]);
  });

  test("rows as objects or arrays of three texts are taken; unknown keys are left out", () => {
    expect(stato().importaTemplate([valido({ firme: [{ role: "QA" }, ["Chair", "Rossi", "oggi"]], extra: 1 } as never)])).toBe(1);
    const [t] = stato().templatePersonali;
    expect(t.firme).toEqual([{ role: "QA", name: "", date: "" }, { role: "Chair", name: "Rossi", date: "oggi" }]);
    expect("extra" in t).toBe(false);
  });

  test("built-in keys get new personal keys; the same personal file twice replaces; the list stays sorted by name", () => {
    stato().salvaTemplate(valido({ chiave: "user:z", nome: "Zeta" }) as TemplateDocumento);
    const file = [valido({ chiave: "builtin:fat", nome: "beta" }), valido({ chiave: "user:a", nome: "Alpha" })];
    expect(stato().importaTemplate(file)).toBe(2);
    expect(stato().importaTemplate([valido({ chiave: "user:a", nome: "Alpha 2" })])).toBe(1);
    const dopo = stato().templatePersonali;
    expect(dopo.map((t) => t.nome)).toEqual(["Alpha 2", "beta", "Zeta"]);
    expect(dopo[1].chiave).toMatch(/^user:/);
    stato().eliminaTemplate("user:z");
    expect(stato().templatePersonali.map((t) => t.nome)).toEqual(["Alpha 2", "beta"]);
  });

  test("the letterhead is merged field by field", () => {
    stato().impostaCartaIntestata({ azienda: "Velmora" });
    expect(stato().cartaIntestata).toEqual({ ...CARTA_PREDEFINITA, azienda: "Velmora" });
  });
});

describe("the templates file", () => {
  test("written with two-space indentation and read back", () => {
    const testo = testoFileTemplate([valido() as TemplateDocumento]);
    expect(testo.startsWith('{\n  "formato": "orvanta.document-templates",\n  "versione": 1,')).toBe(true);
    expect(elementiFileTemplate(testo)).toEqual([valido()]);
  });

  test("a byte-order mark, CRLF line ends and version 2 read like the rest", () => {
    const testo = `\uFEFF${JSON.stringify({ formato: "orvanta.document-templates", versione: 2, template: [valido()] }, null, 2).replace(/\n/g, "\r\n")}`;
    expect(elementiFileTemplate(testo)).toHaveLength(1);
  });

  test.each([
    ["another format", '{"formato":"x","template":[]}'],
    ["no template list", '{"formato":"orvanta.document-templates","template":{}}'],
    ["an array", "[]"],
    ["null", "null"],
  ])("%s is not an Orvanta template file", (_caso, testo) => {
    expect(() => elementiFileTemplate(testo)).toThrow("not an Orvanta template file");
  });
});
