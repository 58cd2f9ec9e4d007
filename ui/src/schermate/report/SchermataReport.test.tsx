// @vitest-environment jsdom
// The Status Report screen against a stand-in back end.
import { act, fireEvent, render, screen, waitFor } from "@testing-library/react";
import { beforeEach, describe, expect, test } from "vitest";
import { backEndFinto } from "../../prove/backEndFinto";
import { statoProgetto, statoProgettoIniziale } from "../../servizi/stato/statoProgetto";
import { SchermataReport } from "./SchermataReport";

const backEnd = backEndFinto();
const snapshot = (id: number, statusDate: string, state: string) => ({
  id,
  statusDate,
  label: null,
  source: "manuale",
  state,
  finalOverrideBy: null,
  finalOverrideReason: null,
});
const monitoraggio = {
  wbs: [{ codice: "1", budget: 1000 }],
  task: [{ uid: "1", wbs: "1", filone: null, riepilogo: false, inizio: "2024-01-01", fine: "2024-01-31", costoBaseline: 1000 }],
  snapshot: [
    { data: "2024-01-10", etichetta: null, sorgente: "manuale", righe: [{ uid: "1", pct: 0.2, ac: 250 }] },
    { data: "2024-01-16", etichetta: null, sorgente: "manuale", righe: [{ uid: "1", pct: 0.5, ac: 600 }] },
  ],
  checkpoint: [],
};

beforeEach(() => {
  statoProgetto.setState({ ...statoProgettoIniziale, percorso: "/p/x.orvanta", projectName: "Ponte", statusDate: "2024-01-16" });
  backEnd.comandi = {
    dati_monitoraggio: monitoraggio,
    riserve_dati: { contingencyPct: 0, mgmtReservePct: 0, timeBufferDays: 0, bacTotale: 1000, contingenzaAllocata: 0, rischi: [], consumi: [] },
    elenco_filoni: [],
    elenco_problemi: [],
    snapshot_elenco: [snapshot(2, "2024-01-16", "provvisorio"), snapshot(1, "2024-01-10", "finale")],
    storico_avanzamento_progetto: [],
    perimetri_elenco: [],
    versione_app: new Error("versione non disponibile"),
  };
});

// The document goes into the frame a slice per animation frame, after the
// first note loads the Markdown renderer: a busy machine takes a while.
const ATTESA = { timeout: 10_000 };
const documento = () => (screen.getByTitle("Report preview") as HTMLIFrameElement).contentDocument!;
const testoDocumento = () => (documento().body?.textContent ?? "").replace(/\u00a0/g, " ");

async function apri() {
  render(<SchermataReport />);
  await waitFor(() => expect(testoDocumento()).toContain("Report hash"), ATTESA);
}

describe("Status Report screen", () => {
  test("without a project a notice; until every list is there, Loading…", async () => {
    statoProgetto.setState({ percorso: null });
    const { unmount } = render(<SchermataReport />);
    expect(screen.getByText("Open or create a project to generate a report.")).toBeTruthy();
    unmount();
    statoProgetto.setState({ percorso: "/p/x.orvanta" });
    backEnd.comandi.storico_avanzamento_progetto = () => new Promise(() => {});
    render(<SchermataReport />);
    await act(async () => {});
    expect(screen.getByText("Loading…")).toBeTruthy();
  });

  test("the preview follows the sections, the company and the context; a failing version shows a dash", async () => {
    await apri();
    expect(testoDocumento()).toContain("App —");
    expect(testoDocumento()).toContain("By —");
    expect(documento().querySelector(".provvisorio")?.textContent).toBe("PROVISIONAL — 50% of BAC");
    expect(screen.getByText(/^Author: no active user\./)).toBeTruthy();

    fireEvent.click(screen.getByRole("checkbox", { name: "KPI glossary" }));
    await waitFor(() => expect(testoDocumento()).not.toContain("KPI glossary"), ATTESA);
    fireEvent.change(screen.getByLabelText("Company name (optional)"), { target: { value: "Edil <Sud>" } });
    await waitFor(() => expect(testoDocumento()).toContain("Edil <Sud>"), ATTESA);

    // The older snapshot is final: no watermark, its own figures.
    act(() => statoProgetto.getState().setSnapshot(1, "2024-01-10"));
    await waitFor(() => expect(testoDocumento()).toContain("Status date 10/01/2024"), ATTESA);
    expect(documento().querySelector(".provvisorio")).toBeNull();
    expect(testoDocumento()).toContain("Final — 20% of BAC covered");
  });

  test("a build overtaken by a newer context never reaches the preview", async () => {
    const attese: ((v: string) => void)[] = [];
    backEnd.comandi.versione_app = () => new Promise<string>((ok) => attese.push(ok));
    render(<SchermataReport />);
    await waitFor(() => expect(attese).toHaveLength(1), ATTESA);
    act(() => statoProgetto.getState().setSnapshot(1, "2024-01-10"));
    await waitFor(() => expect(attese).toHaveLength(2), ATTESA);
    await act(async () => attese[1]("2.3.0"));
    await waitFor(() => expect(testoDocumento()).toContain("Status date 10/01/2024"), ATTESA);
    await act(async () => attese[0]("vecchia"));
    await act(async () => {});
    expect(testoDocumento()).toContain("App 2.3.0");
    expect(testoDocumento()).not.toContain("vecchia");
  });
});
