import { describe, expect, it } from "vitest";
import { computeEvm, costruisciVista, type DatiMonitoraggio, type EvmMeasures, nuovoDizionario } from "../../engine";
import { type ColoriGrafico, coloriDalTema } from "../../componenti/grafici/descrizione";
import {
  conPuntoMostrato,
  graficoCurvaS,
  graficoEacBac,
  graficoEarnedSchedule,
  graficoIndici,
  puntoPiuVicino,
} from "./grafici";
import { scostamentiMaggiori } from "../../regole/scostamenti";

const colori: ColoriGrafico = coloriDalTema(
  (nome) =>
    ({
      "--testo-tenue": " #666 ",
      "--bordo": "#ddd",
      "--successo": "#0a0",
      "--giallo-luce": "#aa0",
      "--pericolo": "#a00",
    })[nome] ?? "",
);

// Two snapshots over one budgeted task; the first has no cost yet, so its CPI
// is null and must leave a gap.
const dati: DatiMonitoraggio = {
  wbs: [{ codice: "1", budget: 1000 }],
  task: [
    {
      uid: "1",
      wbs: "1",
      filone: null,
      riepilogo: false,
      inizio: "2024-01-01",
      fine: "2024-01-31",
      costoBaseline: 1000,
    },
  ],
  snapshot: [
    { data: "2024-01-11", etichetta: null, sorgente: "manuale", righe: [{ uid: "1", pct: 0.2, ac: 0 }] },
    { data: "2024-01-21", etichetta: "Marzo", sorgente: "manuale", righe: [{ uid: "1", pct: 0.5, ac: 600 }] },
  ],
  checkpoint: [],
} as DatiMonitoraggio;
const vista = costruisciVista(dati);

describe("chart descriptions", () => {
  const curvaSenzaPunto = graficoCurvaS(vista.punti, vista.bac, colori);
  const curvaS = conPuntoMostrato(curvaSenzaPunto, "2024-01-21");
  const indici = graficoIndici(vista.punti, colori);
  const eac = graficoEacBac(vista.punti, vista.bac, colori);
  const es = graficoEarnedSchedule(vista.punti, [10, 20], 15, colori);

  it.each([
    ["S-curve", curvaS, "euro", [["PV", "linea", "#666", "6 4"], ["EV", "linea", "#0d9488", undefined], ["AC", "linea", "#ea580c", undefined]], { top: 64, right: 24, bottom: 40, left: 56 }],
    ["CPI / SPI trend", indici, "indice", [["CPI", "linea", "#0d9488", undefined], ["SPI", "linea", "#ea580c", undefined]], { top: 64, right: 24, bottom: 40, left: 48 }],
    ["EAC vs BAC", eac, "euro", [["EAC (base)", "barre", "#ea580c", undefined], ["EAC (optimistic)", "barre", "#0d9488", undefined]], { top: 64, right: 24, bottom: 40, left: 56 }],
    ["PV / EV with Earned Schedule", es, "euro", [["PV", "linea", "#666", "6 4"], ["EV", "linea", "#0d9488", undefined]], { top: 64, right: 24, bottom: 40, left: 56 }],
  ])("%s: values in %s, series in order with colours and dashes, margins", (_, d, unita, serie, margini) => {
    expect(d.categorie).toEqual(["2024-01-11", "2024-01-21"]);
    expect(d.unita).toBe(unita);
    expect(d.serie.map((s) => [s.nome, s.tipo, s.colore, s.tratteggio])).toEqual(serie);
    expect(d.margini).toEqual(margini);
  });

  it("marks the shown point on EV and the BAC dotted on AC", () => {
    expect(curvaS.linee).toEqual([
      { asse: "x", valore: "2024-01-21", colore: "#0d9488" },
      { asse: "y", valore: 1000, colore: "#ea580c", tratteggio: "2 3", etichetta: "BAC" },
    ]);
    expect(eac.linee).toEqual([{ asse: "y", valore: 1000, colore: "#ea580c", tratteggio: "2 3", etichetta: "BAC" }]);
  });

  it("moves the marker to another point without new chart data", () => {
    const altro = conPuntoMostrato(curvaSenzaPunto, "2024-01-11");
    expect(altro.linee[0].valore).toBe("2024-01-11");
    expect(altro.categorie).toBe(curvaS.categorie);
    expect(altro.serie).toBe(curvaS.serie);
  });

  it("draws the three light bands behind the indices and leaves a null index as a gap", () => {
    expect(indici.bande).toEqual([
      { da: 0.95, a: 10, colore: "#0a0", opacita: 0.08 },
      { da: 0.85, a: 0.95, colore: "#aa0", opacita: 0.08 },
      { da: 0, a: 0.85, colore: "#a00", opacita: 0.08 },
    ]);
    expect(indici.serie[0].valori[0]).toBeNull();
    expect(indici.serie[0].valori[1]).toBeCloseTo(500 / 600, 9);
  });

  it("marks ES dashed at the nearest point, the earlier on a tie", () => {
    expect(es.linee).toEqual([{ asse: "x", valore: "2024-01-11", colore: "#0d9488", tratteggio: "6 4", etichetta: "ES" }]);
    expect(puntoPiuVicino([10, 20, 30], 24)).toBe(1);
    expect(puntoPiuVicino([10, 20, 30], 26)).toBe(2);
    expect(puntoPiuVicino([], 5)).toBeUndefined();
  });
});

describe("scostamentiMaggiori", () => {
  const misure = (ev: number, ac: number): EvmMeasures => computeEvm({ bac: 100, pv: 50, ev, ac });

  it("ranks by absolute CV over both signs, ties in map order, at most ten", () => {
    const perWbs = nuovoDizionario<EvmMeasures>();
    perWbs["1"] = misure(10, 15); // CV -5
    perWbs["2"] = misure(30, 10); // CV +20
    perWbs["3"] = misure(10, 30); // CV -20
    perWbs["4"] = misure(10, 10); // CV 0
    for (let n = 5; n <= 12; n++) perWbs[`${n}`] = misure(10, 10 + n);
    const codici = scostamentiMaggiori(perWbs).map((s) => s.codice);
    expect(codici).toEqual(["2", "3", "12", "11", "10", "9", "8", "7", "6", "1"]);
  });

  it("ranks nodes without budget by their actual cost", () => {
    const perWbs = nuovoDizionario<EvmMeasures>();
    perWbs["A"] = computeEvm({ bac: 0, pv: 0, ev: 0, ac: 5 });
    perWbs["B"] = computeEvm({ bac: 0, pv: 0, ev: 0, ac: 50 });
    expect(scostamentiMaggiori(perWbs).map((s) => [s.codice, s.misure.cv])).toEqual([["B", -50], ["A", -5]]);
  });
});
