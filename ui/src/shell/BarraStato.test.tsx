// @vitest-environment jsdom
// The status bar: the anomaly count polled from the back end, the saved
// state from the unsaved changes, and the parts that show only real state.
import { act, fireEvent, render, screen, waitFor } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, test, vi } from "vitest";
import { backEndFinto } from "../prove/backEndFinto";
import { elencoAvvisi } from "../servizi/stato/avvisi";
import { statoLayout } from "../servizi/stato/statoLayout";
import { statoProgetto, statoProgettoIniziale } from "../servizi/stato/statoProgetto";
import { versioneDati } from "../servizi/stato/versioneDati";
import { BarraStato } from "./BarraStato";
import { INTERVALLO_SONDAGGIO_MS } from "../servizi/trasporto/sondaggio";

const backEnd = backEndFinto();

beforeEach(() => {
  // Only the poll's interval is faked: the test helpers keep real timeouts.
  vi.useFakeTimers({ toFake: ["setInterval", "clearInterval"] });
  backEnd.comandi = { conteggio_problemi: { critici: 0, avvisi: 0, info: 0 }, modifiche_non_salvate: 0 };
  elencoAvvisi.setState({ avvisi: [] });
  statoLayout.setState({ tabs: [], activeTabId: null });
  statoProgetto.setState({ ...statoProgettoIniziale, percorso: "/p/a.orvanta", projectName: "a" });
});
afterEach(() => {
  vi.useRealTimers();
});

const testo = () => screen.getByRole("contentinfo", { name: "Status bar" }).textContent ?? "";
const dopoIntervallo = () => act(() => vi.advanceTimersByTime(INTERVALLO_SONDAGGIO_MS));

describe("the anomaly count", () => {
  test("is the sum of the three severities, polled every 15 s; a failure keeps the last count", async () => {
    backEnd.comandi.conteggio_problemi = { critici: 2, avvisi: 3, info: 1 };
    backEnd.comandi.modifiche_non_salvate = 0;
    render(<BarraStato />);
    await waitFor(() => expect(testo()).toContain("6 anomalies"));
    expect(statoProgetto.getState().anomalyCount).toBe(6);

    backEnd.comandi.conteggio_problemi = { critici: 0, avvisi: 0, info: 1 };
    dopoIntervallo();
    await waitFor(() => expect(testo()).toContain("1 anomalies"));

    backEnd.comandi.conteggio_problemi = new Error("database is locked");
    dopoIntervallo();
    await act(async () => {});
    expect(testo()).toContain("1 anomalies");
    expect(elencoAvvisi.getState().avvisi).toEqual([]);

    backEnd.comandi.conteggio_problemi = { critici: 4, avvisi: 0, info: 0 };
    act(() => versioneDati.getState().aggiorna());
    await waitFor(() => expect(testo()).toContain("4 anomalies"));
  });

  test("a count never read shows no number and no notice; the button opens Data quality", async () => {
    backEnd.comandi.conteggio_problemi = new Error("database is locked");
    backEnd.comandi.modifiche_non_salvate = 0;
    render(<BarraStato />);
    await waitFor(() => expect(testo()).toContain("Saved"));
    expect(testo()).toContain("— anomalies");
    expect(elencoAvvisi.getState().avvisi).toEqual([]);
    fireEvent.click(screen.getByRole("button", { name: /anomalies/ }));
    expect(statoLayout.getState().tabs.map((t) => [t.screenId, t.title])).toEqual([["qualita-dati", "Data quality"]]);
  });

  test("another project starts without the previous project's count", async () => {
    backEnd.comandi.conteggio_problemi = ({ percorso }: { percorso: string }) =>
      percorso === "/p/a.orvanta" ? { critici: 5, avvisi: 0, info: 0 } : new Error("il file non contiene un progetto");
    render(<BarraStato />);
    await waitFor(() => expect(testo()).toContain("5 anomalies"));
    act(() => statoProgetto.setState({ percorso: "/p/b.orvanta" }));
    await act(async () => {});
    expect(testo()).toContain("— anomalies");
  });
});

describe("the saved state and the plan", () => {
  test.each([
    [0, "Saved"],
    [1, "1 unsaved change"],
    [3, "3 unsaved changes"],
  ])("%i unsaved changes → %s", async (conteggio, atteso) => {
    backEnd.comandi.modifiche_non_salvate = conteggio;
    render(<BarraStato />);
    await waitFor(() => expect(testo()).toContain(atteso));
  });

  test("unknown state claims nothing: no Saved, no Saving…, no plan part", async () => {
    backEnd.comandi.conteggio_problemi = new Error("database is locked");
    backEnd.comandi.modifiche_non_salvate = new Error("database is locked");
    render(<BarraStato />);
    await act(async () => {});
    expect(testo()).toBe("Coverage — BAC— anomalies");
    expect(elencoAvvisi.getState().avvisi).toEqual([]);
  });

  test("a recorded plan hash shows the plan as synced with it; a known mismatch asks for a re-sync", async () => {
    statoProgetto.setState({ planSyncHash: "9f2c41d0" });
    const { unmount } = render(<BarraStato />);
    expect(testo()).toContain("Plan: synced (hash 9f2c41d0)");
    unmount();
    statoProgetto.setState({ planSynced: false });
    render(<BarraStato />);
    expect(testo()).toContain("Plan: needs re-sync");
  });

  test("without a project only the coverage shows", () => {
    statoProgetto.setState({ percorso: null, coveragePct: 87 });
    render(<BarraStato />);
    expect(testo()).toBe("Coverage 87% BAC");
    expect(backEnd.nomi()).toEqual([]);
  });
});
