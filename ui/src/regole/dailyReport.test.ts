import { describe, expect, test } from "vitest";
import { avvisoAggancio, etichettaTipo, testoFacoltativo, valoreDaInviare } from "./dailyReport";

describe("daily report values", () => {
  test.each([
    ["boolean", "1", "1"],
    ["boolean", "0", "0"],
    ["boolean", "", "0"],
    ["number", "1,5", "1.5"],
    ["number", "1.000,5", "1000.5"],
    ["number", "1.250.000", "1250000"],
    ["number", " 12 ", "12"],
    ["number", "007", "7"],
    ["number", "-0", "0"],
    ["number", "-3,25", "-3.25"],
    ["number", "  ", null],
    ["text", "  gru ferma ", "  gru ferma "],
    ["text", "\n\t", null],
    ["markdown", "**getto**\n", "**getto**\n"],
  ])("%s field, typed %j: sends %j", (tipo, testo, inviato) => {
    expect(valoreDaInviare({ tipo, nome: "Campo" }, testo)).toEqual({ ok: true, valore: inviato });
  });

  test.each(["1e3", "1 000", "1.000.5", "12a", "Infinity"])("a number field refuses %j, naming the field", (testo) => {
    expect(valoreDaInviare({ tipo: "number", nome: "Gru" }, testo)).toEqual({
      ok: false,
      errore: "Gru: Type a number like 1.250,50 or 1250.50.",
    });
  });

  test("a note of blanks is sent as none, any other exactly as typed", () => {
    expect([testoFacoltativo(" \n "), testoFacoltativo(" a ")]).toEqual([null, " a "]);
  });

  test.each([
    [0, "No unlinked progress entry found for this date"],
    [1, "Attached 1 progress entry"],
    [3, "Attached 3 progress entries"],
  ])("attaching %i: %s", (n, testo) => {
    expect(avvisoAggancio(n)).toBe(testo);
  });

  test("type labels, and an unknown type as it is", () => {
    expect(["number", "text", "boolean", "markdown", "richtext"].map(etichettaTipo)).toEqual([
      "Number",
      "Text",
      "Yes/No",
      "Markdown text",
      "richtext",
    ]);
  });
});
