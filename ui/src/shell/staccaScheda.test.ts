// Detaching a tab: the window asked of the shell, the tab closed at once,
// and the notice when there is no shell or the window cannot be made.
import { beforeEach, describe, expect, test, vi } from "vitest";

vi.mock("../servizi/trasporto/trasporto", () => ({ invoke: vi.fn(), invokeShell: vi.fn() }));
vi.mock("../servizi/trasporto/ambiente", () => ({ nelShell: vi.fn(), temaDesktop: () => null }));

import { nelShell } from "../servizi/trasporto/ambiente";
import { elencoAvvisi } from "../servizi/stato/avvisi";
import { statoLayout } from "../servizi/stato/statoLayout";
import { invokeShell } from "../servizi/trasporto/trasporto";
import { staccaScheda } from "./staccaScheda";

const invokeShellFinto = vi.mocked(invokeShell);

beforeEach(() => {
  vi.resetAllMocks();
  elencoAvvisi.setState({ avvisi: [] });
  statoLayout.setState({ tabs: [], activeTabId: null });
  statoLayout.getState().openScreen("gantt", "Gantt");
  statoLayout.getState().openScreen("wbs", "WBS «2»");
});

const schede = () => statoLayout.getState().tabs.map((t) => t.screenId);
const avvisi = () => elencoAvvisi.getState().avvisi.map((a) => [a.title, a.description]);
const scheda = (screenId: string) => statoLayout.getState().tabs.find((t) => t.screenId === screenId)!;

describe("staccaScheda", () => {
  test("asks the shell for a scheda- window on the screen's page and closes the tab at once", async () => {
    vi.mocked(nelShell).mockReturnValue(true);
    let crea!: () => void;
    invokeShellFinto.mockReturnValue(new Promise((r) => (crea = () => r(null))));
    const prima = Date.now();
    const fatto = staccaScheda(scheda("wbs"));
    expect(schede()).toEqual(["gantt"]);
    crea();
    await fatto;
    const [servizio, argomenti] = invokeShellFinto.mock.calls[0] as [string, Record<string, string>];
    expect(servizio).toBe("apri_finestra");
    expect(argomenti.titolo).toBe("WBS «2»");
    expect(argomenti.pagina).toBe(`index.html?screen=wbs&titolo=WBS%20%C2%AB2%C2%BB&finestra=${argomenti.etichetta}`);
    const ms = Number(/^scheda-wbs-(\d+)$/.exec(argomenti.etichetta)?.[1]);
    expect(ms).toBeGreaterThanOrEqual(prima);
    expect(argomenti.consegna).toBeNull();
    expect(avvisi()).toEqual([]);
  });

  test("a window that fails after the tab closed gives the notice and the tab stays closed", async () => {
    vi.mocked(nelShell).mockReturnValue(true);
    invokeShellFinto.mockRejectedValue(new Error("la finestra scheda-gantt-1 è già aperta"));
    await staccaScheda(scheda("gantt"));
    expect(schede()).toEqual(["wbs"]);
    expect(avvisi()).toEqual([['Detach "Gantt" into a window', "Available in a later phase of development."]]);
  });

  test("outside the shell only the notice, and the tab stays", async () => {
    vi.mocked(nelShell).mockReturnValue(false);
    await staccaScheda(scheda("gantt"));
    expect(invokeShellFinto).not.toHaveBeenCalled();
    expect(schede()).toEqual(["gantt", "wbs"]);
    expect(avvisi()).toEqual([['Detach "Gantt" into a window', "Available in a later phase of development."]]);
  });
});
