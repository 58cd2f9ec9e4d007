// The screen registry, the command list and the menus that name its
// commands, and what running a command does to the stores.
import { beforeEach, describe, expect, test, vi } from "vitest";
import { elencoAvvisi } from "../servizi/stato/avvisi";
import { statoAspetto } from "../servizi/stato/statoAspetto";
import { statoLayout } from "../servizi/stato/statoLayout";
import { COMANDI, eseguiComando } from "./elencoComandi";
import { MENU } from "./menu";
import { GRUPPI, SCHERMATE, SCHERMATE_BARRA } from "./schermate";

beforeEach(() => {
  statoLayout.setState({
    tabs: [],
    activeTabId: null,
    sidebarCollapsed: false,
    diagnosticsDialogOpen: false,
    importWizardOpen: false,
    resyncDialogOpen: false,
  });
  statoAspetto.setState({ theme: "chiaro", fontScale: 1 });
  elencoAvvisi.setState({ avvisi: [] });
});

describe("the registry", () => {
  test("screens have distinct ids; the sidebar's are grouped in group order", () => {
    expect(new Set(SCHERMATE.map((s) => s.id)).size).toBe(SCHERMATE.length);
    const ordineGruppi = SCHERMATE_BARRA.map((s) => GRUPPI.findIndex((g) => g.id === s.gruppo));
    expect(ordineGruppi).toEqual([...ordineGruppi].sort((a, b) => a - b));
    expect(SCHERMATE.filter((s) => s.gruppo === null).map((s) => s.id)).toEqual(["home", "calendari", "guida", "about"]);
  });
});

describe("the command list", () => {
  test("ids are distinct; it starts with Go to for each sidebar screen, in sidebar order, then View", () => {
    expect(new Set(COMANDI.map((c) => c.id)).size).toBe(COMANDI.length);
    const vai = COMANDI.slice(0, SCHERMATE_BARRA.length);
    expect(vai.map((c) => [c.id, c.label, c.group])).toEqual(
      SCHERMATE_BARRA.map((s) => [`vai.${s.id}`, `Go to ${s.label}`, "Go to"]),
    );
    const dopo = COMANDI.slice(SCHERMATE_BARRA.length).map((c) => c.group);
    const vista = dopo.filter((g) => g === "View").length;
    expect(vista).toBeGreaterThan(0);
    expect(dopo.slice(0, vista)).toEqual(Array(vista).fill("View"));
  });

  test("every menu entry names a command of the list", () => {
    const ids = new Set(COMANDI.map((c) => c.id));
    const mancanti = MENU.flatMap((m) => m.sezioni.flat()).filter((id) => !ids.has(id));
    expect(mancanti).toEqual([]);
  });
});

describe("running commands", () => {
  const schede = () => statoLayout.getState().tabs.map((t) => [t.screenId, t.title]);

  test("Go to Dashboard twice leaves one Dashboard tab, active", () => {
    eseguiComando("vai.dashboard");
    eseguiComando("vai.wbs");
    eseguiComando("vai.dashboard");
    const { tabs, activeTabId } = statoLayout.getState();
    expect(schede()).toEqual([
      ["dashboard", "Dashboard"],
      ["wbs", "WBS"],
    ]);
    expect(activeTabId).toBe(tabs[0].id);
  });

  test.each([
    ["analisi.eac", "forecast", "Forecast"],
    ["analisi.earned-schedule", "forecast", "Forecast"],
    ["progetto.change-request", "baseline-cr", "Baseline and change requests"],
    ["file.esporta-report", "report", "Report"],
    ["progetto.nuovo-task", "task-risorse", "Tasks and resources"],
    ["aiuto.about", "about", "About"],
  ])("%s opens %s titled %s", (id, screenId, titolo) => {
    eseguiComando(id);
    expect(schede()).toEqual([[screenId, titolo]]);
  });

  test("an unknown id does nothing", () => {
    eseguiComando("vai.nessuna");
    expect(statoLayout.getState().tabs).toEqual([]);
    expect(elencoAvvisi.getState().avvisi).toEqual([]);
  });

  test("text size steps by 0.1 and stops at 1.4 and 0.8", () => {
    for (let i = 0; i < 6; i++) eseguiComando("vista.testo-piu-grande");
    expect(statoAspetto.getState().fontScale).toBe(1.4);
    for (let i = 0; i < 8; i++) eseguiComando("vista.testo-piu-piccolo");
    expect(statoAspetto.getState().fontScale).toBe(0.8);
    eseguiComando("vista.testo-piu-grande");
    expect(statoAspetto.getState().fontScale).toBe(0.9);
  });

  test("view commands toggle the theme and the sidebar, and close every tab", () => {
    eseguiComando("vista.tema");
    eseguiComando("vista.sidebar");
    eseguiComando("vai.gantt");
    eseguiComando("vista.chiudi-schede");
    expect(statoAspetto.getState().theme).toBe("scuro");
    expect(statoLayout.getState()).toMatchObject({ sidebarCollapsed: true, tabs: [], activeTabId: null });
    eseguiComando("aiuto.diagnostica");
    expect(statoLayout.getState().diagnosticsDialogOpen).toBe(true);
  });

  test("plan import and re-sync open their dialogs", () => {
    eseguiComando("file.importa-piano");
    eseguiComando("progetto.risincronizza");
    expect(statoLayout.getState()).toMatchObject({ importWizardOpen: true, resyncDialogOpen: true });
    expect(elencoAvvisi.getState().avvisi).toEqual([]);
  });

  test("actions that need the desktop shell say so with their own label", async () => {
    // Both workbook flows load on first use.
    eseguiComando("file.importa-workbook");
    await vi.dynamicImportSettled();
    eseguiComando("file.esporta-workbook");
    await vi.dynamicImportSettled();
    expect(elencoAvvisi.getState().avvisi.map((a) => [a.title, a.description])).toEqual([
      ["Import Excel workbook…", "Available in a later phase of development."],
      ["Export Excel workbook…", "Available in a later phase of development."],
    ]);
  });
});
