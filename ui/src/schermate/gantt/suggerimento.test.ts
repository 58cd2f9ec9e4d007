import { describe, expect, test } from "vitest";
import { riga } from "../../prove/righeGantt";
import { righeSuggerimento } from "./suggerimento";

const task = riga("2", { inizio: "2025-01-01", fine: "2025-01-11", durataGiorni: 7.5, pct: 12.345, inizioBaseline: "2025-01-02", fineBaseline: "2025-01-09" });

describe("a bar's tooltip lines", () => {
  test("planned, baseline, duration, planned against actual at the status date, SPI", () => {
    expect(righeSuggerimento(task, "2025-01-06", 0.8765)).toEqual([
      "Planned: 2025-01-01 → 2025-01-11",
      "Baseline: 2025-01-02 → 2025-01-09",
      "Duration: 7,5 d",
      "% planned vs actual: 50,00 / 12,35",
      "SPI: 0,88",
    ]);
  });

  test.each([
    ["no status date", "—", undefined, "% planned vs actual: — / 12,35", false],
    ["a status point without this task", "2025-01-06", undefined, "% planned vs actual: 50,00 / 12,35", false],
    ["an SPI that is undefined", "2025-01-06", null, "% planned vs actual: 50,00 / 12,35", true],
  ])("%s", (_caso, stato, spi, pianificato, conSpi) => {
    const righe = righeSuggerimento(task, stato, spi);
    expect(righe[3]).toBe(pianificato);
    expect(righe.includes("SPI: —")).toBe(conSpi);
    expect(righe).toHaveLength(conSpi ? 5 : 4);
  });

  test("missing dates and duration show dashes; one baseline date alone shows no baseline line", () => {
    expect(righeSuggerimento(riga("1", { inizio: "2025-01-01", inizioBaseline: "2025-01-01" }), "2025-01-06", undefined)).toEqual([
      "Planned: 2025-01-01 → —",
      "Duration: — d",
      "% planned vs actual: — / 0,00",
    ]);
  });
});
