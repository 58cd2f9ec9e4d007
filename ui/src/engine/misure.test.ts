import { describe, expect, it } from "vitest";
import { computeEvm, type EvmInput, sumEvmInputs, trafficLight, withDefaults } from "./index";

const soglie = withDefaults({});

describe("computeEvm", () => {
  it("computes every measure of a point with defined indices", () => {
    const m = computeEvm({ bac: 1000, pv: 500, ev: 400, ac: 500 }, soglie);
    expect(m).toEqual({
      cv: -100,
      sv: -100,
      cpi: 0.8,
      spi: 0.8,
      etc: 750,
      eac: 1250,
      eacOptimistic: 1100,
      eacLinear: 1250,
      vac: -250,
      tcpi: 1.2,
      etcFallback: false,
      cpiLight: "rosso",
      spiLight: "rosso",
      warnings: [],
    });
  });

  type Caso = [string, EvmInput, Partial<Record<string, unknown>>, string[]];
  it.each<Caso>([
    [
      "all zero",
      { bac: 1000, pv: 0, ev: 0, ac: 0 },
      { cpi: null, spi: null, etc: 1000, eac: 1000, vac: 0, tcpi: 1, eacLinear: null, etcFallback: true, cpiLight: "nd", spiLight: "nd" },
      ["EVM_CPI_UNDEFINED:CPI non definito: EV = 0", "EVM_NO_CPI:ETC stimato a ritmo di piano: CPI non definito"],
    ],
    [
      "zero AC and zero PV with EV",
      { bac: 1000, pv: 0, ev: 500, ac: 0 },
      { cpi: null, spi: null, etc: 500, eac: 500, vac: 500, cpiLight: "nd", spiLight: "nd" },
      [
        "EVM_CPI_UNDEFINED:CPI non definito: AC = 0",
        "EVM_SPI_UNDEFINED:SPI non definito: PV = 0 con EV > 0",
        "EVM_NO_CPI:ETC stimato a ritmo di piano: CPI non definito",
      ],
    ],
    [
      "zero EV with cost spent",
      { bac: 1000, pv: 200, ev: 0, ac: 300 },
      { cpi: null, spi: 0, etc: 1000, eac: 1300, spiLight: "rosso" },
      ["EVM_CPI_UNDEFINED:CPI non definito: EV = 0", "EVM_NO_CPI:ETC stimato a ritmo di piano: CPI non definito"],
    ],
    [
      "AC within the guard",
      { bac: 1000, pv: 100, ev: 100, ac: 1e-10 },
      { cpi: null, spi: 1, etc: 900 },
      ["EVM_CPI_UNDEFINED:CPI non definito: AC = 0", "EVM_NO_CPI:ETC stimato a ritmo di piano: CPI non definito"],
    ],
    ["AC equal to BAC", { bac: 1000, pv: 1000, ev: 800, ac: 1000 }, { tcpi: null, cpi: 0.8 }, []],
    ["AC above BAC", { bac: 1000, pv: 1000, ev: 800, ac: 1200 }, { tcpi: null }, []],
    [
      "EV above BAC",
      { bac: 1000, pv: 1000, ev: 1200, ac: 600 },
      { cpi: 2, spi: 1.2, etc: -100, eac: 500, vac: 500, tcpi: -0.5, cpiLight: "verde" },
      [],
    ],
  ])("guards %s", (_nome, input, atteso, avvisi) => {
    const m = computeEvm(input, soglie);
    expect(m).toMatchObject(atteso);
    expect(m.warnings.map((w) => `${w.code}:${w.message}`)).toEqual(avvisi);
    expect(m.warnings.every((w) => w.ref === (w.code === "EVM_NO_CPI" ? "§3.7" : "§3.6"))).toBe(true);
  });

  it("keeps the guard's edge: 1e-9 itself is zero", () => {
    expect(computeEvm({ bac: 10, pv: 1e-9, ev: 1e-9, ac: 1e-9 }, soglie)).toMatchObject({ cpi: null, spi: null });
    expect(computeEvm({ bac: 10, pv: 2e-9, ev: 2e-9, ac: 2e-9 }, soglie)).toMatchObject({ cpi: 1, spi: 1 });
  });

  it("colours with the thresholds it is given", () => {
    const m = computeEvm({ bac: 100, pv: 100, ev: 80, ac: 100 }, { greenThreshold: 0.8, yellowThreshold: 0.5 });
    expect([m.cpiLight, m.spiLight]).toEqual(["verde", "verde"]);
    expect(computeEvm({ bac: 100, pv: 100, ev: 80, ac: 100 }).cpiLight).toBe("rosso");
  });
});

describe("trafficLight", () => {
  it.each([
    [0.95, "verde"],
    [1.3, "verde"],
    [0.9499, "giallo"],
    [0.85, "giallo"],
    [0.8499, "rosso"],
    [0, "rosso"],
    [null, "nd"],
  ] as const)("%s is %s", (indice, luce) => {
    expect(trafficLight(indice, soglie)).toBe(luce);
  });
});

describe("sumEvmInputs", () => {
  it("adds the four amounts, all zero for an empty list", () => {
    expect(sumEvmInputs([])).toEqual({ bac: 0, pv: 0, ev: 0, ac: 0 });
    expect(
      sumEvmInputs([
        { bac: 1, pv: 2, ev: 3, ac: 4 },
        { bac: 10, pv: 20, ev: 30, ac: 40 },
      ]),
    ).toEqual({ bac: 11, pv: 22, ev: 33, ac: 44 });
  });
});
