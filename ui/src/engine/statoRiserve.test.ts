import { describe, expect, it } from "vitest";
import {
  bufferTempoResiduo,
  bufferTempoUsato,
  type ConsumoRiserva,
  costruisciVista,
  type DatiRiserve,
  pctCompletato,
  type Rischio,
  saluteBuffer,
  scegliTestata,
  statoContingency,
  statoRiservaGestione,
} from "./index";

function rischio(campi: Partial<Rischio>): Rischio {
  return {
    id: 1,
    descrizione: "r",
    probabilitaPct: null,
    impatto: null,
    contingenza: null,
    utilizzato: null,
    dataUtilizzo: null,
    stato: "aperto",
    ...campi,
  };
}

function consumo(tipo: string, importo: number, approvato = false): ConsumoRiserva {
  return { id: 1, tipo, importo, data: "2024-04-01", nota: null, approvato };
}

function riserve(campi: Partial<DatiRiserve>): DatiRiserve {
  return {
    contingencyPct: 5,
    mgmtReservePct: 10,
    timeBufferDays: 20,
    bacTotale: 100000,
    contingenzaAllocata: 0,
    rischi: [],
    consumi: [],
    ...campi,
  };
}

describe("reserve adapters", () => {
  it("budgets the contingency from the BAC and whole percents, missing amounts as 0", () => {
    const stato = statoContingency(
      riserve({
        rischi: [
          rischio({ contingenza: 4000, utilizzato: 500, dataUtilizzo: "2024-03-01" }),
          rischio({ contingenza: 998.5 }),
          rischio({}),
        ],
      }),
    );
    expect(stato).toMatchObject({ used: 500, allocatedTotal: 4998.5, residual: 4498.5 });
    expect(stato.warnings.map((w) => w.message)).toEqual([
      "Contingency a budget 5000.00 € diversa dalla somma stanziata 4998.50 €",
    ]);
  });

  it("takes a missing BAC as 0", () => {
    expect(statoContingency(riserve({ bacTotale: null })).warnings).toEqual([]);
    expect(statoRiservaGestione(riserve({ bacTotale: null })).residual).toBe(0);
  });

  it.each([
    ["one unapproved usage among approved ones", [true, false, true], 3000, ["RES_MR_UNAPPROVED"]],
    ["approved usages", [true, true], 2000, []],
    ["no usage", [], 0, []],
  ])("checks the management reserve with %s", (_nome, approvazioni, consumato, codici) => {
    const stato = statoRiservaGestione(
      riserve({
        consumi: [
          ...approvazioni.map((a) => consumo("management_reserve", 1000, a)),
          consumo("contingency", 777, false),
          consumo("buffer_tempo", 3, false),
        ],
      }),
    );
    expect(stato.consumed).toBe(consumato);
    expect(stato.residual).toBe(10000 - consumato);
    expect(stato.warnings.map((w) => w.code)).toEqual(codici);
  });

  it("counts the time buffer in days", () => {
    const r = riserve({ consumi: [consumo("buffer_tempo", 2), consumo("management_reserve", 50), consumo("buffer_tempo", 3)] });
    expect(bufferTempoUsato(r)).toBe(5);
    expect(bufferTempoResiduo(r)).toBe(15);
  });

  it.each([
    [20, 50, { ratio: 0.5, light: "verde" }],
    [20, 10, { ratio: 2.5, light: "rosso" }],
    [20, 0, { ratio: null, light: "nd" }],
    [0, 30, { ratio: 0, light: "verde" }],
  ])("judges 5 days used of a %i-day buffer at %i %% completed", (giorni, completato, atteso) => {
    const r = riserve({ timeBufferDays: giorni, consumi: [consumo("buffer_tempo", 5)] });
    expect(saluteBuffer(r, completato)).toMatchObject(atteso);
  });
});

describe("pctCompletato", () => {
  const vista = costruisciVista({
    wbs: [{ codice: "1", budget: 800 }],
    task: [{ uid: "1", wbs: "1", filone: null, riepilogo: false, inizio: null, fine: null, costoBaseline: 0 }],
    snapshot: [
      { data: "2024-01-01", etichetta: null, sorgente: "manuale", righe: [{ uid: "1", pct: 0.25, ac: 0 }] },
      { data: "2024-02-01", etichetta: null, sorgente: "manuale", righe: [{ uid: "1", pct: 0.5, ac: 0 }] },
    ],
    checkpoint: [],
  });

  it("is the shown point's EV over the view's BAC, in percent", () => {
    expect(pctCompletato(vista, scegliTestata(vista, { snapshotId: null, statusDate: null }))).toBe(50);
    expect(pctCompletato(vista, scegliTestata(vista, { snapshotId: 1, statusDate: "2024-01-01" }))).toBe(25);
  });

  it("is 0 without a point or without a BAC above 0", () => {
    expect(pctCompletato(vista, undefined)).toBe(0);
    expect(pctCompletato({ bac: 0 }, { ev: 100 })).toBe(0);
  });
});
