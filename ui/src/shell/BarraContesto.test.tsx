// @vitest-environment jsdom
// The context bar's menus over the back end's lists, the choices they put
// in the project store, and a list that fails to load.
import { act, fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import { beforeEach, describe, expect, test } from "vitest";
import { backEndFinto } from "../prove/backEndFinto";
import { elencoAvvisi } from "../servizi/stato/avvisi";
import { statoProgetto, statoProgettoIniziale } from "../servizi/stato/statoProgetto";
import { versioneDati } from "../servizi/stato/versioneDati";
import { BarraContesto } from "./BarraContesto";

const backEnd = backEndFinto();
const PERCORSO = "/p/x.orvanta";

const SNAPSHOT = [
  { id: 7, statusDate: "2026-03-31", label: "Marzo", state: "provvisorio", source: "manuale", finalOverrideBy: null, finalOverrideReason: null },
  { id: 3, statusDate: "2026-02-28", label: null, state: "finale", source: "import_piano", finalOverrideBy: null, finalOverrideReason: null },
];
const BASELINE = [
  { id: 1, nome: "Startup", bloccata: true, archiviata: false },
  { id: 2, nome: "Vecchia", bloccata: true, archiviata: true },
  { id: 4, nome: "Rev. B", bloccata: false, archiviata: false },
];
const PERIMETRI = [{ id: 5, nome: "Lotto A", codiceWbs: "1.2", task: 3, proprietario: null }];

beforeEach(() => {
  elencoAvvisi.setState({ avvisi: [] });
  statoProgetto.setState({ ...statoProgettoIniziale, percorso: PERCORSO, projectName: "x" });
});

/** Opens the drop-down whose label starts with the text; answers its entries. */
async function apri(etichetta: string): Promise<string[]> {
  const pulsante = screen.getByRole("button", { name: new RegExp(`^${etichetta}:`) });
  act(() => void fireEvent.keyDown(pulsante, { key: "Enter" }));
  const menu = await screen.findByRole("menu");
  return [...menu.querySelectorAll("[role=menuitemradio], .voce-vuota")].map((e) => e.textContent ?? "");
}

async function chiudi() {
  act(() => void fireEvent.keyDown(screen.getByRole("menu"), { key: "Escape" }));
  await waitFor(() => expect(screen.queryByRole("menu")).toBeNull());
}

async function scegli(testo: string) {
  act(() => void fireEvent.click(screen.getByRole("menuitemradio", { name: testo })));
  await waitFor(() => expect(screen.queryByRole("menu")).toBeNull());
}

describe("BarraContesto", () => {
  test("lists snapshots, scopes and unarchived baselines; choices reach the project store", async () => {
    backEnd.comandi = { snapshot_elenco: SNAPSHOT, baseline_elenco: BASELINE, perimetri_elenco: PERIMETRI };
    render(<BarraContesto percorso={PERCORSO} />);
    await waitFor(() => expect(backEnd.nomi()).toHaveLength(3));

    expect(await apri("Status date")).toEqual(["Latest", "2026-03-31 — Marzo", "2026-02-28"]);
    await scegli("2026-02-28");
    expect(statoProgetto.getState()).toMatchObject({ snapshotId: 3, statusDate: "2026-02-28", statusDateState: "finale" });
    expect(screen.getByText("Final")).toBeTruthy();
    await apri("Status date");
    await scegli("Latest");
    expect(statoProgetto.getState()).toMatchObject({ snapshotId: null, statusDate: "2026-03-31", statusDateState: "provvisorio" });
    expect(screen.getByText("Provisional")).toBeTruthy();

    expect(await apri("Scope")).toEqual(["Whole project", "Lotto A"]);
    await scegli("Lotto A");
    expect(statoProgetto.getState()).toMatchObject({ scopeId: 5, perimetro: "Lotto A" });
    expect(screen.getByRole("button", { name: "Scope: Lotto A" })).toBeTruthy();

    expect(await apri("Baseline")).toEqual(["Startup 🔒", "Rev. B"]);
    await scegli("Rev. B");
    expect(statoProgetto.getState()).toMatchObject({ baselineId: 4, baseline: "Rev. B" });

    fireEvent.click(screen.getByRole("button", { name: "Base EV: without contingency" }));
    expect(statoProgetto.getState().evBaseMode).toBe("bac_con_contingency");
    expect(screen.getByRole("button", { name: "Base EV: with contingency" })).toBeTruthy();
  });

  test("the summary button of a narrow window names every choice and opens them, each still working", async () => {
    statoProgetto.setState({ statusDate: "2026-03-31", statusDateState: "provvisorio", baseline: "Startup" });
    backEnd.comandi = { snapshot_elenco: SNAPSHOT, baseline_elenco: BASELINE, perimetri_elenco: PERIMETRI };
    render(<BarraContesto percorso={PERCORSO} />);
    const riassunto = screen.getByRole("button", { name: /^Context/ });
    expect(riassunto.textContent).toBe("Context2026-03-31 (Provisional) · Whole project · Startup · EV without contingency");
    expect(riassunto.getAttribute("aria-haspopup")).toBe("dialog");

    act(() => void fireEvent.click(riassunto));
    const riquadro = await screen.findByRole("dialog", { name: "Context" });
    const scelte = within(riquadro).getAllByRole("button").map((b) => b.getAttribute("aria-label") ?? b.textContent);
    expect(scelte).toEqual(["Status date: 2026-03-31", "Scope: Whole project", "Baseline: Startup", "Base EV: without contingency"]);
    act(() => void fireEvent.keyDown(within(riquadro).getByRole("button", { name: "Scope: Whole project" }), { key: "Enter" }));
    await scegli("Lotto A");
    fireEvent.click(within(riquadro).getByRole("button", { name: "Base EV: without contingency" }));
    expect(statoProgetto.getState()).toMatchObject({ scopeId: 5, perimetro: "Lotto A", evBaseMode: "bac_con_contingency" });
    expect(riassunto.textContent).toBe("Context2026-03-31 (Provisional) · Lotto A · Startup · EV with contingency");
  });

  test("a new snapshot or baseline shows as soon as the data change; Latest follows the newest snapshot", async () => {
    statoProgetto.setState({ statusDate: "2026-03-31", statusDateState: "bozza" });
    backEnd.comandi = { snapshot_elenco: SNAPSHOT, baseline_elenco: BASELINE, perimetri_elenco: PERIMETRI };
    render(<BarraContesto percorso={PERCORSO} />);
    // Read from the list: the newest snapshot's own state.
    await waitFor(() => expect(statoProgetto.getState().statusDateState).toBe("provvisorio"));

    backEnd.comandi = {
      snapshot_elenco: [{ ...SNAPSHOT[0], id: 9, statusDate: "2026-04-15", label: "Ri-sincronizzazione", source: "resync" }, ...SNAPSHOT],
      baseline_elenco: [...BASELINE, { id: 6, nome: "Budget Q2", bloccata: true, archiviata: false }],
      perimetri_elenco: PERIMETRI,
    };
    act(() => versioneDati.getState().aggiorna());
    await waitFor(() => expect(statoProgetto.getState()).toMatchObject({ snapshotId: null, statusDate: "2026-04-15" }));
    expect(screen.getByRole("button", { name: "Status date: 2026-04-15" })).toBeTruthy();
    expect(await apri("Status date")).toEqual(["Latest", "2026-04-15 — Ri-sincronizzazione", "2026-03-31 — Marzo", "2026-02-28"]);
    await chiudi();
    expect(await apri("Baseline")).toEqual(["Startup 🔒", "Rev. B", "Budget Q2 🔒"]);
    await scegli("Budget Q2 🔒");

    // A chosen snapshot keeps being the choice, with its state as it is now.
    await apri("Status date");
    await scegli("2026-03-31 — Marzo");
    backEnd.comandi.snapshot_elenco = SNAPSHOT.map((s) => (s.id === 7 ? { ...s, state: "finale" } : s));
    act(() => versioneDati.getState().aggiorna());
    await waitFor(() => expect(statoProgetto.getState()).toMatchObject({ snapshotId: 7, statusDateState: "finale" }));
  });

  test("empty lists: the empty lines, and Latest sets the status date to —", async () => {
    statoProgetto.setState({ statusDate: "2026-01-01" });
    backEnd.comandi = { snapshot_elenco: [], baseline_elenco: [], perimetri_elenco: [] };
    render(<BarraContesto percorso={PERCORSO} />);
    await waitFor(() => expect(backEnd.nomi()).toHaveLength(3));
    expect(await apri("Status date")).toEqual(["Latest", "No status date yet."]);
    await scegli("Latest");
    expect(statoProgetto.getState()).toMatchObject({ snapshotId: null, statusDate: "—" });
    // The stored default names no baseline of this project: the bar says so.
    await waitFor(() => expect(screen.getByRole("button", { name: "Baseline: None" })).toBeTruthy());
    expect(await apri("Baseline")).toEqual(["No baseline yet."]);
  });

  test("only archived baselines: an empty menu without the empty line", async () => {
    backEnd.comandi = { snapshot_elenco: [], baseline_elenco: [BASELINE[1]], perimetri_elenco: [] };
    render(<BarraContesto percorso={PERCORSO} />);
    await waitFor(() => expect(backEnd.nomi()).toHaveLength(3));
    await waitFor(() => expect(screen.getByRole("button", { name: "Baseline: None" })).toBeTruthy());
    expect(await apri("Baseline")).toEqual([]);
  });

  test("a list that fails to load notifies; the menus keep their fixed entries", async () => {
    backEnd.comandi = { snapshot_elenco: [], baseline_elenco: [], perimetri_elenco: new Error("database is locked") };
    render(<BarraContesto percorso={PERCORSO} />);
    await waitFor(() => expect(elencoAvvisi.getState().avvisi).toHaveLength(1));
    expect(elencoAvvisi.getState().avvisi[0]).toMatchObject({
      title: "Loading failed (perimetri_elenco)",
      description: "database is locked",
    });
    expect(await apri("Status date")).toEqual(["Latest", "No status date yet."]);
    await chiudi();
    expect(await apri("Scope")).toEqual(["Whole project"]);
  });
});
