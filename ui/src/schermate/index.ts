// The screens of the application core, of the plan model, of the kanban
// boards, of the site records and of project governance, by screen id, for
// the shell to mount in a tab. Each is a plain component without properties: it reads the open
// project and the acting user from the project store. A screen may load on
// first use, so the shell mounts them inside a Suspense boundary.
import type { ComponentType } from "react";
import { modulo, pigro } from "../componenti/pigro";
import type { ComandoSoloPercorso } from "../servizi/trasporto/comandi";
import { precaricaLista } from "../servizi/trasporto/listeCondivise";
import { statoLayout } from "../servizi/stato/statoLayout";
import { statoProgetto } from "../servizi/stato/statoProgetto";
import { SchermataAbout } from "./about/SchermataAbout";
import { SchermataHome } from "./home/SchermataHome";
import { SchermataPerimetriUtenti } from "./perimetri-utenti/SchermataPerimetriUtenti";

// Every screen but Home and the small ones of the core is loaded apart: the
// page starts without their code (the data table, the Gantt, the boards) to
// read and compile, and fetches it once it has started, so that a screen
// opened later is there at once. The Guide and its Markdown renderer load
// only when it is first opened.
const caricaTaskRisorse = modulo(() => import("./task-risorse/SchermataTaskRisorse"));
const caricaGantt = modulo(() => import("./gantt/SchermataGantt"));
const caricaWbs = modulo(() => import("./wbs/SchermataWbs"));
const caricaCalendari = modulo(() => import("./calendari/SchermataCalendari"));
const caricaKanban = modulo(() => import("./kanban/SchermataKanban"));
const caricaAnalisi = modulo(() => import("./analisi"));
const caricaQualitaDati = modulo(() => import("./qualita-dati/SchermataQualitaDati"));
const caricaReport = modulo(() => import("./report/SchermataReport"));
const caricaRegistri = modulo(() => import("./registri/SchermataRegistro"));
const caricaDailyReport = modulo(() => import("./daily-report/SchermataDailyReport"));
const caricaMasterReport = modulo(() => import("./master-report/SchermataMasterReport"));
const caricaBaselineCr = modulo(() => import("./governo/SchermataBaselineCr"));
const caricaBufferRiserve = modulo(() => import("./governo/SchermataBufferRiserve"));
const caricaGovernanceCosti = modulo(() => import("./governo/SchermataGovernanceCosti"));
const caricaAvanzamento = modulo(() => import("./avanzamento/SchermataAvanzamento"));
const caricaApprovazioni = modulo(() => import("./avanzamento/SchermataApprovazioni"));
const caricaCronologiaVersioni = modulo(() => import("./cronologia/SchermataCronologiaVersioni"));
const caricaSincronizzazione = modulo(() => import("./sincronizzazione/SchermataSincronizzazione"));
const caricaDocumentazione = modulo(() => import("./documentazione/SchermataDocumentazione"));

const DA_PRECARICARE = [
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
  caricaSincronizzazione,
  caricaDocumentazione,
];

/** Where the browser does not tell when the page is idle, the wait before each screen's code is fetched. */
const QUIETE_MS = 300;

/** Calls `fai` once the page is idle: after its frames are drawn and no event waits. */
function quandoInattiva(fai: () => void): void {
  if (typeof requestIdleCallback === "function") requestIdleCallback(fai, { timeout: 5000 });
  else setTimeout(fai, QUIETE_MS);
}

/**
 * Fetches the code of the screens loaded apart, but the Guide's, one screen
 * at a time and only while the page is idle: the page's first frames, and
 * whatever a user opens, never wait behind code fetched ahead, and a
 * screen opened meanwhile is fetched at once by its own import.
 */
export function precaricaSchermate(): void {
  let prossima = 0;
  const passo = () => {
    const carica = DA_PRECARICARE[prossima++];
    if (!carica) return;
    const segue = () => quandoInattiva(passo);
    carica().then(segue, segue);
  };
  quandoInattiva(passo);
}

// The shared lists a screen shows as soon as it mounts, by screen id.
const LISTE_ALL_APERTURA: Record<string, ComandoSoloPercorso[]> = {
  "task-risorse": ["task_evm_elenco"],
  kanban: ["task_evm_elenco"],
  "punch-list": ["punch_list_elenco"],
  "open-point": ["open_point_elenco"],
};

/**
 * Whenever a screen is brought to the front, starts loading the shared lists
 * it shows at once, so that their requests run while its code arrives and
 * its first render happens rather than after. Answers the unsubscription.
 */
export function precaricaListeAllApertura(): () => void {
  return statoLayout.subscribe((stato, prima) => {
    if (stato.activeTabId === prima.activeTabId) return;
    const schermata = stato.tabs.find((t) => t.id === stato.activeTabId)?.screenId;
    const percorso = statoProgetto.getState().percorso;
    if (schermata === undefined || percorso === null) return;
    for (const nome of LISTE_ALL_APERTURA[schermata] ?? []) precaricaLista(nome, percorso);
  });
}

const SchermataGuida = pigro(
  modulo(() => import("./guida/SchermataGuida")),
  (m) => m.SchermataGuida,
);
const SchermataCalendari = pigro(caricaCalendari, (m) => m.SchermataCalendari);
const SchermataGantt = pigro(caricaGantt, (m) => m.SchermataGantt);
const SchermataTaskRisorse = pigro(caricaTaskRisorse, (m) => m.SchermataTaskRisorse);
const SchermataWbs = pigro(caricaWbs, (m) => m.SchermataWbs);
const SchermataKanban = pigro(caricaKanban, (m) => m.SchermataKanban);
const SchermataDashboard = pigro(caricaAnalisi, (m) => m.SchermataDashboard);
const SchermataMonitoraggio = pigro(caricaAnalisi, (m) => m.SchermataMonitoraggio);
const SchermataForecast = pigro(caricaAnalisi, (m) => m.SchermataForecast);
const SchermataQualitaDati = pigro(caricaQualitaDati, (m) => m.SchermataQualitaDati);
const SchermataReport = pigro(caricaReport, (m) => m.SchermataReport);
const SchermataPunchList = pigro(caricaRegistri, (m) => m.SchermataPunchList);
const SchermataOpenPoint = pigro(caricaRegistri, (m) => m.SchermataOpenPoint);
const SchermataDailyReport = pigro(caricaDailyReport, (m) => m.SchermataDailyReport);
const SchermataMasterReport = pigro(caricaMasterReport, (m) => m.SchermataMasterReport);
const SchermataBaselineCr = pigro(caricaBaselineCr, (m) => m.SchermataBaselineCr);
const SchermataBufferRiserve = pigro(caricaBufferRiserve, (m) => m.SchermataBufferRiserve);
const SchermataGovernanceCosti = pigro(caricaGovernanceCosti, (m) => m.SchermataGovernanceCosti);
const SchermataAvanzamento = pigro(caricaAvanzamento, (m) => m.SchermataAvanzamento);
const SchermataApprovazioni = pigro(caricaApprovazioni, (m) => m.SchermataApprovazioni);
const SchermataDocumentazione = pigro(caricaDocumentazione, (m) => m.SchermataDocumentazione);
const SchermataCronologiaVersioni = pigro(caricaCronologiaVersioni, (m) => m.SchermataCronologiaVersioni);
const SchermataSincronizzazione = pigro(caricaSincronizzazione, (m) => m.SchermataSincronizzazione);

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
  sincronizzazione: SchermataSincronizzazione,
};

export { SchermataAccesso } from "./accesso/SchermataAccesso";
