// @vitest-environment jsdom
// The dashboard against a stand-in back end.
import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import { beforeEach, describe, expect, test } from "vitest";
import type { DatiMonitoraggio, DatiWorkbook } from "../../engine";
import { archivioFinto } from "../../prove/archivioFinto";
import { attivitaDiProva } from "../../prove/attivitaDiProva";
import { backEndFinto } from "../../prove/backEndFinto";
import { problemaDiProva } from "../../prove/problemaDiProva";
import type { RiepilogoDashboard } from "../../servizi/trasporto/risultati";
import { statoLayout } from "../../servizi/stato/statoLayout";
import { statoProgetto, statoProgettoIniziale } from "../../servizi/stato/statoProgetto";
import { versioneDati } from "../../servizi/stato/versioneDati";
import { SchermataDashboard, SENZA_BUDGET_WBS } from "./SchermataDashboard";

const backEnd = backEndFinto();
let dati: DatiMonitoraggio;
let workbook: DatiWorkbook;

const task = (uid: string, wbs: string, costoBaseline: number) => ({
  uid,
  wbs,
  filone: null,
  riepilogo: false,
  inizio: "2024-01-01",
  fine: "2024-01-31",
  costoBaseline,
});
const riepilogo: RiepilogoDashboard = {
  taskTotali: 2,
  taskCritici: 0,
  milestone: 0,
  bacTotale: null,
  avanzamentoMedioPct: 50,
  dataDiStato: "2024-02-01",
  anomalie: [{ uid: "7", nome: "Getto", messaggio: "date pianificate mancanti" }],
};

beforeEach(() => {
  archivioFinto();
  // Coverage 0.755: task 2 (baseline cost 245 of 1,000) has no row in the snapshot.
  dati = {
    wbs: [
      { codice: "1", budget: 755 },
      { codice: "2", budget: 245 },
    ],
    task: [task("1", "1", 755), task("2", "2", 245)],
    snapshot: [
      {
        data: "2024-02-01",
        etichetta: null,
        sorgente: "manuale",
        righe: [{ uid: "1", pct: 1, ac: 800 }],
      },
    ],
    checkpoint: [],
  };
  workbook = {
    meta: null,
    parametri: {
      overhead: null,
      contingency: null,
      riservaGestione: null,
      sogliaVerde: null,
      sogliaGialla: null,
      inizio: null,
      fine: null,
      bufferGiorni: null,
      baseEv: null,
    },
    attivita: [],
    checkpoint: [],
    rischi: [],
    cache: { totali: {}, checkpoint: [] },
    avvisi: [],
  };
  statoLayout.setState({ tabs: [], activeTabId: null });
  statoProgetto.setState({ ...statoProgettoIniziale, percorso: "/p/d.orvanta" });
  backEnd.comandi = {
    dashboard: () => riepilogo,
    dati_monitoraggio: () => dati,
    riserve_dati: {
      contingencyPct: 5,
      mgmtReservePct: 10,
      timeBufferDays: 3,
      bacTotale: null,
      contingenzaAllocata: 1200,
      rischi: [],
      consumi: [],
    },
    perimetri_elenco: [],
    input_workbook: () => workbook,
    elenco_problemi: [
      problemaDiProva(3, { state: "aperta", severity: "critico", code: "RES_MR_UNAPPROVED", message: "riserva usata senza approvazione" }),
      problemaDiProva(2, { state: "accettata", severity: "avviso", code: "WBS_NO_BUDGET", wbsCodice: "1.2" }),
      problemaDiProva(1, { state: "aperta", severity: "info", code: "EVM_NO_CPI", taskUid: "7", message: "CPI non calcolabile" }),
    ],
  };
});

async function apri() {
  render(<SchermataDashboard />);
  await act(async () => {});
}
const testo = (el: Element) => (el.textContent ?? "").replace(/\u00a0/g, " ");
const scheda = (etichetta: string) =>
  testo(
    [...document.querySelectorAll(".scheda-cifra")]
      .find((s) => s.querySelector(".scheda-cifra-etichetta")!.textContent === etichetta)!
      .querySelector(".scheda-cifra-valore")!,
  );

describe("dashboard", () => {
  test("heading with the provisional badge, cards, deviations opening the WBS, reserves, anomalies", async () => {
    await apri();
    expect(testo(screen.getByRole("heading", { level: 2, name: /EVM as of/ }))).toBe(
      "EVM as of 01/02/2024Provisional — 75,50% of BAC covered",
    );
    expect([scheda("BAC"), scheda("Budget baseline"), scheda("EV"), scheda("AC")]).toEqual(["1.000 €", "—", "755 €", "800 €"]);
    expect(screen.getAllByRole("figure").map((f) => f.getAttribute("aria-label"))).toEqual(["S-curve", "CPI / SPI trend"]);
    const righe = [...screen.getByRole("table", { name: "Top deviations by WBS" }).querySelectorAll("tbody tr")];
    expect(righe.map((r) => testo(r.querySelector("td")!))).toEqual(["1", "2"]);
    fireEvent.click(righe[0]);
    expect(statoLayout.getState().tabs.map((t) => t.screenId)).toEqual(["wbs"]);
    expect([scheda("Contingency"), scheda("Time buffer")]).toEqual(["5%", "3 days"]);
    expect(screen.getByText("date pianificate mancanti")).toBeTruthy();
    expect(screen.queryByText("Workbook EVM — estimate and budget")).toBeNull();
    expect(screen.queryByText(SENZA_BUDGET_WBS)).toBeNull();
  });

  test.each([
    ["no WBS node has a budget", [null, null]],
    ["every WBS budget is 0", [0, null]],
  ])("when %s the zero figures come with what they are measured against", async (_caso, budget) => {
    dati = { ...dati, wbs: dati.wbs.map((n, i) => ({ ...n, budget: budget[i] })) };
    await apri();
    expect(screen.getByRole("note").textContent).toBe(SENZA_BUDGET_WBS);
    expect([scheda("BAC"), scheda("PV"), scheda("EV"), scheda("AC")]).toEqual(["0 €", "0 €", "0 €", "800 €"]);
  });

  test("a scope whose nodes have no budget says so, while the whole project does not", async () => {
    dati = { ...dati, wbs: [dati.wbs[0], { codice: "2", budget: null }] };
    backEnd.comandi.perimetri_elenco = [{ id: 4, nome: "Roads", codiceWbs: "2", task: 1, proprietario: null }];
    await apri();
    expect(screen.queryByRole("note")).toBeNull();
    cleanup();
    statoProgetto.setState({ scopeId: 4 });
    await apri();
    expect(screen.getByRole("note").textContent).toBe(SENZA_BUDGET_WBS);
  });

  test("anomalies are the open data-quality issues the status bar counts; the plan's own checks come apart", async () => {
    await apri();
    const sezione = (titolo: string) => screen.getByRole("region", { name: titolo });
    const colonna = (id: string) =>
      [...sezione("Anomalies").querySelectorAll(`.tabella-corpo [data-colonna="${id}"]`)].map((c) => c.textContent);
    expect(["gravita", "codice", "riferimento", "messaggio"].map(colonna)).toEqual([
      ["Critical", "Info"],
      ["RES_MR_UNAPPROVED", "EVM_NO_CPI"],
      ["—", "7"],
      ["riserva usata senza approvazione", "CPI non calcolabile"],
    ]);
    expect(sezione("Plan checks").textContent).toContain("date pianificate mancanti");

    backEnd.comandi.elenco_problemi = [problemaDiProva(1, { state: "risolta" })];
    backEnd.comandi.dashboard = { ...riepilogo, anomalie: [] };
    cleanup();
    versioneDati.getState().aggiorna();
    await apri();
    expect(sezione("Anomalies").textContent).toContain("No anomalies detected.");
    expect(screen.queryByRole("region", { name: "Plan checks" })).toBeNull();
  });

  test("without a status snapshot: the notice, then reserves and the workbook panel", async () => {
    dati = { ...dati, snapshot: [] };
    workbook = {
      ...workbook,
      attivita: [attivitaDiProva()],
    };
    await apri();
    expect(
      screen.getByText("No status date: import a plan or a workbook, or record progress in the Progress screen."),
    ).toBeTruthy();
    expect(scheda("Management reserve")).toBe("10%");
    expect(scheda("BAC with contingency")).toBe("1.000 €");
    expect(screen.getByText("No checkpoint in monitoring.")).toBeTruthy();
  });

  test("stored inputs the engine refuses: the panel shows the refusal, the rest of the dashboard stays", async () => {
    workbook = {
      ...workbook,
      attivita: [attivitaDiProva({ o: -2 })],
    };
    await apri();
    expect(screen.getByRole("alert").textContent).toBe("O (A1) deve essere un numero finito ≥ 0 (ricevuto -2)");
    expect(screen.getByText("Workbook EVM — estimate and budget")).toBeTruthy();
    expect(screen.getByText("date pianificate mancanti")).toBeTruthy();
    expect(screen.queryByText("Something went wrong in the interface.")).toBeNull();
  });
});
