// The page's stores: their operations, what they write to local storage and
// how they come back from it.
import { beforeEach, describe, expect, test, vi } from "vitest";
import { archivioFinto } from "../../prove/archivioFinto";

beforeEach(() => {
  vi.resetModules();
});

async function caricaAspetto() {
  return (await import("./statoAspetto")).statoAspetto;
}
async function caricaLayout() {
  return (await import("./statoLayout")).statoLayout;
}

describe("statoAspetto", () => {
  test("font scale is clamped to 0.8 … 1.4 and steps of 0.1 stay clean", async () => {
    archivioFinto();
    const aspetto = await caricaAspetto();
    for (const [dato, atteso] of [
      [2, 1.4],
      [0.5, 0.8],
      [1.2, 1.2],
      [1 + 0.1 + 0.1 + 0.1, 1.3],
      [Number.NaN, 1],
    ]) {
      aspetto.getState().setFontScale(dato);
      expect(aspetto.getState().fontScale).toBe(atteso);
    }
  });

  test("every change is written as {state, version: 0} and read back at start", async () => {
    const archivio = archivioFinto();
    let aspetto = await caricaAspetto();
    aspetto.getState().toggleTheme();
    aspetto.getState().setFontScale(1.1);
    expect(archivio.json("orvanta.preferenze-aspetto")).toEqual({ state: { theme: "scuro", fontScale: 1.1 }, version: 0 });

    vi.resetModules();
    aspetto = await caricaAspetto();
    expect(aspetto.getState()).toMatchObject({ theme: "scuro", fontScale: 1.1 });
  });

  test.each([
    ["text that is not JSON", "{not json"],
    ["a JSON array", "[1,2]"],
    ["fields of the wrong kind", JSON.stringify({ state: { theme: "blu", fontScale: "big" }, version: 0 })],
    ["another version", JSON.stringify({ state: { theme: "scuro", fontScale: 1.2 }, version: 3 })],
  ])("an unreadable storage (%s) leaves the defaults", async (_, testo) => {
    archivioFinto({ "orvanta.preferenze-aspetto": testo });
    const aspetto = await caricaAspetto();
    expect(aspetto.getState()).toMatchObject({ theme: "chiaro", fontScale: 1 });
  });

  test("a storage that refuses reads and writes leaves the defaults and the page working", async () => {
    const archivio = archivioFinto();
    archivio.guasto = "lettura";
    const aspetto = await caricaAspetto();
    expect(aspetto.getState().theme).toBe("chiaro");
    archivio.guasto = "scrittura";
    expect(() => aspetto.getState().setTheme("scuro")).not.toThrow();
    expect(aspetto.getState().theme).toBe("scuro");
  });

  test("the desktop's dark preference is the theme until the user has stored one", async () => {
    vi.stubGlobal("orvantaTemaDesktop", "dark");
    archivioFinto();
    expect((await caricaAspetto()).getState().theme).toBe("scuro");

    vi.resetModules();
    archivioFinto({ "orvanta.preferenze-aspetto": JSON.stringify({ state: { theme: "chiaro", fontScale: 1 }, version: 0 }) });
    expect((await caricaAspetto()).getState().theme).toBe("chiaro");
  });

  test("applicaAspetto sets the theme attribute and the root font size", async () => {
    archivioFinto();
    const { applicaAspetto } = await import("./statoAspetto");
    const attributi = new Map<string, string>();
    const radice = { setAttribute: (k: string, v: string) => attributi.set(k, v), style: { fontSize: "" } };
    applicaAspetto({ theme: "scuro", fontScale: 1.2 }, radice as unknown as HTMLElement);
    expect([attributi.get("data-theme"), radice.style.fontSize]).toEqual(["dark", "120%"]);
    applicaAspetto({ theme: "chiaro", fontScale: 0.8 }, radice as unknown as HTMLElement);
    expect([attributi.get("data-theme"), radice.style.fontSize]).toEqual(["light", "80%"]);
  });
});

describe("statoLayout", () => {
  test("one tab per screen; opening an open screen activates its tab", async () => {
    archivioFinto();
    const layout = await caricaLayout();
    layout.getState().openScreen("dashboard", "Dashboard");
    layout.getState().openScreen("guida", "Guide");
    layout.getState().openScreen("dashboard", "Dashboard");
    const { tabs, activeTabId } = layout.getState();
    expect(tabs.map((t) => t.screenId)).toEqual(["dashboard", "guida"]);
    expect(activeTabId).toBe(tabs[0].id);
    expect(tabs[0].id).toMatch(/^dashboard-\d+$/);
  });

  test("closing the active tab activates the last remaining one; closing another keeps the active one", async () => {
    archivioFinto();
    const layout = await caricaLayout();
    for (const s of ["a", "b", "c", "d", "e"]) layout.getState().openScreen(s, s);
    const id = (s: string) => layout.getState().tabs.find((t) => t.screenId === s)!.id;
    layout.getState().setActiveTab(id("c"));
    layout.getState().closeTab(id("c"));
    expect(layout.getState().activeTabId).toBe(id("e"));
    layout.getState().closeTab(id("a"));
    expect(layout.getState().activeTabId).toBe(id("e"));
    layout.getState().closeAllTabs();
    expect(layout.getState()).toMatchObject({ tabs: [], activeTabId: null });
  });

  test.each([
    ["a", "c", ["b", "c", "a", "d"]],
    ["d", "b", ["a", "d", "b", "c"]],
    ["a", "x", ["a", "b", "c", "d"]],
    ["x", "a", ["a", "b", "c", "d"]],
  ])("reorderTabs(%s onto %s)", async (trascinata, bersaglio, atteso) => {
    archivioFinto();
    const layout = await caricaLayout();
    for (const s of ["a", "b", "c", "d"]) layout.getState().openScreen(s, s);
    const id = (s: string) => layout.getState().tabs.find((t) => t.screenId === s)?.id ?? s;
    layout.getState().reorderTabs(id(trascinata), id(bersaglio));
    expect(layout.getState().tabs.map((t) => t.screenId)).toEqual(atteso);
  });

  test("only the sidebar flag, the tabs and the active tab are stored, and they come back", async () => {
    const archivio = archivioFinto();
    let layout = await caricaLayout();
    layout.getState().openScreen("guida", "Guide");
    layout.getState().toggleSidebar();
    layout.getState().setDiagnosticsDialogOpen(true);
    const salvato = archivio.json("orvanta.layout") as { state: Record<string, unknown>; version: number };
    expect(Object.keys(salvato.state).sort()).toEqual(["activeTabId", "sidebarCollapsed", "tabs"]);
    expect(salvato.version).toBe(0);

    vi.resetModules();
    layout = await caricaLayout();
    expect(layout.getState()).toMatchObject({ sidebarCollapsed: true, diagnosticsDialogOpen: false });
    expect(layout.getState().tabs.map((t) => t.title)).toEqual(["Guide"]);
    expect(layout.getState().activeTabId).toBe(layout.getState().tabs[0].id);
  });

  test("a narrow window collapses the sidebar and widening opens it again; the user's own choice stays", async () => {
    const archivio = archivioFinto();
    const layout = await caricaLayout();
    const compressa = () => layout.getState().sidebarCollapsed;
    layout.getState().fitSidebarToWindow(true);
    expect(compressa()).toBe(true);
    // Not the user's choice: the stored flag stays open.
    expect((archivio.json("orvanta.layout") as { state: { sidebarCollapsed: boolean } }).state.sidebarCollapsed).toBe(false);
    layout.getState().fitSidebarToWindow(false);
    expect(compressa()).toBe(false);

    // Opened by the user in a narrow window, it stays open until the window narrows again.
    layout.getState().fitSidebarToWindow(true);
    layout.getState().toggleSidebar();
    layout.getState().fitSidebarToWindow(true);
    expect(compressa()).toBe(false);
    // Collapsed by the user, widening leaves it collapsed.
    layout.getState().toggleSidebar();
    layout.getState().fitSidebarToWindow(false);
    expect(compressa()).toBe(true);
  });

  test("stored tabs of the wrong shape and an active id of no tab are not taken", async () => {
    archivioFinto({
      "orvanta.layout": JSON.stringify({
        state: { sidebarCollapsed: "yes", tabs: [{ id: 3 }], activeTabId: "x" },
        version: 0,
      }),
    });
    expect((await caricaLayout()).getState()).toMatchObject({ sidebarCollapsed: false, tabs: [], activeTabId: null });
    vi.resetModules();
    archivioFinto({
      "orvanta.layout": JSON.stringify({
        state: { tabs: [{ id: "home-1", screenId: "home", title: "Home" }], activeTabId: "gone-2" },
        version: 0,
      }),
    });
    expect((await caricaLayout()).getState()).toMatchObject({ tabs: [{ id: "home-1" }], activeTabId: null });
  });
});

describe("statoProgetto", () => {
  test("impostaProgetto opens the project and resets the context and the acting user", async () => {
    const { statoProgetto, apriInfoProgetto } = await import("./statoProgetto");
    const s = () => statoProgetto.getState();
    s().setAttore(1, "Admin", ["amministratore", "supervisore"]);
    s().setScope(4, "Area 1");
    s().setBaseline(2, "B2");
    s().setSnapshot(7, "2026-01-31", "finale");
    s().setAnomalyCount(5);
    expect(s()).toMatchObject({ attoreId: 1, userName: "Admin", userRole: "amministratore / supervisore" });

    apriInfoProgetto({
      percorso: "/p/x.orvanta",
      nome: "x",
      origine: "manuale",
      dataInizio: null,
      dataFinePrevista: "2026-12-31",
      dataDiStato: null,
    });
    expect(s()).toMatchObject({
      projectName: "x",
      percorso: "/p/x.orvanta",
      statusDate: "—",
      dataFinePrevista: "2026-12-31",
      snapshotId: null,
      scopeId: null,
      perimetro: "Whole project",
      baselineId: null,
      baseline: "Startup",
      attoreId: null,
      userName: "—",
      userRole: "—",
      userRuoli: [],
      anomalyCount: 0,
    });
    // The badge of the status-date state is left as it was.
    expect(s().statusDateState).toBe("finale");
  });

  test("setSnapshot changes the state only when given; setAttore(null) signs out", async () => {
    const { statoProgetto } = await import("./statoProgetto");
    const s = () => statoProgetto.getState();
    s().setSnapshot(3, "2026-02-01", "provvisorio");
    s().setSnapshot(null, "2026-03-01");
    expect(s()).toMatchObject({ snapshotId: null, statusDate: "2026-03-01", statusDateState: "provvisorio" });
    s().setAttore(9, "Eva", ["supervisore"]);
    s().setAttore(null);
    expect(s()).toMatchObject({ attoreId: null, userName: "—", userRole: "—", userRuoli: [] });
  });
});
