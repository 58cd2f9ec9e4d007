import { describe, expect, it } from "vitest";
import { aggregaWbs, costruisciVista, type DatiMonitoraggio, filtraPerimetro, nelPerimetro } from "./index";

describe("nelPerimetro", () => {
  it.each([
    ["1.2", true],
    ["1.2.3", true],
    ["1.2.3.4", true],
    ["1.20", false],
    ["1", false],
    ["1.", false],
    ["2.1.2", false],
    [null, false],
  ])("scope 1.2 holds %s: %s", (codice, atteso) => {
    expect(nelPerimetro(codice, "1.2")).toBe(atteso);
  });
});

function task(uid: string, wbs: string | null) {
  return { uid, wbs, filone: null, riepilogo: false, inizio: null, fine: null, costoBaseline: 1 };
}

const dati: DatiMonitoraggio = {
  wbs: [
    { codice: "1", budget: 100 },
    { codice: "1.2", budget: 200 },
    { codice: "1.2.3", budget: 300 },
    { codice: "1.20", budget: 400 },
  ],
  task: [task("1", "1"), task("2", "1.2"), task("3", "1.2.3"), task("4", "1.20"), task("5", null)],
  snapshot: [{ data: "2024-01-01", etichetta: null, sorgente: "manuale", righe: [{ uid: "1", pct: 1, ac: 1 }] }],
  checkpoint: [{ data: "2024-01-01", nota: null, pctPianificato: 0.1, pctReale: 0.1, ac: 5 }],
};

describe("filtraPerimetro", () => {
  it("returns the dataset unchanged without a scope code", () => {
    expect(filtraPerimetro(dati, null)).toBe(dati);
  });

  it("keeps the scope's nodes and tasks and every snapshot and checkpoint", () => {
    const filtrati = filtraPerimetro(dati, "1.2");
    expect(filtrati.wbs.map((n) => n.codice)).toEqual(["1.2", "1.2.3"]);
    expect(filtrati.task.map((t) => t.uid)).toEqual(["2", "3"]);
    expect(filtrati.snapshot).toBe(dati.snapshot);
    expect(filtrati.checkpoint).toBe(dati.checkpoint);
  });

  it("gives a series of the scope alone, ignoring rows of tasks outside it", () => {
    const vista = costruisciVista(filtraPerimetro(dati, "1.2"));
    expect(vista.bac).toBe(500);
    expect(vista.punti[0]).toMatchObject({ ev: 0, ac: 0 });
  });
});

describe("aggregaWbs", () => {
  const punto = {
    perWbsMisure: {
      "1": { bac: 1, pv: 1, ev: 1, ac: 1 },
      "1.2": { bac: 10, pv: 10, ev: 10, ac: 10 },
      "1.2.3": { bac: 100, pv: 80, ev: 60, ac: 50 },
      "1.20": { bac: 1000, pv: 1000, ev: 1000, ac: 1000 },
    },
  };

  it("sums each code's whole subtree and measures it with the fixed thresholds", () => {
    const r = aggregaWbs(punto, ["1.2", "1", "1.2.3", "9"]);
    expect(Object.keys(r)).toEqual(["1", "9", "1.2", "1.2.3"]);
    expect(r["1.2"].input).toEqual({ bac: 110, pv: 90, ev: 70, ac: 60 });
    expect(r["1"].input).toEqual({ bac: 1111, pv: 1091, ev: 1071, ac: 1061 });
    expect(r["1.2.3"].output).toMatchObject({ cpi: 1.2, spi: 0.75, cpiLight: "verde", spiLight: "rosso" });
    expect(r["9"]).toMatchObject({ input: { bac: 0, pv: 0, ev: 0, ac: 0 }, output: { cpi: null, spi: null } });
  });
});
