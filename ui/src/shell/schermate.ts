// The registry of the application's screens: their ids, labels and icons,
// and the sidebar groups that list 22 of them. The other four are opened
// from menus and buttons only.
import type { ComponentType } from "react";
import { IconaCalendario, type PropsIcona } from "../componenti/icone";
import * as I from "./icone";

export type IdGruppo = "lavoro" | "analisi" | "governo" | "documentazione" | "coordinamento";

export interface Schermata {
  id: string;
  label: string;
  Icona: ComponentType<PropsIcona>;
  /** The sidebar group; null for the screens the sidebar does not list. */
  gruppo: IdGruppo | null;
}

export const GRUPPI: readonly { id: IdGruppo; label: string }[] = [
  { id: "lavoro", label: "Work" },
  { id: "analisi", label: "Analysis" },
  { id: "governo", label: "Governance" },
  { id: "documentazione", label: "Documentation" },
  { id: "coordinamento", label: "Coordination" },
];

const s = (id: string, label: string, Icona: ComponentType<PropsIcona>, gruppo: IdGruppo | null): Schermata => ({
  id,
  label,
  Icona,
  gruppo,
});

/** The 26 screens; the grouped ones in sidebar order. */
export const SCHERMATE: readonly Schermata[] = [
  s("avanzamento", "Progress", I.IconaAvanzamento, "lavoro"),
  s("approvazioni", "Approvals", I.IconaApprovazioni, "lavoro"),
  s("dashboard", "Dashboard", I.IconaCruscotto, "analisi"),
  s("wbs", "WBS", I.IconaWbs, "analisi"),
  s("task-risorse", "Tasks and resources", I.IconaTaskRisorse, "analisi"),
  s("gantt", "Gantt", I.IconaGantt, "analisi"),
  s("forecast", "Forecast", I.IconaPrevisione, "analisi"),
  s("kanban", "Kanban", I.IconaKanban, "analisi"),
  s("buffer-riserve", "Buffer and reserves", I.IconaRiserve, "analisi"),
  s("monitoraggio", "EVM Monitoring", I.IconaMonitoraggio, "analisi"),
  s("baseline-cr", "Baseline and change requests", I.IconaBaseline, "governo"),
  s("governance-costi", "Cost governance", I.IconaCosti, "governo"),
  s("qualita-dati", "Data quality", I.IconaQualita, "governo"),
  s("punch-list", "Punch List", I.IconaPunchList, "governo"),
  s("open-point", "Open Points", I.IconaOpenPoint, "governo"),
  s("daily-report", "Daily Report", I.IconaDailyReport, "governo"),
  s("report", "Status Report", I.IconaReport, "governo"),
  s("master-report", "Master Report", I.IconaMasterReport, "governo"),
  s("documentazione", "Documents", I.IconaDocumenti, "documentazione"),
  s("perimetri-utenti", "User scopes", I.IconaUtenti, "coordinamento"),
  s("cronologia-versioni", "Version history", I.IconaCronologia, "coordinamento"),
  s("sincronizzazione", "Synchronization", I.IconaSincronizzazione, "coordinamento"),
  s("home", "Home", I.IconaCasa, null),
  s("calendari", "Working calendars", IconaCalendario, null),
  s("guida", "Guide", I.IconaGuida, null),
  s("about", "About", I.IconaInformazioni, null),
];

/** The sidebar's screens, in sidebar order. */
export const SCHERMATE_BARRA: readonly Schermata[] = SCHERMATE.filter((x) => x.gruppo !== null);

export function schermata(id: string): Schermata | undefined {
  return SCHERMATE.find((x) => x.id === id);
}
