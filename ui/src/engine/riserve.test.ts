import { describe, expect, it } from "vitest";
import { bufferHealth, checkContingency, checkManagementReserve, remainingBuffer } from "./index";

describe("bufferHealth", () => {
  it.each([
    [25, 50, 0.5, "verde"],
    [25, 10, 2.5, "rosso"],
    [50, 50, 1, "verde"],
    [75, 50, 1.5, "giallo"],
    [76, 50, 1.52, "rosso"],
    [0, 5, 0, "verde"],
  ])("consumed %i %% against completed %i %%: ratio %s, %s", (consumato, completato, ratio, light) => {
    expect(bufferHealth(consumato, completato)).toEqual({ ratio, light, warnings: [] });
  });

  it.each([0, -3])("cannot judge with %i %% completed", (completato) => {
    expect(bufferHealth(25, completato)).toEqual({
      ratio: null,
      light: "nd",
      warnings: [
        { code: "BUFFER_NO_PROGRESS", message: "Lavoro completato zero: indice di salute non calcolabile", ref: "§3.7" },
      ],
    });
  });

  it("takes other thresholds when given", () => {
    expect(bufferHealth(30, 20, { yellow: 2, red: 3 }).light).toBe("verde");
  });

  it("leaves buffer minus used", () => {
    expect(remainingBuffer(20, 5)).toBe(15);
    expect(remainingBuffer(2, 5)).toBe(-3);
  });
});

describe("checkContingency", () => {
  it.each([
    [4998.5, ["RES_CONT_MISMATCH:Contingency a budget 5000.00 € diversa dalla somma stanziata 4998.50 €"]],
    [4999, []],
    [5001, []],
    [5001.01, ["RES_CONT_MISMATCH:Contingency a budget 5000.00 € diversa dalla somma stanziata 5001.01 €"]],
  ])("compares the 5,000 budgeted with %s allocated", (stanziato, avvisi) => {
    const r = checkContingency(
      [
        { allocated: stanziato - 1000, used: 0, usageDate: null },
        { allocated: 1000, used: 0, usageDate: null },
      ],
      (100000 * 5) / 100,
    );
    expect(r.warnings.map((w) => `${w.code}:${w.message}`)).toEqual(avvisi);
    expect(r.warnings.every((w) => w.ref === "§3.7")).toBe(true);
  });

  it("adds up use and allocation over the risks", () => {
    const r = checkContingency(
      [
        { allocated: 300, used: 120, usageDate: "2024-04-01" },
        { allocated: 200, used: 30, usageDate: null },
      ],
      500,
    );
    expect(r).toEqual({ used: 150, residual: 350, allocatedTotal: 500, warnings: [] });
  });

  it.each([
    ["no risk carries a usage date", [null, null], ["RES_CONT_NO_RISK"]],
    ["another risk carries one", [null, "2024-04-01"], []],
  ])("warns of contingency used when %s", (_nome, date, codici) => {
    const r = checkContingency(
      [
        { allocated: 100, used: 40, usageDate: date[0] },
        { allocated: 100, used: 0, usageDate: date[1] },
      ],
      200,
    );
    expect(r.warnings.map((w) => w.code)).toEqual(codici);
  });

  it("puts both warnings in order and stays silent with nothing at all", () => {
    const r = checkContingency([{ allocated: 10, used: 5, usageDate: null }], 500);
    expect(r.warnings.map((w) => w.code)).toEqual(["RES_CONT_NO_RISK", "RES_CONT_MISMATCH"]);
    expect(checkContingency([], 0)).toEqual({ used: 0, residual: 0, allocatedTotal: 0, warnings: [] });
  });
});

describe("checkManagementReserve", () => {
  it.each([
    [300, false, ["RES_MR_UNAPPROVED"]],
    [300, true, []],
    [0, false, []],
  ])("with %i consumed, approved %s", (consumato, approvato, codici) => {
    const r = checkManagementReserve(1000, consumato, approvato);
    expect(r.consumed).toBe(consumato);
    expect(r.residual).toBe(1000 - consumato);
    expect(r.warnings.map((w) => w.code)).toEqual(codici);
  });
});
