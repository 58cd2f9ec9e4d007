import { describe, expect, test } from "vitest";
import type { AttivitaWorkbook, AvvisoWorkbook, DatiWorkbook } from "../engine";
import { avvisiPagina, csvAvvisi, nomeProgettoDaFile } from "./avvisiPagina";

// One activity whose direct cost is `costo` (one day, one hour); with
// contingency at 100 % the contingency equals it.
function attivita(costo: number, o = 1): AttivitaWorkbook {
  return {
    id: "A1",
    attivita: "Scavo",
    fase: null,
    risorsa: null,
    costoOrario: costo,
    o,
    m: 1,
    p: 1,
    oreGiorno: 1,
    materiali: null,
    serviziEsterni: null,
    dataInizio: null,
    filone: null,
  };
}

function dati(parte: Partial<DatiWorkbook>, contingency: number | null = null): DatiWorkbook {
  return {
    meta: null,
    parametri: {
      overhead: null,
      contingency,
      riservaGestione: null,
      sogliaVerde: null,
      sogliaGialla: null,
      inizio: null,
      fine: null,
      bufferGiorni: null,
      baseEv: null,
    },
    attivita: [attivita(1000)],
    checkpoint: [],
    rischi: [],
    cache: { totali: {}, checkpoint: [] },
    avvisi: [],
    ...parte,
  };
}

const rischio = (contingenza: number | null) => ({
  descrizione: "R",
  probabilita: null,
  impatto: null,
  contingenza,
  dataUtilizzo: null,
  importoUtilizzato: null,
});

const checkpoint = (pctPlanned: number, pctActual: number, ac: number | null) => ({
  date: "2025-03-31",
  note: null,
  pctPlanned,
  pctActual,
  ac,
});

const righe = (a: AvvisoWorkbook[]) => a.map((x) => `${x.gravita} ${x.codice} ${x.foglio}|${x.cella}| ${x.messaggio}`);

describe("avvisiPagina", () => {
  test.each<[string, DatiWorkbook, string[]]>([
    ["no estimate rows: nothing", dati({ attivita: [], rischi: [rischio(5)] }), []],
    [
      "contingency 10 000.80 against 10 000.00 allocated: within 1",
      dati({ attivita: [attivita(10000.8)], rischi: [rischio(6000), rischio(4000), rischio(null)] }, 100),
      [],
    ],
    [
      "contingency 10 001.50 against 10 000.00 allocated",
      dati({ attivita: [attivita(10001.5)], rischi: [rischio(10000)] }, 100),
      [
        "avviso XL_CONT_MISMATCH Buffer and Contingency|D14| Budgeted contingency 10001.50 € differs from the amount allocated per risk 10000.00 €",
      ],
    ],
    ["no risks: no contingency check", dati({ attivita: [attivita(10001.5)] }, 100), []],
    [
      "cached effort 120.0004 against 120: within tolerance; bac 1 000.02 against 1 000.00",
      dati({
        attivita: [{ ...attivita(1000 / 120, 120), m: 120, p: 120 }],
        cache: { totali: { effort: 120.0004, bac: 1000.02, riserva: 5, sigma: null }, checkpoint: [] },
      }),
      [
        "avviso XL_CACHE_DIFF WBS and Cost Estimate|| bac: file value 1000.0200, recalculated 1000.0000. The engine value takes precedence.",
      ],
    ],
    [
      "AC 0: CPI undefined, so not compared; SPI and EAC are",
      dati({
        checkpoint: [checkpoint(0.5, 0.25, 0)],
        cache: { totali: {}, checkpoint: [{ cpi: 7, spi: 0.5, eac: 1, pv: 1 }] },
      }),
      ["avviso XL_CACHE_DIFF EVM Monitoring|| Checkpoint 2025-03-31: eac from the file 1.0000, recalculated 750.0000"],
    ],
    [
      "a checkpoint without its cache object is not compared",
      dati({ checkpoint: [checkpoint(0.5, 0.4, 100), checkpoint(0.6, 0.5, 200)], cache: { totali: {}, checkpoint: [{}] } }),
      [],
    ],
    [
      "a negative estimate: only XL_ENGINE, whatever else differs",
      dati({
        attivita: [attivita(-5)],
        rischi: [rischio(99999)],
        cache: { totali: { bac: 1 }, checkpoint: [{ cpi: 3 }] },
        checkpoint: [checkpoint(0.5, 0.5, 10)],
      }),
      ["critico XL_ENGINE WBS and Cost Estimate|| hourlyCost (A1) deve essere un numero finito ≥ 0 (ricevuto -5)"],
    ],
  ])("%s", (_nome, d, attesi) => {
    expect(righe(avvisiPagina(d))).toEqual(attesi);
  });

  test("XL_ENGINE carries the suggestion of the estimate", () => {
    expect(avvisiPagina(dati({ attivita: [attivita(-5)] }))[0].suggerimento).toBe("Check the estimate values");
  });
});

describe("csvAvvisi", () => {
  const avviso: AvvisoWorkbook = {
    gravita: "critico",
    foglio: "Parametri",
    cella: "B15",
    codice: "XL_DATE_MISMATCH",
    messaggio: 'Inizio "2025-03-03", prima',
    suggerimento: "Allinea",
  };
  test.each<[string, AvvisoWorkbook[], string]>([
    ["no findings: the header alone", [], "\uFEFFSeverity,Sheet,Cell,Code,Message,Suggestion\n"],
    [
      "quotes doubled, every field quoted, severity as its code",
      [avviso, { ...avviso, gravita: "info", cella: "", messaggio: "a,b" }],
      "\uFEFFSeverity,Sheet,Cell,Code,Message,Suggestion\n" +
        '"critico","Parametri","B15","XL_DATE_MISMATCH","Inizio ""2025-03-03"", prima","Allinea"\n' +
        '"info","Parametri","","XL_DATE_MISMATCH","a,b","Allinea"\n',
    ],
  ])("%s", (_nome, avvisi, atteso) => {
    expect(csvAvvisi(avvisi)).toBe(atteso);
  });
});

describe("nomeProgettoDaFile", () => {
  test.each([
    ["/home/utente/Piano 2025.xlsx", "Piano 2025"],
    ["C:\\Lavori\\stima.v2.xlsm", "stima.v2"],
    ["senza-estensione", "senza-estensione"],
    ["/cartella/.xlsx", "progetto"],
    ["", "progetto"],
  ])("%s → %s", (percorso, nome) => {
    expect(nomeProgettoDaFile(percorso)).toBe(nome);
  });
});
