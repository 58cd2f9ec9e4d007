// The screens of the application core, of the plan model, of the kanban
// boards, of the site records and of project governance, by screen id, for
// the shell to mount in a tab. Each is a plain component without properties: it reads the open
// project and the acting user from the project store. A screen may load on
// first use, so the shell mounts them inside a Suspense boundary.
import { type ComponentType, lazy } from "react";
import { SchermataAbout } from "./about/SchermataAbout";
import { SchermataHome } from "./home/SchermataHome";
import { SchermataPerimetriUtenti } from "./perimetri-utenti/SchermataPerimetriUtenti";
import { SchermataCalendari } from "./calendari/SchermataCalendari";
import { SchermataGantt } from "./gantt/SchermataGantt";
import { SchermataTaskRisorse } from "./task-risorse/SchermataTaskRisorse";
import { SchermataWbs } from "./wbs/SchermataWbs";
import { SchermataKanban } from "./kanban/SchermataKanban";
import { SchermataQualitaDati } from "./qualita-dati/SchermataQualitaDati";
import { SchermataReport } from "./report/SchermataReport";
import { SchermataOpenPoint, SchermataPunchList } from "./registri/SchermataRegistro";
import { SchermataBaselineCr } from "./governo/SchermataBaselineCr";
import { SchermataBufferRiserve } from "./governo/SchermataBufferRiserve";
import { SchermataGovernanceCosti } from "./governo/SchermataGovernanceCosti";
import { SchermataAvanzamento } from "./avanzamento/SchermataAvanzamento";
import { SchermataApprovazioni } from "./avanzamento/SchermataApprovazioni";
import { SchermataCronologiaVersioni } from "./cronologia/SchermataCronologiaVersioni";

// The Guide and its Markdown renderer load when it is first opened.
const SchermataGuida = lazy(async () => ({ default: (await import("./guida/SchermataGuida")).SchermataGuida }));

// The analysis screens load, as one script, when the first of them is opened.
const analisi = () => import("./analisi");
const SchermataDashboard = lazy(async () => ({ default: (await analisi()).SchermataDashboard }));
const SchermataMonitoraggio = lazy(async () => ({ default: (await analisi()).SchermataMonitoraggio }));
const SchermataForecast = lazy(async () => ({ default: (await analisi()).SchermataForecast }));

export const schermateNucleo: Record<string, ComponentType> = {
  home: SchermataHome,
  "perimetri-utenti": SchermataPerimetriUtenti,
  guida: SchermataGuida,
  about: SchermataAbout,
};

/** The plan model's screens, by screen id. */
export const schermatePiano: Record<string, ComponentType> = {
  wbs: SchermataWbs,
  "task-risorse": SchermataTaskRisorse,
  gantt: SchermataGantt,
  calendari: SchermataCalendari,
};

/** The progress and approvals screens, by screen id. */
export const schermateLavoro: Record<string, ComponentType> = {
  avanzamento: SchermataAvanzamento,
  approvazioni: SchermataApprovazioni,
};

/** The kanban boards' screen, by screen id. */
export const schermateKanban: Record<string, ComponentType> = {
  kanban: SchermataKanban,
};

/** The earned-value analysis screens, by screen id. */
export const schermateAnalisi: Record<string, ComponentType> = {
  dashboard: SchermataDashboard,
  monitoraggio: SchermataMonitoraggio,
  forecast: SchermataForecast,
  "qualita-dati": SchermataQualitaDati,
  report: SchermataReport,
};

/** The site records' screens, by screen id. */
export const schermateRegistri: Record<string, ComponentType> = {
  "punch-list": SchermataPunchList,
  "open-point": SchermataOpenPoint,
};

/** The project governance screens, by screen id. */
export const schermateGoverno: Record<string, ComponentType> = {
  "baseline-cr": SchermataBaselineCr,
  "governance-costi": SchermataGovernanceCosti,
  "buffer-riserve": SchermataBufferRiserve,
};

/** The hub synchronisation's screens, by screen id. */
export const schermateSync: Record<string, ComponentType> = {
  "cronologia-versioni": SchermataCronologiaVersioni,
};

export { SchermataAccesso } from "./accesso/SchermataAccesso";
export { DialogoCambioPassword } from "./accesso/DialogoCambioPassword";
