// The command list that the menus, the palette and the keyboard run, built
// once: "Go to" for each sidebar screen, the View commands, then the rest.
import { apriProgettoDaPagina, nuovoProgettoDaPagina } from "../servizi/stato/progetto";
import { statoAspetto } from "../servizi/stato/statoAspetto";
import { statoLayout } from "../servizi/stato/statoLayout";
import { SCHERMATE_BARRA } from "./schermate";
import { alternaSchermoIntero } from "./schermoIntero";

export interface ComandoShell {
  id: string;
  label: string;
  group: string;
  shortcut?: string;
  esegui(): void;
}

const PASSO_TESTO = 0.1;

const apri = (screenId: string, titolo: string) => () => statoLayout.getState().openScreen(screenId, titolo);

function cambiaTesto(passo: number): void {
  const { fontScale, setFontScale } = statoAspetto.getState();
  setFontScale(fontScale + passo);
}

function creaComandi(): ComandoShell[] {
  const vai: ComandoShell[] = SCHERMATE_BARRA.map((sc) => ({
    id: `vai.${sc.id}`,
    label: `Go to ${sc.label}`,
    group: "Go to",
    esegui: apri(sc.id, sc.label),
  }));
  const vista: ComandoShell[] = [
    { id: "vista.tema", label: "Toggle light/dark theme", esegui: () => statoAspetto.getState().toggleTheme() },
    { id: "vista.sidebar", label: "Show/hide sidebar", shortcut: "Ctrl+B", esegui: () => statoLayout.getState().toggleSidebar() },
    { id: "vista.chiudi-schede", label: "Close all tabs", esegui: () => statoLayout.getState().closeAllTabs() },
    { id: "vista.schermo-intero", label: "Full screen", shortcut: "F11", esegui: () => alternaSchermoIntero() },
    { id: "vista.testo-piu-grande", label: "Increase text size", esegui: () => cambiaTesto(PASSO_TESTO) },
    { id: "vista.testo-piu-piccolo", label: "Decrease text size", esegui: () => cambiaTesto(-PASSO_TESTO) },
  ].map((c) => ({ ...c, group: "View" }));
  const altri: ComandoShell[] = [
    // The import flow, its engine comparison and its dialog load on first use.
    {
      id: "file.importa-workbook",
      label: "Import Excel workbook…",
      group: "File",
      esegui: () => void import("../workbook/importaWorkbook").then((m) => m.importaWorkbookDaPagina()),
    },
    // The export flow and the cache it computes load on first use.
    {
      id: "file.esporta-workbook",
      label: "Export Excel workbook…",
      group: "File",
      esegui: () => void import("../workbook/esportaWorkbook").then((m) => m.esportaWorkbookDaPagina()),
    },
    { id: "progetto.monitoraggio", label: "EVM Monitoring…", group: "Project", esegui: apri("monitoraggio", "EVM Monitoring") },
    { id: "progetto.governance", label: "Cost governance…", group: "Project", esegui: apri("governance-costi", "Cost governance") },
    { id: "progetto.blocca-baseline", label: "Lock baseline…", group: "Project", esegui: apri("baseline-cr", "Baseline and change requests") },
    { id: "progetto.change-request", label: "New change request…", group: "Project", esegui: apri("baseline-cr", "Baseline and change requests") },
    { id: "analisi.confronta-baseline", label: "Compare baseline…", group: "Analysis", esegui: apri("baseline-cr", "Baseline and change requests") },
    { id: "analisi.eac", label: "EAC forecast…", group: "Analysis", esegui: apri("forecast", "Forecast") },
    { id: "analisi.earned-schedule", label: "Earned Schedule", group: "Analysis", esegui: apri("forecast", "Forecast") },
    { id: "analisi.qualita-dati", label: "Data quality…", group: "Analysis", esegui: apri("qualita-dati", "Data quality") },
    { id: "file.esporta-report", label: "Export PDF report…", group: "File", esegui: apri("report", "Report") },
    { id: "progetto.calendari", label: "Working calendars…", group: "Project", esegui: apri("calendari", "Working calendars") },
    { id: "progetto.nuovo-task", label: "New task…", group: "Project", esegui: apri("task-risorse", "Tasks and resources") },
    { id: "file.nuovo", label: "New project…", group: "File", esegui: () => void nuovoProgettoDaPagina() },
    { id: "file.apri", label: "Open project…", group: "File", esegui: () => void apriProgettoDaPagina() },
    {
      id: "file.importa-piano",
      label: "Import plan from MS Project export…",
      group: "File",
      esegui: () => statoLayout.getState().setImportWizardOpen(true),
    },
    {
      id: "progetto.risincronizza",
      label: "Re-sync plan",
      group: "Project",
      esegui: () => statoLayout.getState().setResyncDialogOpen(true),
    },
    {
      id: "aiuto.diagnostica",
      label: "Diagnostics…",
      group: "Help",
      esegui: () => statoLayout.getState().setDiagnosticsDialogOpen(true),
    },
    { id: "aiuto.guida", label: "Guide", group: "Help", esegui: apri("guida", "Guide") },
    { id: "aiuto.about", label: "About", group: "Help", esegui: apri("about", "About") },
  ];
  return [...vai, ...vista, ...altri];
}

export const COMANDI: readonly ComandoShell[] = creaComandi();

export function comando(id: string): ComandoShell | undefined {
  return COMANDI.find((c) => c.id === id);
}

/** Runs the first command with that id; an unknown id does nothing. */
export function eseguiComando(id: string): void {
  comando(id)?.esegui();
}
