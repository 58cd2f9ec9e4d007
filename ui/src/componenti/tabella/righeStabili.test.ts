import { describe, expect, test } from "vitest";
import { conservaUguali } from "./righeStabili";

describe("conservaUguali", () => {
  const a = { id: 1, nome: "Scavo", pred: ["2FS"] };
  const b = { id: 2, nome: "Getto", pred: [] as string[] };

  test("an answer equal to the rows shown, arrays included, gives back the same list", () => {
    const prima = [a, b];
    expect(conservaUguali(prima, [{ ...a, pred: ["2FS"] }, { ...b }])).toBe(prima);
  });

  test.each([
    ["a changed value", [{ ...a, nome: "Scavo nord" }, { ...b }], [false, true]],
    ["a changed array", [{ ...a, pred: ["2SS"] }, { ...b }], [false, true]],
    ["a new field", [{ ...a, extra: 1 }, { ...b }], [false, true]],
    ["a new order", [{ ...b }, { ...a }], [true, true]],
    ["a row gone", [{ ...b }], [true]],
  ])("%s: a new list, the unchanged rows kept", (_caso, nuove, tenute) => {
    const prima = [a, b];
    const dopo = conservaUguali(prima, nuove as (typeof a)[]);
    expect(dopo).not.toBe(prima);
    expect(dopo.map((r) => r === a || r === b)).toEqual(tenute);
  });
});
