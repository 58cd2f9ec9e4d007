// @vitest-environment jsdom
import { describe, expect, it } from "vitest";
import type { DatiMonitoraggio, DatiRiserve } from "../../engine";
import { hashReport } from "..";
import type { Problema, RigaStoricoProgetto } from "../../servizi/trasporto/risultati";
import { costruisciReport, corpoReport } from "./costruisciReport";
import { costruisciDatiReport, type ContestoReport, type ListeReport } from "./datiReport";
import { SEZIONI_PREDEFINITE, sezioniReport, type FlagSezioni } from "./sezioniReport";
import { problemaDiProva } from "../../prove/problemaDiProva";

const OSTILE = `</td><script>alert(1)</script><img src=x onerror="alert(2)">"'&`;

// Twelve WBS nodes of one task each; node n spent n × 10 more than it
// earned, so the top deviations run from node 12 down.
function monitoraggio(nodi: string[], conSnapshot = true): DatiMonitoraggio {
  return {
    wbs: nodi.map((codice) => ({ codice, budget: 1000 })),
    task: nodi.map((codice) => ({
      uid: `T${codice}`,
      wbs: codice,
      filone: "Civile",
      riepilogo: false,
      inizio: "2024-01-01",
      fine: "2024-01-31",
      costoBaseline: 1000,
    })),
    snapshot: conSnapshot
      ? [
          { data: "2024-01-10", etichetta: null, sorgente: "manuale", righe: nodi.map((c) => ({ uid: `T${c}`, pct: 0.1, ac: 100 })) },
          {
            data: "2024-01-16",
            etichetta: null,
            sorgente: "manuale",
            righe: nodi.map((c, i) => ({ uid: `T${c}`, pct: 0.5, ac: 500 + (i + 1) * 10 })),
          },
        ]
      : [],
    checkpoint: [],
  };
}
const DODICI = Array.from({ length: 12 }, (_, i) => String(i + 1));

const riserve: DatiRiserve = {
  contingencyPct: 10,
  mgmtReservePct: 5,
  timeBufferDays: 10,
  bacTotale: 12000,
  contingenzaAllocata: 1200,
  rischi: [],
  consumi: [{ id: 1, tipo: "buffer_tempo", importo: 2.5, data: "2024-01-12", nota: null, approvato: true }],
};

const problema = (id: number, severity: string, state: string, altri: Partial<Problema> = {}): Problema =>
  problemaDiProva(id, { severity, state, ...altri });

const voceStorico = (altri: Partial<RigaStoricoProgetto> = {}): RigaStoricoProgetto => ({
  id: 1,
  taskUid: "T1",
  taskNome: "Scavo",
  statusDate: "2024-01-16",
  registratoIl: "2024-01-17T08:00:00Z",
  stato: "approvato",
  pct: 28.499999999999996,
  inizioEffettivo: "2024-01-02",
  fineEffettiva: null,
  ac: 510,
  ore: null,
  notaAutore: null,
  notaRifiuto: null,
  allegati: [],
  ...altri,
});

function liste(altro: Partial<ListeReport> = {}): ListeReport {
  return {
    monitoraggio: monitoraggio(DODICI),
    riserve,
    filoni: [{ id: 1, nome: "Civile", tipo: "costruzione", metodoMisura: "ev", plannedUnitValue: null, scopeVariabile: false }],
    problemi: [],
    snapshot: [{ id: 2, statusDate: "2024-01-16", label: null, source: "manuale", state: "provvisorio", finalOverrideBy: null, finalOverrideReason: null }],
    storico: [voceStorico()],
    perimetri: [],
    ...altro,
  };
}
const contesto: ContestoReport = {
  nomeProgetto: "Ponte",
  snapshotId: null,
  statusDate: "2024-01-16",
  statusDateState: "bozza",
  scopeId: null,
  perimetro: "Whole project",
  baseline: "Startup",
};
const dati = (l: Partial<ListeReport> = {}, c: Partial<ContestoReport> = {}) => costruisciDatiReport(liste(l), { ...contesto, ...c }, "2.3.0");
const NESSUNA = Object.fromEntries(Object.keys(SEZIONI_PREDEFINITE).map((k) => [k, false])) as FlagSezioni;
const solo = (chiave: keyof FlagSezioni): FlagSezioni => ({ ...NESSUNA, [chiave]: true });
const html = (testo: string) => new DOMParser().parseFromString(testo, "text/html");
const tutti = (radice: ParentNode, selettore: string) => [...radice.querySelectorAll(selettore)];
const testi = (radice: ParentNode, selettore: string) => tutti(radice, selettore).map((e) => e.textContent);
const celle = (radice: ParentNode) =>
  tutti(radice, "tbody tr")
    .filter((r) => !r.closest(".contenuto-ricco"))
    .map((r) => [...r.children].map((c) => (c.textContent ?? "").replace(/\u00a0/g, " ")));
const colonna = (doc: Document, titolo: string, n = 0) =>
  celle(tutti(doc, "section").find((s) => s.querySelector("h2")?.textContent === titolo)!).map((r) => r[n]);

describe("sezioniReport", () => {
  it("every section in document order", async () => {
    const doc = html(await sezioniReport(dati({ problemi: [problema(1, "critico", "aperta")] }), SEZIONI_PREDEFINITE));
    expect(testi(doc, "h2")).toEqual([
      "Executive summary",
      "S-curve",
      "CPI / SPI trend",
      "Top deviations by WBS",
      "WBS",
      "Workstreams and program",
      "Progress history",
      "Reserves and buffers",
      "Data quality",
      "KPI glossary",
    ]);
    expect(testi(doc, ".kpi-card .kpi-sigla")).toEqual(
      ["BAC", "PV", "EV", "AC", "CV", "SV", "CPI", "SPI", "ETC", "EAC", "VAC", "TCPI"],
    );
    expect(doc.querySelectorAll(".grafico svg")).toHaveLength(2);
  });

  it("a switch writes only the section switched on: the others of the same dataset are kept as written", async () => {
    const d = dati();
    const senzaGlossario = { ...SEZIONI_PREDEFINITE, glossario: false };
    const primo = await sezioniReport(d, senzaGlossario);
    // The dataset's series read again would mean its charts were drawn again.
    let letture = 0;
    const vista = d.vista;
    Object.defineProperty(d, "vista", { get: () => (letture++, vista) });
    const tutto = await sezioniReport(d, SEZIONI_PREDEFINITE);
    expect(letture).toBe(0);
    expect(tutto.startsWith(primo.slice(0, primo.lastIndexOf("\n")))).toBe(true);
    expect(await sezioniReport(d, senzaGlossario)).toBe(primo);
  });

  it("every section off: nine line feeds, and the hash of those nine characters", async () => {
    const { corpo, hash } = await corpoReport(dati(), NESSUNA);
    expect(corpo).toBe("\n".repeat(9));
    expect(hash).toBe(await hashReport("\n\n\n\n\n\n\n\n\n"));
  });

  it("twelve nodes: ten top deviations by size, twelve WBS rows in code order", async () => {
    const d = dati();
    const doc = html([await sezioniReport(d, solo("topScostamenti")), await sezioniReport(d, solo("wbs"))].join(""));
    expect(colonna(doc, "Top deviations by WBS")).toEqual(["12", "11", "10", "9", "8", "7", "6", "5", "4", "3"]);
    expect(colonna(doc, "WBS")).toEqual(["1", "10", "11", "12", "2", "3", "4", "5", "6", "7", "8", "9"]);
  });

  it("data quality: open warnings and criticals, every accepted issue with its reason; not open info nor resolved", async () => {
    const problemi = [
      problema(1, "info", "aperta"),
      problema(2, "info", "accettata", { acceptedReason: "noto" }),
      problema(3, "avviso", "aperta", { wbsCodice: "1.2" }),
      problema(4, "critico", "risolta"),
      problema(5, "critico", "aperta", { taskUid: "7" }),
    ];
    const doc = html(await sezioniReport(dati({ problemi }), solo("anomalie")));
    expect(celle(doc)).toEqual([
      ["info", "C2", "—", "Messaggio 2", "accettata — noto"],
      ["avviso", "C3", "1.2", "Messaggio 3", "aperta"],
      ["critico", "C5", "7", "Messaggio 5", "aperta"],
    ]);
    const nessuna = await sezioniReport(dati({ problemi: [problema(1, "info", "aperta")] }), solo("anomalie"));
    expect(html(nessuna).body.textContent?.trim()).toBe("Data qualityNo open critical issue or warning.");
  });

  it("progress history: the rounded percentage, states, dates, the note as safe Markdown and the rejection", async () => {
    const storico = [
      voceStorico({ notaAutore: "| a | b |\n|---|---|\n| 1 | 2 |\n\n[x](javascript:alert(1)) <b>grassetto</b>", allegati: ["foto.jpg", "a.pdf"] }),
      voceStorico({ id: 2, stato: "respinto", pct: 57.49999999999999, inizioEffettivo: null, notaRifiuto: "manca la foto" }),
      voceStorico({ id: 3, stato: "strano", pct: 0 }),
    ];
    const doc = html(await sezioniReport(dati({ storico }), solo("storicoAvanzamento")));
    const righe = celle(doc);
    expect(righe[0].slice(0, 7)).toEqual(["T1 — Scavo", "16/01/2024", "17/01/2024", "approved", "29", "02/01/2024 → —", "510 €"]);
    expect(righe[0][8]).toBe("foto.jpg, a.pdf");
    expect(righe[1].slice(3, 6)).toEqual(["rejected", "58", "—"]);
    expect(righe[1][7]).toBe("Rejected: manca la foto");
    expect(righe[2].slice(3, 5)).toEqual(["strano", "0"]);
    expect(righe[2][7]).toBe("—");
    const nota = doc.querySelector(".contenuto-ricco")!;
    expect(nota.querySelectorAll("table td")).toHaveLength(2);
    expect(nota.querySelector("a")!.hasAttribute("href")).toBe(false);
    expect(nota.querySelector("b")).toBeNull();
    expect(nota.textContent).toContain("<b>grassetto</b>");
    expect(html(await sezioniReport(dati({ storico: [] }), solo("storicoAvanzamento"))).body.textContent?.trim()).toBe(
      "Progress historyNo progress recorded yet.",
    );
  });

  it("reserves: the adapters' figures, the buffer health coloured, and the checks' warnings", async () => {
    const doc = html(await sezioniReport(dati(), solo("riserve")));
    expect(colonna(doc, "Reserves and buffers", 1)).toEqual([
      "0 € / 0 € / 0 €",
      "0 € / 600 €",
      "2,5 / 7,5",
      "0,50",
    ]);
    expect(testi(doc, "p.avviso")).toEqual([
      "Contingency a budget 1200.00 € diversa dalla somma stanziata 0.00 €",
    ]);
  });

  it("a project without snapshots: no summary, charts, deviations, WBS nor programme", async () => {
    const d = dati({ monitoraggio: monitoraggio(DODICI, false), snapshot: [] }, { statusDate: "—", statusDateState: "bozza" });
    expect(d.testata).toBeUndefined();
    expect(d.copertura).toBe(0);
    expect(d.statusDateState).toBe("bozza");
    const corpo = await sezioniReport(d, { ...SEZIONI_PREDEFINITE, storicoAvanzamento: false, riserve: false, anomalie: false, glossario: false });
    expect(corpo).toBe("\n".repeat(9));
  });

  it("a scope narrows the series sections, not the programme or the completed share", async () => {
    const intero = dati();
    const scelto = dati({ perimetri: [{ id: 5, nome: "Uno", codiceWbs: "1", proprietarioUid: null } as never] }, { scopeId: 5 });
    expect(scelto.vista.bac).toBe(1000);
    expect(intero.vista.bac).toBe(12000);
    expect(scelto.pctCompletatoBuffer).toBe(intero.pctCompletatoBuffer);
    expect(scelto.programma?.bacProgram).toBe(12000);
    expect(colonna(html(await sezioniReport(scelto, solo("wbs"))), "WBS")).toEqual(["1"]);
  });
});

describe("costruisciReport", () => {
  const opzioni = { sezioni: SEZIONI_PREDEFINITE, nomeAzienda: "", autore: "Eva" };

  it("equal bodies built on two days share a hash, not the generation date", async () => {
    const d = dati();
    const uno = await costruisciReport(d, opzioni, new Date(2026, 0, 5));
    const due = await costruisciReport(d, { ...opzioni, nomeAzienda: "Altra", autore: "Ugo" }, new Date(2026, 5, 9));
    const piede = (t: string) => html(t).querySelector("footer")!.textContent!;
    const hash = (t: string) => /Report hash (\w{16})/.exec(piede(t))![1];
    expect(hash(uno)).toBe(hash(due));
    expect(piede(uno)).toContain("generated 05/01/2026");
    expect(piede(due)).toContain("generated 09/06/2026");
  });

  it.each([
    ["provvisorio", "PROVISIONAL — 50% of BAC", "Provisional — 50% of BAC covered"],
    ["finale", null, "Final — 50% of BAC covered"],
    ["bozza", null, "Draft — 50% of BAC covered"],
  ] as const)("a %s snapshot: watermark %s and the header lines", async (stato, filigrana, riga) => {
    const doc = html(await costruisciReport(dati({ snapshot: [{ ...liste().snapshot[0], state: stato }] }), opzioni));
    expect(doc.querySelector(".provvisorio")?.textContent ?? null).toBe(filigrana);
    expect([...doc.querySelectorAll(".intestazione > div:first-child > div")].map((e) => e.textContent)).toEqual([
      "Status date 16/01/2024 · Scope Whole project · Baseline Startup",
      riga,
    ]);
  });

  it("hostile texts in every user field stay text: no element or attribute of their own", async () => {
    const l = liste({
      monitoraggio: monitoraggio([OSTILE, "2"]),
      filoni: [{ id: 1, nome: OSTILE, tipo: OSTILE, metodoMisura: "ev", plannedUnitValue: null, scopeVariabile: false }],
      problemi: [problema(1, "critico", "accettata", { code: OSTILE, taskUid: OSTILE, message: OSTILE, acceptedReason: OSTILE })],
      storico: [voceStorico({ taskUid: OSTILE, taskNome: OSTILE, notaAutore: OSTILE, notaRifiuto: OSTILE, stato: OSTILE, allegati: [OSTILE] })],
    });
    l.monitoraggio.task[0].filone = OSTILE;
    const d = costruisciDatiReport(l, { ...contesto, nomeProgetto: OSTILE, perimetro: OSTILE, baseline: OSTILE }, OSTILE);
    const doc = html(await costruisciReport(d, { sezioni: SEZIONI_PREDEFINITE, nomeAzienda: OSTILE, autore: OSTILE }));
    expect(doc.querySelectorAll("script, img, iframe")).toHaveLength(0);
    const attributi = [...doc.querySelectorAll("*")].flatMap((e) => e.getAttributeNames());
    expect(attributi.filter((a) => a.startsWith("on") || a === "src")).toEqual([]);
    expect(doc.title).toBe(`${OSTILE} — Status Report`);
    // Project, company, author, version (twice), header lines, workstream
    // name and type, WBS code (three times), UID and name, note, rejection,
    // file, state, issue code, UID, message and reason all show as typed.
    const volte = (doc.body.textContent ?? "").split(OSTILE).length - 1;
    expect(volte).toBeGreaterThanOrEqual(20);
  });
});
