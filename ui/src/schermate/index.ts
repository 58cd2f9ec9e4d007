// The screens of the application core, of the plan model, of the kanban
// boards, of the site records and of project governance, by screen id, for
// the shell to mount in a tab. Each is a plain component without properties: it reads the open
// project and the acting user from the project store. A screen may load on
// first use, so the shell mounts them inside a Suspense boundary.
import { type ComponentType, lazy } from "react";
import { SchermataAbout } from "./about/SchermataAbout";
import { SchermataHome } from "./home/SchermataHome";
import { SchermataPerimetriUtenti } from "./perimetri-utenti/SchermataPerimetriUtenti";

// Every screen but Home and the small ones of the core is loaded apart: the
// page starts without their code (the data table, the Gantt, the boards) to
// read and compile, and fetches it once it has started, so that a screen
// opened later is there at once. The Guide and its Markdown renderer load
// only when it is first opened.
const caricaTaskRisorse = () => import("./task-risorse/SchermataTaskRisorse");
const caricaGantt = () => import("./gantt/SchermataGantt");
const caricaWbs = () => import("./wbs/SchermataWbs");
const caricaCalendari = () => import("./calendari/SchermataCalendari");
const caricaKanban = () => import("./kanban/SchermataKanban");
const caricaAnalisi = () => import("./analisi");
const caricaQualitaDati = () => import("./qualita-dati/SchermataQualitaDati");
const caricaReport = () => import("./report/SchermataReport");
const caricaRegistri = () => import("./registri/SchermataRegistro");
const caricaDailyReport = () => import("./daily-report/SchermataDailyReport");
const caricaMasterReport = () => import("./master-report/SchermataMasterReport");
const caricaBaselineCr = () => import("./governo/SchermataBaselineCr");
const caricaBufferRiserve = () => import("./governo/SchermataBufferRiserve");
const caricaGovernanceCosti = () => import("./governo/SchermataGovernanceCosti");
const caricaAvanzamento = () => import("./avanzamento/SchermataAvanzamento");
const caricaApprovazioni = () => import("./avanzamento/SchermataApprovazioni");
const caricaCronologiaVersioni = () => import("./cronologia/SchermataCronologiaVersioni");
const caricaDocumentazione = () => import("./documentazione/SchermataDocumentazione");

/** Fetches the code of the screens loaded apart, but the Guide's. */
export function precaricaSchermate(): void {
  for (const carica of [
    caricaTaskRisorse,
    caricaGantt,
    caricaWbs,
    caricaCalendari,
    caricaKanban,
    caricaAnalisi,
    caricaQualitaDati,
    caricaReport,
    caricaRegistri,
    caricaDailyReport,
    caricaMasterReport,
    caricaBaselineCr,
    caricaBufferRiserve,
    caricaGovernanceCosti,
    caricaAvanzamento,
    caricaApprovazioni,
    caricaCronologiaVersioni,
    caricaDocumentazione,
  ])
    void carica();
}

const SchermataGuida = lazy(async () => ({ default: (await import("./guida/SchermataGuida")).SchermataGuida }));
const SchermataCalendari = lazy(async () => ({ default: (await caricaCalendari()).SchermataCalendari }));
const SchermataGantt = lazy(async () => ({ default: (await caricaGantt()).SchermataGantt }));
const SchermataTaskRisorse = lazy(async () => ({ default: (await caricaTaskRisorse()).SchermataTaskRisorse }));
const SchermataWbs = lazy(async () => ({ default: (await caricaWbs()).SchermataWbs }));
const SchermataKanban = lazy(async () => ({ default: (await caricaKanban()).SchermataKanban }));
const SchermataDashboard = lazy(async () => ({ default: (await caricaAnalisi()).SchermataDashboard }));
const SchermataMonitoraggio = lazy(async () => ({ default: (await caricaAnalisi()).SchermataMonitoraggio }));
const SchermataForecast = lazy(async () => ({ default: (await caricaAnalisi()).SchermataForecast }));
const SchermataQualitaDati = lazy(async () => ({ default: (await caricaQualitaDati()).SchermataQualitaDati }));
const SchermataReport = lazy(async () => ({ default: (await caricaReport()).SchermataReport }));
const SchermataPunchList = lazy(async () => ({ default: (await caricaRegistri()).SchermataPunchList }));
const SchermataOpenPoint = lazy(async () => ({ default: (await caricaRegistri()).SchermataOpenPoint }));
const SchermataDailyReport = lazy(async () => ({ default: (await caricaDailyReport()).SchermataDailyReport }));
const SchermataMasterReport = lazy(async () => ({ default: (await caricaMasterReport()).SchermataMasterReport }));
const SchermataBaselineCr = lazy(async () => ({ default: (await caricaBaselineCr()).SchermataBaselineCr }));
const SchermataBufferRiserve = lazy(async () => ({ default: (await caricaBufferRiserve()).SchermataBufferRiserve }));
const SchermataGovernanceCosti = lazy(async () => ({ default: (await caricaGovernanceCosti()).SchermataGovernanceCosti }));
const SchermataAvanzamento = lazy(async () => ({ default: (await caricaAvanzamento()).SchermataAvanzamento }));
const SchermataApprovazioni = lazy(async () => ({ default: (await caricaApprovazioni()).SchermataApprovazioni }));
const SchermataDocumentazione = lazy(async () => ({ default: (await caricaDocumentazione()).SchermataDocumentazione }));
const SchermataCronologiaVersioni = lazy(async () => ({
  default: (await caricaCronologiaVersioni()).SchermataCronologiaVersioni,
}));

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
  documentazione: SchermataDocumentazione,
  "daily-report": SchermataDailyReport,
  "master-report": SchermataMasterReport,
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
