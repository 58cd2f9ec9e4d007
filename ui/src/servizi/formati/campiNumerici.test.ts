import { describe, expect, test } from "vitest";
import { leggiCampiNumerici, leggiCampoNumerico } from "./campiNumerici";

const importo = { etichetta: "Amount (€)", seVuoto: 0, minimo: 0, passo: "0.01" };
const delta = { etichetta: "Δ duration (days)", seVuoto: null, passo: "0.5" };

describe("leggiCampoNumerico: sent as typed, the empty field's meaning, or refused by name", () => {
  test.each([
    ["", importo, { ok: true, valore: 0 }],
    ["   ", delta, { ok: true, valore: null }],
    ["1200,5", importo, { ok: true, valore: 1200.5 }],
    ["1.155,55", importo, { ok: true, valore: 1155.55 }],
    ["0.07", importo, { ok: true, valore: 0.07 }],
    ["-2,5", delta, { ok: true, valore: -2.5 }],
    ["0,005", importo, { ok: false, errore: "Amount (€): use steps of 0.01." }],
    ["-1", importo, { ok: false, errore: "Amount (€): use 0 or more." }],
    ["2,25", delta, { ok: false, errore: "Δ duration (days): use steps of 0.5." }],
    ["12 €", importo, { ok: false, errore: "Amount (€): Type a number like 1.250,50 or 1250.50." }],
  ])("%j", (testo, regola, atteso) => {
    expect(leggiCampoNumerico(testo, regola)).toEqual(atteso);
  });

  test("a form's fields are read in order and the first refusal stops them", () => {
    expect(leggiCampiNumerici({ a: { testo: "1", regola: importo }, b: { testo: "", regola: delta } })).toEqual({
      ok: true,
      valori: { a: 1, b: null },
    });
    expect(leggiCampiNumerici({ a: { testo: "x", regola: importo }, b: { testo: "0,1", regola: delta } })).toEqual({
      ok: false,
      errore: "Amount (€): Type a number like 1.250,50 or 1250.50.",
    });
  });
});
