// @vitest-environment jsdom
// The Data quality screen against a stand-in back end.
import { act, fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import { beforeEach, describe, expect, test } from "vitest";
import { backEndFinto } from "../../prove/backEndFinto";
import { problemaDiProva } from "../../prove/problemaDiProva";
import { elencoAvvisi } from "../../servizi/stato/avvisi";
import { statoLayout } from "../../servizi/stato/statoLayout";
import { statoProgetto, statoProgettoIniziale } from "../../servizi/stato/statoProgetto";
import { SchermataQualitaDati } from "./SchermataQualitaDati";

const backEnd = backEndFinto();
// One task without cost at one point: the point warns twice; WBS 2 has a
// budget but no task; one resource has no rate.
const monitoraggio = {
  wbs: [
    { codice: "1", budget: 1000 },
    { codice: "2", budget: 500 },
  ],
  task: [{ uid: "1", wbs: "1", filone: null, riepilogo: false, inizio: "2024-01-01", fine: "2024-01-31", costoBaseline: 1000 }],
  snapshot: [{ data: "2024-01-16", etichetta: null, sorgente: "manuale", righe: [{ uid: "1", pct: 0, ac: 0 }] }],
  checkpoint: [],
};
const risorsa = { id: 1, nome: "Gru", tipo: null, tariffa: null, tariffaStraordinario: null, costoPerUso: null, costoOrarioReale: null, fonte: "piano", task: 0, unita: 0 };
const snapshot = (id: number, statusDate: string) => ({ id, statusDate, label: null, source: "manuale", state: "bozza", finalOverrideBy: null, finalOverrideReason: null });
let problemi: unknown[] = [];

beforeEach(() => {
  problemi = [];
  elencoAvvisi.setState({ avvisi: [] });
  statoLayout.setState({ tabs: [] });
  statoProgetto.setState({ ...statoProgettoIniziale, percorso: "/p/x.orvanta", attoreId: 2, userName: "Eva Rossi", userRuoli: ["supervisore"] });
  backEnd.comandi = {
    elenco_problemi: () => problemi,
    dati_monitoraggio: monitoraggio,
    risorse_elenco: [risorsa],
    flusso_elenco: [],
    elenco_filoni: [],
    riserve_dati: { contingencyPct: 0, mgmtReservePct: 0, timeBufferDays: 0, bacTotale: 1000, contingenzaAllocata: 0, rischi: [], consumi: [] },
    snapshot_elenco: [snapshot(9, "2024-01-16"), snapshot(4, "2024-01-02")],
  };
});

async function apri() {
  render(<SchermataQualitaDati />);
  await act(async () => {});
}
const avvisi = () => elencoAvvisi.getState().avvisi.map(({ title, description }) => ({ title, description }));
const ultimoAvviso = () => avvisi().at(-1);
const righe = () => within(screen.getByRole("table")).getAllByRole("row").slice(1);
const celle = () => righe().map((r) => within(r).getAllByRole("cell").map((c) => c.textContent));
const codici = () => (screen.queryByRole("table") ? celle().map((c) => c[1]) : []);
const cifre = () => [...document.querySelectorAll(".scheda-cifra")].map((c) => c.textContent);
const strumenti = () => within(screen.getByRole("toolbar", { name: "Filters" }));
const levetta = (nome: string) => fireEvent.click(strumenti().getByRole("button", { name: nome }));

describe("Data quality screen", () => {
  test("without a project a notice; until the seven lists arrive, Loading…", async () => {
    statoProgetto.setState({ percorso: null });
    const { unmount } = render(<SchermataQualitaDati />);
    expect(screen.getByText("Open or create a project to see data quality.")).toBeTruthy();
    unmount();

    statoProgetto.setState({ percorso: "/p/x.orvanta" });
    backEnd.comandi.flusso_elenco = () => new Promise(() => {});
    await apri();
    expect(screen.getByText("Loading…")).toBeTruthy();
  });

  test("tiles count the open issues; the toggles and the category combine; the cells", async () => {
    problemi = [
      problemaDiProva(1, { severity: "critico", category: "riserve", taskUid: "12", suggestion: "Fai approvare" }),
      problemaDiProva(2, { severity: "info", wbsCodice: "1.2" }),
      problemaDiProva(3, { severity: "critico", state: "accettata", acceptedBy: "Eva Rossi", acceptedReason: "noto" }),
      problemaDiProva(4, { state: "risolta", acceptedBy: "Eva Rossi" }),
      problemaDiProva(5, { severity: "strana", acceptedBy: "Eva Rossi" }),
    ];
    await apri();
    expect(cifre()).toEqual(["Critical (open)1", "Warnings (open)0", "Info (open)1"]);
    expect(codici()).toEqual(["C1", "C2", "C5"]);
    expect(celle()[0]).toEqual(["Critical", "C1", "12", "Messaggio 1", "Fai approvare", "Open", "—", "Accept"]);
    expect(celle()[1].slice(0, 5)).toEqual(["Info", "C2", "1.2", "Messaggio 2", "—"]);
    expect(celle()[2][0]).toBe("strana");
    expect(righe().map((r) => within(r).getAllByRole("cell")[0].className)).toEqual(["luce-rosso", "luce-nd", "luce-nd"]);

    levetta("Open");
    expect(codici()).toEqual(["C1", "C2", "C3", "C4", "C5"]);
    expect(celle()[2].slice(5)).toEqual(["Accepted — noto", "Eva Rossi", "Reopen"]);
    levetta("Critical");
    expect(codici()).toEqual(["C1", "C3"]);
    levetta("Mine");
    expect(codici()).toEqual(["C3"]);
    levetta("Critical");
    levetta("Open");
    expect(codici()).toEqual(["C5"]);
    levetta("Open");
    levetta("Mine");
    fireEvent.change(strumenti().getByRole("combobox", { name: "Category" }), { target: { value: "riserve" } });
    expect(codici()).toEqual(["C1"]);
    fireEvent.change(strumenti().getByRole("combobox", { name: "Category" }), { target: { value: "flusso" } });
    expect(screen.getByText("No data quality issue matches these filters. Try Recalculate if the project just changed.")).toBeTruthy();
  });

  test("the task UID opens Tasks and resources, the WBS code the WBS screen", async () => {
    problemi = [problemaDiProva(1, { taskUid: "12" }), problemaDiProva(2, { wbsCodice: "1.2" })];
    await apri();
    fireEvent.click(screen.getByRole("button", { name: "12" }));
    fireEvent.click(screen.getByRole("button", { name: "1.2" }));
    expect(statoLayout.getState().tabs.map((t) => [t.screenId, t.title])).toEqual([
      ["task-risorse", "Tasks and resources"],
      ["wbs", "WBS"],
    ]);
  });

  test("Recalculate sends the engine's issues for the newest snapshot, then reloads; a chosen snapshot is sent instead", async () => {
    let rispondi: (v: unknown) => void = () => {};
    backEnd.comandi.ricalcola_problemi = () => new Promise((ok) => (rispondi = ok));
    await apri();
    fireEvent.click(strumenti().getByRole("button", { name: "Recalculate" }));
    const pulsante = await strumenti().findByRole("button", { name: "Recalculating…" });
    expect((pulsante as HTMLButtonElement).disabled).toBe(true);
    await act(async () => rispondi({ nuove: 4, riaperte: 0, risolte: 0 }));
    const [richiesta] = backEnd.chiamate("ricalcola_problemi");
    expect(richiesta.snapshotId).toBe(9);
    expect(richiesta.source).toBe("motore");
    expect((richiesta.problemi as { code: string; severity: string }[]).map((p) => [p.code, p.severity])).toEqual([
      ["EVM_CPI_UNDEFINED", "info"],
      ["EVM_NO_CPI", "info"],
      ["WBS_BUDGET_UNALLOCABLE", "avviso"],
      ["Q007", "avviso"],
      ["BUFFER_NO_PROGRESS", "info"],
    ]);
    expect(avvisi()).toEqual([{ title: "Data quality recalculated", description: undefined }]);
    expect(backEnd.chiamate("elenco_problemi")).toHaveLength(2);
    expect(strumenti().getByRole("button", { name: "Recalculate" })).toBeTruthy();

    act(() => statoProgetto.setState({ snapshotId: 4, statusDate: "2024-01-02" }));
    backEnd.comandi.ricalcola_problemi = new Error("fonte non valida: x");
    await act(async () => fireEvent.click(strumenti().getByRole("button", { name: "Recalculate" })));
    expect(backEnd.chiamate("ricalcola_problemi")[1].snapshotId).toBe(4);
    expect(ultimoAvviso()).toEqual({ title: "Recalculation failed", description: "fonte non valida: x" });
  });

  test("Accept needs a trimmed reason and sends the acting user; Reopen; refusals shown", async () => {
    problemi = [problemaDiProva(1), problemaDiProva(2, { state: "risolta" })];
    backEnd.comandi.accetta_problema = null;
    backEnd.comandi.riapri_problema = new Error("problema non trovato");
    await apri();
    levetta("Open");
    const motivo = () => screen.getByRole("textbox", { name: "Reason for C1" }) as HTMLInputElement;
    fireEvent.change(motivo(), { target: { value: "   " } });
    await act(async () => fireEvent.click(screen.getByRole("button", { name: "Accept" })));
    expect(avvisi()).toEqual([{ title: "Specify a reason to accept this issue", description: undefined }]);
    expect(backEnd.chiamate("accetta_problema")).toEqual([]);

    fireEvent.change(motivo(), { target: { value: "  noto al cliente " } });
    await act(async () => fireEvent.click(screen.getByRole("button", { name: "Accept" })));
    expect(backEnd.chiamate("accetta_problema")).toEqual([{ attoreId: 2, id: 1, motivo: "noto al cliente", percorso: "/p/x.orvanta" }]);
    expect(ultimoAvviso()).toEqual({ title: "Issue accepted", description: undefined });
    expect(motivo().value).toBe("");

    backEnd.comandi.accetta_problema = new Error("azione riservata a ruoli specifici: seleziona l'utente attivo");
    fireEvent.change(motivo(), { target: { value: "x" } });
    await act(async () => fireEvent.click(screen.getByRole("button", { name: "Accept" })));
    expect(ultimoAvviso()).toEqual({ title: "Accept failed", description: "azione riservata a ruoli specifici: seleziona l'utente attivo" });
    expect(motivo().value).toBe("x");

    await act(async () => fireEvent.click(screen.getByRole("button", { name: "Reopen" })));
    expect(backEnd.chiamate("riapri_problema")).toEqual([{ id: 2, percorso: "/p/x.orvanta" }]);
    expect(ultimoAvviso()).toEqual({ title: "Reopen failed", description: "problema non trovato" });
    backEnd.comandi.riapri_problema = null;
    await act(async () => fireEvent.click(screen.getByRole("button", { name: "Reopen" })));
    expect(ultimoAvviso()).toEqual({ title: "Issue reopened", description: undefined });
  });

  test("Export CSV writes the rows shown, formulas defused; a refusal is shown, a cancel does nothing", async () => {
    problemi = [
      problemaDiProva(1, { message: 'Risorsa "=HYPERLINK(1)", ok\nfine', taskUid: "-3", acceptedBy: "@eva" }),
      problemaDiProva(2, { state: "risolta" }),
    ];
    backEnd.servizi.dialogo_salva = "/export/q.csv";
    backEnd.comandi.salva_testo = null;
    await apri();
    fireEvent.click(strumenti().getByRole("button", { name: "Export CSV" }));
    await waitFor(() => expect(backEnd.chiamate("salva_testo")).toHaveLength(1));
    expect(backEnd.chiamateServizio("dialogo_salva")).toEqual([
      { titolo: "Export data quality issues", percorsoPredefinito: "qualita-dati.csv", filtri: [{ nome: "CSV", estensioni: ["csv"] }] },
    ]);
    expect(backEnd.chiamate("salva_testo")[0]).toEqual({
      percorso: "/export/q.csv",
      contenuto:
        '\uFEFFSeverity,Code,Task/WBS,Message,Suggestion,Status,User\n' +
        '"Warning","C1","\'-3","Risorsa ""=HYPERLINK(1)"", ok\nfine","","Open","\'@eva"\n',
    });
    expect(avvisi()).toEqual([]);

    backEnd.comandi.salva_testo = new Error("il file esiste già");
    fireEvent.click(strumenti().getByRole("button", { name: "Export CSV" }));
    await waitFor(() => expect(avvisi()).toEqual([{ title: "Export failed", description: "il file esiste già" }]));
    backEnd.servizi.dialogo_salva = null;
    fireEvent.click(strumenti().getByRole("button", { name: "Export CSV" }));
    await waitFor(() => expect(backEnd.chiamateServizio("dialogo_salva")).toHaveLength(3));
    expect(backEnd.chiamate("salva_testo")).toHaveLength(2);
  });
});
