import { describe, expect, test } from "vitest";
import { attivitaDiProva, parametriDiProva } from "../prove/attivitaDiProva";
import { costruisciCacheExport, type DatiWorkbook } from "./index";


// Direct cost 1,000 per default activity (PERT 5 days × 8 h × 25 €/h),
// overhead 10 %, contingency 5 %: BAC 1,155 with contingency, 1,100 without.
function dati(campi: Partial<DatiWorkbook> = {}, baseEv: string | null = "bac_senza_contingency"): DatiWorkbook {
  return {
    meta: null,
    parametri: parametriDiProva({ baseEv }),
    attivita: [attivitaDiProva()],
    checkpoint: [{ date: "2024-02-01", note: null, pctPlanned: 0.5, pctActual: 0.4, ac: 500 }],
    rischi: [{ descrizione: "R", probabilita: 20, impatto: 100, contingenza: 55, dataUtilizzo: null, importoUtilizzato: 10 }],
    cache: { totali: {}, checkpoint: [] },
    avvisi: [],
    ...campi,
  };
}

const zeri = { pert: 0, sigma: 0, effortOre: 0, costoPersone: 0, diretto: 0, indiretto: 0, attivita: 0, durata: 0, pesoPct: 0 };

describe("costruisciCacheExport", () => {
  test.each([
    {
      caso: "no activity: empty even with checkpoints and risks",
      dati: dati({ attivita: [] }),
      atteso: { righe: [], sintesi: {}, checkpoint: [], buffer: {} },
    },
    {
      caso: "one activity: rows, totals, checkpoint and buffer from the engine",
      dati: dati(),
      atteso: {
        righe: [{ pert: 5, sigma: 0, effortOre: 40, costoPersone: 1000, diretto: 1000, indiretto: 100, attivita: 1100, durata: 5, pesoPct: 1 }],
        sintesi: {
          effort: 5,
          sigmaProject: 0,
          diretto: 1000,
          indiretto: 100,
          subtotale: 1100,
          contingency: 55,
          bac: 1155,
          bacMisura: 1100,
          riserva: 115.5,
          budget: 1270.5,
        },
        checkpoint: [{ pv: 550, ev: 440, cv: -60, sv: -110, cpi: 0.88, spi: 0.8, eacOtt: 1160 }],
        buffer: { stanziata: 55, usata: 10 },
      },
    },
    {
      caso: "EV base with contingency: checkpoints measured against the BAC with contingency",
      dati: dati({}, "bac_con_contingency"),
      atteso: { checkpoint: [{ pv: 577.5, ev: 462 }] },
    },
    {
      caso: "EV base read case-blind, absent meaning with contingency",
      dati: dati({ checkpoint: [...dati().checkpoint, ...dati().checkpoint] }, null),
      atteso: { checkpoint: [{ pv: 577.5 }, { pv: 577.5 }] },
    },
    {
      caso: "nulls count as 0; undefined indices left out, never sent as null",
      dati: dati({
        attivita: [attivitaDiProva({ costoOrario: null, oreGiorno: null, o: null, m: null, p: null })],
        checkpoint: [{ date: "2024-02-01", note: null, pctPlanned: null, pctActual: null, ac: null }],
        rischi: [{ descrizione: "R", probabilita: null, impatto: null, contingenza: null, dataUtilizzo: null, importoUtilizzato: null }],
      }),
      atteso: {
        righe: [zeri],
        checkpoint: [{ pv: 0, ev: 0, cv: 0, sv: 0, etc: 0, eac: 0, eacOtt: 0, vac: 0 }],
        buffer: { stanziata: 0, usata: 0 },
      },
    },
    {
      caso: "a weight sum of 0 gives every row the weight 0",
      dati: dati({ attivita: [attivitaDiProva({ costoOrario: 0 }), attivitaDiProva({ id: "A2", costoOrario: 0 })] }),
      atteso: { righe: [{ pesoPct: 0 }, { pesoPct: 0 }] },
    },
    {
      caso: "values that overflow are dropped, and a dropped cost weighs 0",
      dati: dati({ attivita: [attivitaDiProva({ o: 1e308, m: 1e308, p: 1e308 }), attivitaDiProva({ id: "A2" })] }),
      atteso: { righe: [{ sigma: 0, pesoPct: 0 }, { pesoPct: 1 }], sintesi: { sigmaProject: 0 } },
    },
  ])("$caso", ({ dati: d, atteso }) => {
    const cache = costruisciCacheExport(d);
    expect(cache).toMatchObject(atteso);
    // Whatever is dropped is absent, never null: the back end refuses a null.
    expect(JSON.stringify(cache)).not.toContain("null");
  });

  test("an undefined CPI and an overflowing row leave their keys out", () => {
    const vuoti = costruisciCacheExport(dati({ checkpoint: [{ date: "2024-02-01", note: null, pctPlanned: 0.1, pctActual: 0, ac: 0 }] }));
    expect(vuoti.checkpoint[0]).not.toHaveProperty("cpi");
    const troppo = costruisciCacheExport(dati({ attivita: [attivitaDiProva({ o: 1e308, m: 1e308, p: 1e308 }), attivitaDiProva({ id: "A2" })] }));
    expect(troppo.righe[0]).toEqual({ sigma: 0, pesoPct: 0 });
    expect(troppo.sintesi).not.toHaveProperty("bac");
  });

  test("an engine refusal reaches the caller", () => {
    expect(() => costruisciCacheExport(dati({ attivita: [attivitaDiProva({ m: -1 })] }))).toThrow("M (A1) deve essere un numero finito ≥ 0");
  });
});
