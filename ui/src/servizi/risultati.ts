// What the back end's commands answer, as the page and the end-to-end tests
// read it: the records, and the answer of each command by name. The
// arguments are declared in the generated protocol module.
import type { ConsumoRiserva, DatiMonitoraggio, DatiRiserve, DatiWorkbook, Filone } from "../engine";
import type { NomeComando } from "./protocollo";

/** The project record answered by `nuovo_progetto` and `apri_progetto`. */
export interface InfoProgetto {
  percorso: string;
  nome: string;
  origine: string;
  dataInizio: string | null;
  dataFinePrevista: string | null;
  dataDiStato: string | null;
}

/** The acting user answered by `accedi`. */
export interface UtenteAutenticato {
  id: number;
  uid: string;
  nome: string;
  ruoli: string[];
}

/** One user of `utenti_elenco`. */
export interface RigaUtente {
  id: number;
  uid: string;
  nome: string;
  ruoli: string[];
  attivo: boolean;
  /** A user that came from another copy of the project and has no password on this computer yet. */
  senzaPassword: boolean;
}

/** One scope of `perimetri_elenco`. */
export interface Perimetro {
  id: number;
  nome: string;
  codiceWbs: string | null;
  task: number;
  proprietario: string | null;
}

/** One task of `elenca_task`, and the task `crea_task` made. */
export interface RigaTask {
  id: number;
  uid: string;
  nome: string;
  wbs: string | null;
  inizio: string | null;
  fine: string | null;
  durataGiorni: number | null;
  milestone: boolean;
  riepilogo: boolean;
}

/** One task of `task_evm_elenco`. */
export interface RigaTaskEvm {
  id: number;
  uid: string;
  nome: string;
  wbs: string | null;
  filone: string | null;
  metodoEv: string | null;
  inizioPianificato: string | null;
  finePianificata: string | null;
  inizioBaseline: string | null;
  fineBaseline: string | null;
  pctReale: number | null;
  floatDays: number | null;
  critico: boolean;
  riepilogo: boolean;
  milestone: boolean;
  kanbanBoardId: number | null;
  kanbanBoardNome: string | null;
  predecessori: string;
  durataGiorni: number | null;
  padreUid: string | null;
}

/** One task as `gantt_elenco` answers it. */
export interface RigaGantt {
  id: number;
  /** The task key users see. */
  uid: string;
  nome: string;
  wbs: string | null;
  inizio: string | null;
  fine: string | null;
  inizioBaseline: string | null;
  fineBaseline: string | null;
  durataGiorni: number | null;
  critico: boolean;
  riepilogo: boolean;
  milestone: boolean;
  /** Current progress, 0 to 100. */
  pct: number;
  /** One text per dependency, always with its type: "12FS", "7SS+1.5g". */
  predecessori: string[];
  /** Parent links above the task, 0 to 20. */
  livello: number;
}

/** One calendar of `calendari_elenco`. */
export interface SchemaCalendario {
  id: number;
  nome: string;
  predefinito: boolean;
  maschera: number;
  festivi: string[];
}

/** One resource of `risorse_elenco`. */
export interface RigaRisorsa {
  id: number;
  nome: string;
  tipo: string | null;
  tariffa: number | null;
  tariffaStraordinario: number | null;
  costoPerUso: number | null;
  costoOrarioReale: number | null;
  fonte: string;
  task: number;
  unita: number;
}

/** One assignment of `assegnazioni_elenco`. */
export interface RigaAssegnazione {
  id: number;
  taskUid: string;
  taskNome: string;
  risorsaId: number;
  risorsaNome: string;
  unita: number;
}

/** One node of `wbs_elenco`. */
export interface NodoWbs {
  id: number;
  codice: string;
  nome: string;
  genitore: string | null;
  task: number;
  budget: number | null;
}

export type StatoSnapshot = "bozza" | "provvisorio" | "finale";

/** One status snapshot of `snapshot_elenco`. */
export interface VoceSnapshot {
  id: number;
  statusDate: string;
  label: string | null;
  source: string;
  state: StatoSnapshot;
  finalOverrideBy: string | null;
  finalOverrideReason: string | null;
}

/** One proposal of `storico_avanzamento_progetto`, by task UID then recording order. */
export interface RigaStoricoProgetto {
  id: number;
  taskUid: string;
  taskNome: string;
  statusDate: string;
  registratoIl: string;
  stato: string;
  /** Progress as a fraction × 100. */
  pct: number;
  inizioEffettivo: string | null;
  fineEffettiva: string | null;
  ac: number | null;
  ore: number | null;
  notaAutore: string | null;
  notaRifiuto: string | null;
  /** The names of its attachments, in attaching order. */
  allegati: string[];
}

/** The state of a progress proposal. */
export type StatoVoce = "bozza" | "inviato" | "approvato" | "applicato" | "respinto";

/** One leaf task of `avanzamento_elenco`: its current progress (0 to 100) and its latest proposal. */
export interface RigaAvanzamento {
  uid: string;
  nome: string;
  pct: number;
  inizioEffettivo: string | null;
  fineEffettiva: string | null;
  statoUltimaVoce: StatoVoce | null;
  /** The rejection reason of the latest proposal, not its author's note. */
  notaUltimaVoce: string | null;
  ac: number;
}

/** One waiting proposal of `approvazioni_elenco`, oldest first. */
export interface VoceInAttesa {
  id: number;
  uid: string;
  nome: string;
  pct: number;
  inizioEffettivo: string | null;
  fineEffettiva: string | null;
  /** UTC timestamp of recording. */
  inviatoIl: string;
  ac: number | null;
}

/** One proposal of a task's history (`storico_avanzamento`), newest first; percentages 0 to 100. */
export interface RigaStorico {
  id: number;
  statusDate: string;
  /** UTC timestamp of recording. */
  registratoIl: string;
  stato: string;
  pct: number;
  inizioEffettivo: string | null;
  fineEffettiva: string | null;
  ac: number | null;
  ore: number | null;
  notaAutore: string | null;
  notaRifiuto: string | null;
  /** How many attachments the proposal has. */
  allegati: number;
  /** None here in a synchronised project: attachments added on another copy stay on that computer. */
  allegatiAltrove: boolean;
}

/** One attachment of a proposal (`allegati_elenco`); the content stays in the back end. */
export interface AllegatoVoce {
  id: number;
  nomeFile: string;
  mime: string | null;
  dimensione: number;
  caricatoIl: string;
}

/** One baseline of `baseline_elenco`. */
export interface VoceBaseline {
  id: number;
  nome: string;
  tipo: string;
  creataIl: string;
  creataDa: string | null;
  bloccata: boolean;
  archiviata: boolean;
  bacDiretto: number | null;
  bacIndiretto: number | null;
  bacContingency: number | null;
  bacTotale: number | null;
}

/** A change request, as `governance` lists it. */
export interface VoceChangeRequest {
  id: number;
  richiestaIl: string;
  richiestaDa: string | null;
  motivo: string;
  deltaCosto: number | null;
  deltaDurata: number | null;
  deltaScope: string | null;
  stato: "pending" | "approved" | "rejected";
  approvataIl: string | null;
  approvataDa: string | null;
  baselineDaId: number | null;
  baselineAId: number | null;
}

/** The cost-governance figures of `governance`; the reserves in euro are budget × percentage / 100. */
export interface DatiGovernance {
  budgetTotale: number;
  wbsConBudget: number;
  contingencyPct: number;
  contingencyStanziata: number;
  contingencyUsata: number;
  riservaGestionePct: number;
  riservaGestioneUsata: number;
  consumi: Omit<ConsumoRiserva, "approvato">[];
  baseline: VoceBaseline[];
  changeRequest: VoceChangeRequest[];
}

/** One WBS node of `confronta_baseline`: baseline A against baseline B, durations in calendar days. */
export interface RigaConfrontoBaseline {
  codice: string;
  nome: string;
  costoA: number;
  costoB: number;
  deltaCosto: number;
  /** Null when `costoA` is 0. */
  deltaCostoPct: number | null;
  durataA: number | null;
  durataB: number | null;
  deltaDurata: number | null;
  inizioA: string | null;
  inizioB: string | null;
  fineA: string | null;
  fineB: string | null;
  deltaInizio: number | null;
  deltaFine: number | null;
}

/** One WBS node in a baseline's scope, from `baseline_scope_elenco`. */
export interface VoceScopeBaseline {
  wbsId: number;
  codice: string;
  nome: string;
  incluso: boolean;
  nota: string | null;
}

/** A gate between two workstreams, from `elenco_gate`. */
export interface GateFiloni {
  id: number;
  daFiloneId: number;
  daFilone: string;
  aFiloneId: number;
  aFilone: string;
  descrizione: string | null;
  /** As it was typed, not a checked date. */
  dataGate: string | null;
  bufferGiorni: number;
}

/** The open data-quality issues by severity, from `conteggio_problemi`. */
export interface ConteggioProblemi {
  critici: number;
  avvisi: number;
  info: number;
}

/** One stored data-quality issue of `elenco_problemi`, newest first. */
export interface Problema {
  id: number;
  snapshotId: number | null;
  code: string;
  severity: string;
  category: string;
  taskUid: string | null;
  wbsCodice: string | null;
  scopeId: number | null;
  message: string;
  suggestion: string | null;
  state: string;
  acceptedBy: string | null;
  acceptedReason: string | null;
  acceptedAt: string | null;
  resolvedAt: string | null;
  source: string;
  createdAt: string;
}

/** What `ricalcola_problemi` did to the register. */
export interface EsitoRicalcoloProblemi {
  nuove: number;
  riaperte: number;
  risolte: number;
}

/** The project summary of `dashboard`. */
export interface RiepilogoDashboard {
  taskTotali: number;
  taskCritici: number;
  milestone: number;
  bacTotale: number | null;
  /** Mean progress of the tasks, 0 to 100; null without tasks. */
  avanzamentoMedioPct: number | null;
  dataDiStato: string | null;
  anomalie: { uid: string; nome: string; messaggio: string }[];
}

/** One kanban board of `kanban_lavagne`. */
export interface LavagnaKanban {
  id: number;
  nome: string;
}

/** A colour key of columns and cards; null for none. */
export type ColoreKanban = "rosso" | "arancione" | "giallo" | "verde" | "teal" | "blu" | "viola" | "grigio";

/** One column of `kanban_colonne`. */
export interface ColonnaKanban {
  id: number;
  nome: string;
  posizione: number;
  isDone: boolean;
  colore: string | null;
  wipLimit: number | null;
}

/** One sub-task card of `kanban_sottotask_elenco`. */
export interface SottotaskKanban {
  id: number;
  taskUid: string;
  taskNome: string;
  colonnaId: number;
  nome: string;
  puntiEffort: number;
  posizione: number;
  colore: string | null;
  numeroNote: number;
}

/** One note of a card, from `kanban_note_sottotask`. */
export interface NotaSottotask {
  id: number;
  contenuto: string;
  creatoDaNome: string | null;
  creatoIl: string;
  modificatoIl: string | null;
}

/** A task's effort on a board, from `kanban_riepilogo_effort`. */
export interface EffortTask {
  taskUid: string;
  taskNome: string;
  puntiTotali: number;
  puntiCompletati: number;
}

/** One flow period of `flusso_elenco`. */
export interface PeriodoFlusso {
  id: number;
  inizioPeriodo: string;
  finePeriodo: string;
  throughput: number | null;
  cycleTimeGiorni: number | null;
  wipOsservato: number | null;
}

/** One row of `documento_elenco`: the list's columns, never body or logo; the most recently saved first. */
export interface RigaDocumento {
  id: number;
  title: string;
  docCode: string | null;
  revision: string;
  category: string;
  state: string;
  templateKey: string | null;
  createdByNome: string | null;
  createdAt: string;
  updatedAt: string;
}

/** One row of a document's signature table. */
export interface FirmaDocumento {
  role: string;
  name: string;
  date: string;
}

/** A document's data: what the editor holds and sends to `documento_salva`. */
export interface DatiDocumento {
  title: string;
  docCode: string | null;
  revision: string;
  /** A category key; another copy may have written one outside the list. */
  category: string;
  state: string;
  bodyMd: string;
  headerText: string;
  footerText: string;
  signatures: FirmaDocumento[];
  signaturesPosition: string;
  logoDataUrl: string | null;
  showLogo: boolean;
  templateKey: string | null;
}

/** A whole document from `documento_dettaglio`: the editor's data plus four read-only keys. */
export interface DettaglioDocumento extends DatiDocumento {
  id: number;
  createdByNome: string | null;
  createdAt: string;
  updatedAt: string;
}

/** One day of `daily_report_elenco_giorni`, newest date first. */
export interface GiornoDailyReport {
  id: number;
  data: string;
  nota: string | null;
}

/** An active ad-hoc field with the day's value (null when none). */
export interface ValoreCampoGiorno {
  campoId: number;
  nome: string;
  tipo: string;
  valore: string | null;
}

/** What `daily_report_dati_giorno` answers: the day, its active fields and its linked progress entries. */
export interface DatiGiorno {
  giorno: GiornoDailyReport;
  campi: ValoreCampoGiorno[];
  avanzamentiCollegati: number;
}

/** One ad-hoc field of `daily_report_elenco_campi`, by name. */
export interface CampoDailyReport {
  id: number;
  nome: string;
  tipo: string;
  attivo: boolean;
}

/** One item of `punch_list_elenco`, newest first. */
export interface VocePunchList {
  id: number;
  taskUid: string | null;
  taskNome: string | null;
  description: string;
  category: string | null;
  severity: string;
  ownerUid: string | null;
  ownerNome: string | null;
  dueDate: string | null;
  state: string;
  createdByNome: string | null;
  createdAt: string;
  closedAt: string | null;
  verifiedByNome: string | null;
  verifiedAt: string | null;
}

/** One item of `open_point_elenco`: a punch item's keys with a priority instead of severity and category. */
export type VoceOpenPoint = Omit<VocePunchList, "category" | "severity"> & { priority: string };

/** One commit of the local log, as `cronologia_locale` answers it; the images are JSON texts. */
export interface VoceCronologia {
  id: number;
  localSeq: number;
  ts: string;
  utente: string;
  entity: string;
  entityId: number;
  action: string;
  prima: string | null;
  dopo: string | null;
}

/** What `salva_versione` did. */
export interface EsitoVersione {
  entitaVersionate: number;
  entitaSenzaModificheNette: number;
}

/** The sync status of `sync_stato`. */
export interface StatoSync {
  hubConfigurato: boolean;
  cartella: string | null;
  commitLocaliInAttesa: number;
  modificheNonSalvate: number;
  revisioneNota: number | null;
  revisioneHub: number | null;
  ultimoPush: string | null;
  ultimoPull: string | null;
  /** The folder's hub belongs to another project: pushes and pulls are refused. */
  hubDiAltroProgetto: boolean;
}

/** What `sync_push` sent. */
export interface EsitoPush {
  inviato: boolean;
  nuovaRevisione: number | null;
}

/** One conflict between the local pending commits and the incoming rows. */
export interface Conflitto {
  entity: string;
  entityGlobalUid: string;
  tipo:
    | { tipo: "campoDiverso"; campo: string; valoreMio: unknown; valoreLoro: unknown }
    | { tipo: "eliminaVsModifica"; latoElimina: "mio" | "loro" }
    | { tipo: "rigaIntera"; campiSovrapposti: string[] };
}

/** What a pull applied, or the conflicts that stopped it. */
export interface EsitoPull {
  pacchettiApplicati: number;
  nuovaRevisione: number | null;
  conflitti: Conflitto[];
  /** One note per incoming row the pull left out or changed on the way. */
  avvisi: string[];
}

export interface CampoAnteprima {
  campo: string;
  valorePrima: unknown;
  valoreDopo: unknown;
}

export interface RigaAnteprima {
  entity: string;
  entityGlobalUid: string;
  /** The row as users know it (a task's key and name, a card's board, column and name …); empty when unknown here. */
  etichetta: string;
  eNuova: boolean;
  eliminata: boolean;
  campi: CampoAnteprima[];
  inConflitto: boolean;
}

/** What a pull would change, as `sync_anteprima_pull` answers it. */
export interface AnteprimaPull {
  pacchetti: number;
  righe: RigaAnteprima[];
  conflitti: Conflitto[];
}

/** What `inspect_plan_file` tells of a plan file before it is read in full. */
export interface EsitoIspezionePiano {
  format: "xml_mspdi" | "excel" | "csv";
  sizeBytes: number;
  estimatedTaskCount: number;
  detectedColumns: string[];
}

/** What `preview_plan_import` reads from a plan file. */
export interface AnteprimaPiano {
  taskCount: number;
  resourceCount: number;
  assignmentCount: number;
  warnings: string[];
  /** The direct cost of the leaf tasks; null when none has a cost. */
  bacEstimate: number | null;
}

/** The project a workbook was written into, and the dataset written with every finding. */
export interface EsitoImportWorkbook {
  progetto: InfoProgetto;
  dati: DatiWorkbook;
}

/** The project `commit_plan_import` created, with the import's warnings. */
export interface EsitoImportPiano {
  progetto: InfoProgetto;
  avvisi: string[];
}

/** What `resync_plan` found between the open project and the new plan file. */
export interface EsitoRisincronizzazione {
  added: string[];
  removed: string[];
  moved: string[];
  baselineChangedLocked: boolean;
  warnings: string[];
}

// Every key must be a command of the protocol: a misspelt one does not compile.
type SoloComandi<T extends { [K in keyof T]: K extends NomeComando ? unknown : never }> = T;

/** The answer of each command that answers a value. */
export type Risultati = SoloComandi<{
  accedi: UtenteAutenticato;
  apri_progetto: InfoProgetto;
  nuovo_progetto: InfoProgetto;
  leggi_testo: string;
  modifiche_non_salvate: number;
  utenti_elenco: RigaUtente[];
  versione_app: string;

  assegnazioni_elenco: RigaAssegnazione[];
  calendari_elenco: SchemaCalendario[];
  /** The new assignment's id. */
  crea_assegnazione: number;
  /** The new calendar's id. */
  crea_calendario: number;
  /** The new resource's id. */
  crea_risorsa: number;
  crea_task: RigaTask;
  elenca_task: RigaTask[];
  gantt_elenco: RigaGantt[];
  /** How many tasks got their duration written. */
  ricalcola_durate: number;
  risorse_elenco: RigaRisorsa[];
  task_evm_elenco: RigaTaskEvm[];
  /** How many tasks got a new UID. */
  task_rinumera: number;
  wbs_elenco: NodoWbs[];
  inspect_plan_file: EsitoIspezionePiano;
  preview_plan_import: AnteprimaPiano;
  commit_plan_import: EsitoImportPiano;
  resync_plan: EsitoRisincronizzazione;
  snapshot_elenco: VoceSnapshot[];
  avanzamento_elenco: RigaAvanzamento[];
  approvazioni_elenco: VoceInAttesa[];
  storico_avanzamento_progetto: RigaStoricoProgetto[];
  /** The new proposal's id. */
  registra_avanzamento: number;
  storico_avanzamento: RigaStorico[];
  allegati_elenco: AllegatoVoce[];
  /** The new attachment's id. */
  allegato_aggiungi: number;

  conteggio_problemi: ConteggioProblemi;
  elenco_problemi: Problema[];
  dashboard: RiepilogoDashboard;
  dati_monitoraggio: DatiMonitoraggio;
  ricalcola_problemi: EsitoRicalcoloProblemi;

  baseline_elenco: VoceBaseline[];
  /** The new baseline's id. */
  blocca_baseline_budget: number;
  perimetri_elenco: Perimetro[];
  riserve_dati: DatiRiserve;
  governance: DatiGovernance;
  /** The new request's id. */
  crea_change_request: number;
  /** The id of the baseline the approval locked. */
  approva_change_request: number;
  confronta_baseline: RigaConfrontoBaseline[];
  baseline_scope_elenco: VoceScopeBaseline[];
  elenco_filoni: Filone[];
  /** The new workstream's id. */
  crea_filone: number;
  elenco_gate: GateFiloni[];
  /** The new gate's id. */
  crea_gate: number;

  flusso_elenco: PeriodoFlusso[];
  /** The new period's id. */
  crea_periodo_flusso: number;
  kanban_lavagne: LavagnaKanban[];
  /** The new board's id. */
  kanban_crea_lavagna: number;
  kanban_colonne: ColonnaKanban[];
  /** The new column's id. */
  kanban_crea_colonna: number;
  kanban_sottotask_elenco: SottotaskKanban[];
  /** The new card's id. */
  kanban_crea_sottotask: number;
  kanban_note_sottotask: NotaSottotask[];
  /** The new note's id. */
  kanban_crea_nota_sottotask: number;
  kanban_riepilogo_effort: EffortTask[];

  daily_report_elenco_giorni: GiornoDailyReport[];
  daily_report_crea_giorno: GiornoDailyReport;
  daily_report_dati_giorno: DatiGiorno;
  daily_report_dati_periodo: DatiGiorno[];
  /** How many progress entries were attached. */
  daily_report_aggancia_avanzamenti: number;
  daily_report_elenco_campi: CampoDailyReport[];
  daily_report_crea_campo: CampoDailyReport;
  storico_avanzamento_senza_giorno: RigaStoricoProgetto[];

  input_workbook: DatiWorkbook;
  anteprima_workbook: DatiWorkbook;
  importa_workbook: EsitoImportWorkbook;
  aggiorna_workbook: EsitoImportWorkbook;
  documento_elenco: RigaDocumento[];
  documento_dettaglio: DettaglioDocumento;
  /** The new document's id. */
  documento_crea: number;
  documento_salva: null;
  /** The copy's id. */
  documento_duplica: number;
  documento_elimina: null;
  esporta_workbook: null;
  open_point_elenco: VoceOpenPoint[];
  /** The new open point's id. */
  open_point_crea: number;
  punch_list_elenco: VocePunchList[];
  /** The new punch item's id. */
  punch_list_crea: number;

  cronologia_locale: VoceCronologia[];
  salva_versione: EsitoVersione;
  sync_stato: StatoSync;
  sync_configura_hub: null;
  sync_push: EsitoPush;
  sync_pull: EsitoPull;
  sync_anteprima_pull: AnteprimaPull;
  sync_applica_pull: EsitoPull;
}>;

/** What the command `N` answers; unknown for one this module does not list yet. */
export type Risultato<N extends NomeComando> = N extends keyof Risultati ? Risultati[N] : unknown;
