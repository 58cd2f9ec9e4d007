import { describe, expect, test } from "vitest";
import { avvisoAggancio, etichettaTipo, testoFacoltativo, valoreDaInviare } from "./dailyReport";

describe("daily report values", () => {
  test.each([
    ["boolean", "1", "1"],
    ["boolean", "0", "0"],
    ["boolean", "", "0"],
    ["number", "1,5", "1.5"],
    ["number", "1 000", "1 000"],
    ["number", " 12 ", " 12 "],
    ["number", "  ", null],
    ["text", "  gru ferma ", "  gru ferma "],
    ["text", "\n\t", null],
    ["markdown", "**getto**\n", "**getto**\n"],
  ])("%s field, typed %j: sends %j", (tipo, testo, inviato) => {
    expect(valoreDaInviare(tipo, testo)).toBe(inviato);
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
