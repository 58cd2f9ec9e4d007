import { describe, expect, it } from "vitest";
import {
  costruisciVista,
  creaProblema,
  type DatiMonitoraggio,
  type DatiRiserve,
  type IngressoQualita,
  pctCompletato,
  problemiDelMotore,
  scegliTestata,
} from "./index";

// One budgeted task in workstream "A" under WBS 1, and WBS 2 with a budget
// but no task (an allocation warning of the series). At the one point
// nothing is earned or spent, so CPI is undefined for project and programme.
const dati = (conSnapshot: boolean): DatiMonitoraggio => ({
  wbs: [
    { codice: "1", budget: 1000 },
    { codice: "2", budget: 500 },
  ],
  task: [{ uid: "1", wbs: "1", filone: "A", riepilogo: false, inizio: "2024-01-01", fine: "2024-01-31", costoBaseline: 1000 }],
  snapshot: conSnapshot ? [{ data: "2024-01-16", etichetta: null, sorgente: "manuale", righe: [{ uid: "1", pct: 0, ac: 0 }] }] : [],
  checkpoint: [],
});

const riserve: DatiRiserve = {
  contingencyPct: 0,
  mgmtReservePct: 0,
  timeBufferDays: 10,
  bacTotale: 1000,
  contingenzaAllocata: 0,
  rischi: [],
  consumi: [],
};

function ingresso(conSnapshot: boolean, altro: Partial<IngressoQualita> = {}): IngressoQualita {
  const vista = costruisciVista(dati(conSnapshot));
  const punto = scegliTestata(vista, { snapshotId: null, statusDate: null });
  return { vista, punto, risorse: [], periodiFlusso: [], filoni: [], riserve: null, pctCompletato: pctCompletato(vista, punto), ...altro };
}

const sintesi = (i: IngressoQualita) => problemiDelMotore(i).map((p) => [p.code, p.severity, p.message]);
const UNALLOCABLE = ["WBS_BUDGET_UNALLOCABLE", "avviso", expect.stringContaining("2")];
const filoneA = [{ nome: "A", tipo: "costruzione", scopeVariabile: false }];

describe("problemiDelMotore", () => {
  it.each([
    [
      "no snapshot: no point measures, no programme, buffer health at 0 % completed",
      ingresso(false, { filoni: filoneA, riserve }),
      [UNALLOCABLE, ["BUFFER_NO_PROGRESS", "info", "Lavoro completato zero: indice di salute non calcolabile"]],
    ],
    [
      "a point: its measures first, then the series",
      ingresso(true),
      [
        ["EVM_CPI_UNDEFINED", "info", "CPI non definito: EV = 0"],
        ["EVM_NO_CPI", "info", "ETC stimato a ritmo di piano: CPI non definito"],
        UNALLOCABLE,
      ],
    ],
    [
      "a point and a workstream: the programme's warnings again, prefixed",
      ingresso(true, { filoni: filoneA }),
      [
        ["EVM_CPI_UNDEFINED", "info", "CPI non definito: EV = 0"],
        ["EVM_NO_CPI", "info", "ETC stimato a ritmo di piano: CPI non definito"],
        UNALLOCABLE,
        ["EVM_CPI_UNDEFINED", "info", "Programma: CPI non definito: EV = 0"],
        ["EVM_NO_CPI", "info", "Programma: ETC stimato a ritmo di piano: CPI non definito"],
      ],
    ],
    [
      "resources: every missing rate (Q007, warning), then the unverified costs (Q013, info)",
      ingresso(false, {
        risorse: [
          { nome: "Gru", tariffa: null, costoOrarioReale: null },
          { nome: "Saldatore", tariffa: 40, costoOrarioReale: null },
          { nome: "Gru 2", tariffa: null, costoOrarioReale: 55 },
          { nome: "Capo", tariffa: 60, costoOrarioReale: 62 },
        ],
      }),
      [
        UNALLOCABLE,
        ["Q007", "avviso", "Resource Gru has no rate"],
        ["Q007", "avviso", "Resource Gru 2 has no rate"],
        ["Q013", "info", "Unverified hourly cost for Saldatore: possible underestimate"],
      ],
    ],
    [
      "flow: periods with a missing metric are skipped, then at most one warning",
      ingresso(false, {
        periodiFlusso: [
          { throughput: 10, cycleTimeGiorni: 4 },
          { throughput: null, cycleTimeGiorni: 9 },
          { throughput: 10, cycleTimeGiorni: 6 },
        ],
      }),
      [UNALLOCABLE, ["FLOW_WIP_EXCESS", "avviso", "Cycle Time in crescita con throughput stabile ⇒ WIP eccessivo"]],
    ],
    [
      "reserves: contingency, management reserve, then buffer health",
      ingresso(true, {
        riserve: {
          ...riserve,
          contingencyPct: 10,
          mgmtReservePct: 5,
          rischi: [{ id: 1, descrizione: "r", probabilitaPct: 50, impatto: 100, contingenza: 40, utilizzato: 30, dataUtilizzo: null, stato: "aperto" }],
          consumi: [{ id: 1, tipo: "management_reserve", importo: 20, data: "2024-01-10", nota: null, approvato: false }],
        },
      }),
      [
        ["EVM_CPI_UNDEFINED", "info", "CPI non definito: EV = 0"],
        ["EVM_NO_CPI", "info", "ETC stimato a ritmo di piano: CPI non definito"],
        UNALLOCABLE,
        ["RES_CONT_NO_RISK", "critico", "Contingency utilizzata senza rischi con data di utilizzo"],
        ["RES_CONT_MISMATCH", "avviso", "Contingency a budget 100.00 € diversa dalla somma stanziata 40.00 €"],
        ["RES_MR_UNAPPROVED", "critico", "Management reserve usata senza approvazione registrata"],
        ["BUFFER_NO_PROGRESS", "info", "Lavoro completato zero: indice di salute non calcolabile"],
      ],
    ],
  ])("%s", (_, i, attesi) => {
    expect(sintesi(i)).toEqual(attesi);
  });

  it("without a snapshot the completed percentage is 0", () => {
    const i = ingresso(false);
    expect(i.punto).toBeUndefined();
    expect(i.pctCompletato).toBe(0);
  });

  it("no issue carries a task, a WBS node or a scope", () => {
    const tutti = problemiDelMotore(ingresso(true, { filoni: filoneA, riserve, risorse: [{ nome: "X", tariffa: null, costoOrarioReale: null }] }));
    expect(tutti.every((p) => p.taskUid === null && p.wbsCodice === null && p.scopeId === null)).toBe(true);
  });
});

describe("creaProblema", () => {
  it.each([
    ["a known code takes the rule", ["GATE_NO_BUFFER", "m"], ["critico", "date", "Rinegozia il gate o aumenta il buffer tra i filoni."]],
    ["a given severity wins over the rule", ["Q013", "m", "critico"], ["critico", "costi", "Verifica il costo orario reale per questa risorsa."]],
    ["a rule without suggestion", ["PV_NOT_MONOTONIC", "m"], ["avviso", "baseline", null]],
    ["an unknown code", ["NUOVO", "m"], ["avviso", "costi", null]],
    ["a key of every object is not a rule", ["constructor", "m"], ["avviso", "costi", null]],
  ] as const)("%s", (_, argomenti, [severity, category, suggestion]) => {
    const [code, message, gravita] = argomenti as readonly [string, string, string?];
    expect(creaProblema(code, message, gravita)).toEqual({
      code,
      severity,
      category,
      taskUid: null,
      wbsCodice: null,
      scopeId: null,
      message,
      suggestion,
    });
  });

  it("keeps a task UID and a WBS code when given", () => {
    expect(creaProblema("WBS_NO_BUDGET", "m", undefined, "12", "1.2")).toMatchObject({ taskUid: "12", wbsCodice: "1.2" });
  });
});
