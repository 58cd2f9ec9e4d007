// @vitest-environment jsdom
// The monitoring screen against a stand-in back end.
import { act, cleanup, render, screen } from "@testing-library/react";
import { beforeEach, describe, expect, test } from "vitest";
import type { DatiMonitoraggio } from "../../engine";
import { archivioFinto } from "../../prove/archivioFinto";
import { backEndFinto } from "../../prove/backEndFinto";
import { statoProgetto, statoProgettoIniziale } from "../../servizi/stato/statoProgetto";
import { SchermataMonitoraggio } from "./SchermataMonitoraggio";

const backEnd = backEndFinto();
let dati: DatiMonitoraggio;

const task = (uid: string, wbs: string, costoBaseline: number) => ({
  uid,
  wbs,
  filone: null,
  riepilogo: false,
  inizio: "2026-03-02",
  fine: "2026-03-31",
  costoBaseline,
});

beforeEach(() => {
  archivioFinto();
  dati = {
    wbs: [
      { codice: "1", budget: 1000 },
      { codice: "2", budget: null },
    ],
    task: [task("1", "1", 1000), task("2", "2", 0)],
    snapshot: [
      { data: "2026-03-10", etichetta: null, sorgente: "manuale", righe: [{ uid: "1", pct: 0, ac: 0 }] },
      { data: "2026-03-20", etichetta: "Marzo", sorgente: "import_piano", righe: [{ uid: "1", pct: 0, ac: 50 }] },
    ],
    checkpoint: [{ data: "2026-03-15", nota: null, pctPianificato: 0.4, pctReale: null, ac: 300 }],
  };
  // A chosen scope and status date must not change this screen.
  statoProgetto.setState({ ...statoProgettoIniziale, percorso: "/p/m.orvanta", scopeId: 4, snapshotId: 1 });
  backEnd.comandi = { dati_monitoraggio: () => dati };
});

async function apri() {
  render(<SchermataMonitoraggio />);
  await act(async () => {});
}
const testo = (el: Element) => (el.textContent ?? "").replace(/\u00a0/g, " ");
const righe = (tabella: string) =>
  [...screen.getByRole("table", { name: tabella }).querySelectorAll("tbody tr")].map((r) =>
    [...r.querySelectorAll("td")].map(testo),
  );

describe("monitoring screen", () => {
  test("no project, and no point nor checkpoint", async () => {
    statoProgetto.setState({ percorso: null });
    await apri();
    expect(screen.getByText("Open or create a project to see EVM monitoring.")).toBeTruthy();
    cleanup();
    statoProgetto.setState({ percorso: "/p/m.orvanta" });
    dati = { ...dati, snapshot: [], checkpoint: [] };
    await apri();
    expect(
      screen.getByText("No status date: record progress in the Progress screen, or import a workbook with monitoring data."),
    ).toBeTruthy();
  });

  test("the latest point whatever the context; EV 0 explains the undefined CPI; sources and checkpoints", async () => {
    await apri();
    expect(screen.getByText("Latest status date: 20/03/2026")).toBeTruthy();
    const cpi = screen.getByText("CPI", { selector: ".scheda-cifra-etichetta span" }).closest(".scheda-cifra")!;
    expect(cpi.querySelector("[title]")!.getAttribute("title")).toBe(
      "CPI non definito: EV = 0; ETC stimato a ritmo di piano: CPI non definito",
    );
    expect(righe("Series by status date").map((r) => r[1])).toEqual(["manuale", "Marzo"]);
    // A node's own budget, "—" without one; its sums at the point.
    expect(righe("By WBS node").map((r) => r.slice(0, 6))).toEqual([
      ["1", "1.000 €", expect.any(String), "0 €", "50 €", "-50 €"],
      ["2", "—", "0 €", "0 €", "0 €", "0 €"],
    ]);
    expect(righe("Workbook checkpoints")).toEqual([["15/03/2026", "—", "40,00 %", "—", "300 €"]]);
  });

  test("only workbook checkpoints: the notice, no series, no WBS section", async () => {
    dati = { ...dati, snapshot: [] };
    await apri();
    expect(screen.getByText("No status date from the app: for now only the workbook checkpoints are shown.")).toBeTruthy();
    expect(screen.getByText("No progress recorded.")).toBeTruthy();
    expect(screen.queryByRole("table", { name: "By WBS node" })).toBeNull();
    expect(righe("Workbook checkpoints")).toHaveLength(1);
  });
});
