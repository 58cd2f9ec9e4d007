// The command protocol between the page and the back end: every command of
// the back end's command table with its arguments and its answer. Generated
// from the table by orvanta-protocollo: do not edit; after changing the
// table run `make protocollo` and commit the result.

/** Text. */
export type Testo = string;
/** A whole number. */
export type Intero = number;
/** A whole number, 0 or more: a position in a list. */
export type Indice = number;
/** A number, whole or not. */
export type Numero = number;
export type Booleano = boolean;
/** Any JSON value; the command checks its shape. */
export type Valore = unknown;

export interface NuovoTaskInput {
  nome: Testo;
  codiceWbs?: Testo | null;
  inizio?: Testo | null;
  fine?: Testo | null;
  durataGiorni?: Numero | null;
  milestone?: Booleano | null;
}

export interface BacOptions {
  overheadPct: Numero;
  applyOverhead: Booleano;
  contingencyPct: Numero;
  applyContingency: Booleano;
}

export interface CommitOptions {
  bac?: BacOptions | null;
  baselineKind?: Testo | null;
  lockBaseline?: Booleano | null;
  statusDate?: Testo | null;
}

export interface NuovoProblema {
  code: Testo;
  severity: Testo;
  category: Testo;
  taskUid?: Testo | null;
  wbsCodice?: Testo | null;
  scopeId?: Intero | null;
  message: Testo;
  suggestion?: Testo | null;
}

export interface CacheExport {
  righe?: Record<string, Numero>[] | null;
  sintesi?: Record<string, Numero> | null;
  checkpoint?: Record<string, Numero>[] | null;
  buffer?: Record<string, Numero> | null;
}

export interface OpzioniEsportazione {
  conFormule?: Booleano | null;
  dataDiStato?: Testo | null;
}

export interface Risoluzione {
  entity: Testo;
  entityGlobalUid: Testo;
  campo?: Testo | null;
  lato: "mio" | "loro";
}

export interface EntitaEsclusa {
  entity: Testo;
  entityGlobalUid: Testo;
}

export interface Firma {
  role: Testo;
  name?: Testo | null;
  date?: Testo | null;
}

export interface DatiDocumento {
  title: Testo;
  docCode?: Testo | null;
  revision?: Testo | null;
  category?: Testo | null;
  state?: Testo | null;
  bodyMd?: Testo | null;
  headerText?: Testo | null;
  footerText?: Testo | null;
  signatures?: Firma[] | null;
  logoDataUrl?: Testo | null;
  showLogo?: Booleano | null;
  templateKey?: Testo | null;
  signaturesPosition?: Testo | null;
}

export interface UtenteAutenticato {
  id: Intero;
  uid: Testo;
  nome: Testo;
  ruoli: Testo[];
}

export interface InfoProgetto {
  percorso: Testo;
  nome: Testo;
  origine: Testo;
  dataInizio: Testo | null;
  dataFinePrevista: Testo | null;
  dataDiStato: Testo | null;
}

export interface RigaUtente {
  id: Intero;
  uid: Testo;
  nome: Testo;
  ruoli: Testo[];
  attivo: Booleano;
  senzaPassword: Booleano;
}

export interface RigaAssegnazione {
  id: Intero;
  taskUid: Testo;
  taskNome: Testo;
  risorsaId: Intero;
  risorsaNome: Testo;
  unita: Numero;
}

export interface SchemaCalendario {
  id: Intero;
  nome: Testo;
  predefinito: Booleano;
  maschera: Intero;
  festivi: Testo[];
}

export interface RigaTask {
  id: Intero;
  uid: Testo;
  nome: Testo;
  wbs: Testo | null;
  inizio: Testo | null;
  fine: Testo | null;
  durataGiorni: Numero | null;
  milestone: Booleano;
  riepilogo: Booleano;
}

export interface RigaGantt {
  id: Intero;
  uid: Testo;
  nome: Testo;
  wbs: Testo | null;
  inizio: Testo | null;
  fine: Testo | null;
  inizioBaseline: Testo | null;
  fineBaseline: Testo | null;
  durataGiorni: Numero | null;
  critico: Booleano;
  riepilogo: Booleano;
  milestone: Booleano;
  pct: Numero;
  predecessori: Testo[];
  livello: Intero;
}

export interface RigaRisorsa {
  id: Intero;
  nome: Testo;
  tipo: Testo | null;
  tariffa: Numero | null;
  tariffaStraordinario: Numero | null;
  costoPerUso: Numero | null;
  costoOrarioReale: Numero | null;
  fonte: Testo;
  task: Intero;
  unita: Numero;
}

export interface RigaTaskEvm {
  id: Intero;
  uid: Testo;
  nome: Testo;
  wbs: Testo | null;
  filone: Testo | null;
  metodoEv: Testo | null;
  inizioPianificato: Testo | null;
  finePianificata: Testo | null;
  inizioBaseline: Testo | null;
  fineBaseline: Testo | null;
  pctReale: Numero | null;
  floatDays: Numero | null;
  critico: Booleano;
  riepilogo: Booleano;
  milestone: Booleano;
  kanbanBoardId: Intero | null;
  kanbanBoardNome: Testo | null;
  predecessori: Testo;
  durataGiorni: Numero | null;
  padreUid: Testo | null;
}

export interface NodoWbs {
  id: Intero;
  codice: Testo;
  nome: Testo;
  genitore: Testo | null;
  task: Intero;
  budget: Numero | null;
}

export interface EsitoImportPiano {
  progetto: InfoProgetto;
  avvisi: Testo[];
}

export interface EsitoIspezionePiano {
  format: "xml_mspdi" | "excel" | "csv";
  sizeBytes: Intero;
  estimatedTaskCount: Intero;
  detectedColumns: Testo[];
}

export interface AnteprimaPiano {
  taskCount: Intero;
  resourceCount: Intero;
  assignmentCount: Intero;
  warnings: Testo[];
  bacEstimate: Numero | null;
  refusal: Testo | null;
}

export interface EsitoRisincronizzazione {
  added: Testo[];
  removed: Testo[];
  moved: Testo[];
  baselineChangedLocked: Booleano;
  warnings: Testo[];
}

export interface AllegatoVoce {
  id: Intero;
  nomeFile: Testo;
  mime: Testo | null;
  dimensione: Intero;
  caricatoIl: Testo;
}

export interface VoceInAttesa {
  id: Intero;
  uid: Testo;
  nome: Testo;
  pct: Numero;
  inizioEffettivo: Testo | null;
  fineEffettiva: Testo | null;
  inviatoIl: Testo;
  ac: Numero | null;
}

export interface RigaAvanzamento {
  uid: Testo;
  nome: Testo;
  pct: Numero;
  inizioEffettivo: Testo | null;
  fineEffettiva: Testo | null;
  statoUltimaVoce: "bozza" | "inviato" | "approvato" | "applicato" | "respinto" | null;
  notaUltimaVoce: Testo | null;
  ac: Numero;
}

export interface VoceSnapshot {
  id: Intero;
  statusDate: Testo;
  label: Testo | null;
  source: Testo;
  state: "bozza" | "provvisorio" | "finale";
  finalOverrideBy: Testo | null;
  finalOverrideReason: Testo | null;
}

export interface RigaStorico {
  id: Intero;
  statusDate: Testo;
  registratoIl: Testo;
  stato: Testo;
  pct: Numero;
  inizioEffettivo: Testo | null;
  fineEffettiva: Testo | null;
  ac: Numero | null;
  ore: Numero | null;
  notaAutore: Testo | null;
  notaRifiuto: Testo | null;
  allegati: Intero;
  allegatiAltrove: Booleano;
}

export interface RigaStoricoProgetto {
  taskUid: Testo;
  taskNome: Testo;
  id: Intero;
  statusDate: Testo;
  registratoIl: Testo;
  stato: Testo;
  pct: Numero;
  inizioEffettivo: Testo | null;
  fineEffettiva: Testo | null;
  ac: Numero | null;
  ore: Numero | null;
  notaAutore: Testo | null;
  notaRifiuto: Testo | null;
  allegati: Testo[];
}

export interface ConteggioProblemi {
  critici: Intero;
  avvisi: Intero;
  info: Intero;
}

export interface AnomaliaDashboard {
  uid: Testo;
  nome: Testo;
  messaggio: Testo;
}

export interface RiepilogoDashboard {
  taskTotali: Intero;
  taskCritici: Intero;
  milestone: Intero;
  bacTotale: Numero | null;
  avanzamentoMedioPct: Numero | null;
  dataDiStato: Testo | null;
  anomalie: AnomaliaDashboard[];
}

export interface WbsMonitoraggio {
  codice: Testo;
  budget: Numero | null;
}

export interface TaskMonitoraggio {
  uid: Testo;
  wbs: Testo | null;
  filone: Testo | null;
  riepilogo: Booleano;
  inizio: Testo | null;
  fine: Testo | null;
  costoBaseline: Numero;
}

export interface RigaSnapshotMonitoraggio {
  uid: Testo;
  pct: Numero;
  ac: Numero;
}

export interface SnapshotMonitoraggio {
  data: Testo;
  etichetta: Testo | null;
  sorgente: Testo;
  righe: RigaSnapshotMonitoraggio[];
}

export interface CheckpointMonitoraggio {
  data: Testo;
  nota: Testo | null;
  pctPianificato: Numero | null;
  pctReale: Numero | null;
  ac: Numero | null;
}

export interface DatiMonitoraggio {
  wbs: WbsMonitoraggio[];
  task: TaskMonitoraggio[];
  snapshot: SnapshotMonitoraggio[];
  checkpoint: CheckpointMonitoraggio[];
}

export interface Problema {
  id: Intero;
  snapshotId: Intero | null;
  code: Testo;
  severity: Testo;
  category: Testo;
  taskUid: Testo | null;
  wbsCodice: Testo | null;
  scopeId: Intero | null;
  message: Testo;
  suggestion: Testo | null;
  state: Testo;
  acceptedBy: Testo | null;
  acceptedReason: Testo | null;
  acceptedAt: Testo | null;
  resolvedAt: Testo | null;
  source: Testo;
  createdAt: Testo;
}

export interface EsitoRicalcoloProblemi {
  nuove: Intero;
  riaperte: Intero;
  risolte: Intero;
}

export interface VoceBaseline {
  id: Intero;
  nome: Testo;
  tipo: Testo;
  creataIl: Testo;
  creataDa: Testo | null;
  bloccata: Booleano;
  archiviata: Booleano;
  bacDiretto: Numero | null;
  bacIndiretto: Numero | null;
  bacContingency: Numero | null;
  bacTotale: Numero | null;
}

export interface VoceScopeBaseline {
  wbsId: Intero;
  codice: Testo;
  nome: Testo;
  incluso: Booleano;
  nota: Testo | null;
}

export interface RigaConfrontoBaseline {
  codice: Testo;
  nome: Testo;
  costoA: Numero;
  costoB: Numero;
  deltaCosto: Numero;
  deltaCostoPct: Numero | null;
  durataA: Numero | null;
  durataB: Numero | null;
  deltaDurata: Numero | null;
  inizioA: Testo | null;
  inizioB: Testo | null;
  fineA: Testo | null;
  fineB: Testo | null;
  deltaInizio: Numero | null;
  deltaFine: Numero | null;
}

export interface Filone {
  id: Intero;
  nome: Testo;
  tipo: Testo;
  metodoMisura: Testo;
  plannedUnitValue: Numero | null;
  scopeVariabile: Booleano;
}

export interface GateFiloni {
  id: Intero;
  daFiloneId: Intero;
  daFilone: Testo;
  aFiloneId: Intero;
  aFilone: Testo;
  descrizione: Testo | null;
  dataGate: Testo | null;
  bufferGiorni: Numero;
}

export interface ConsumoGovernance {
  id: Intero;
  tipo: Testo;
  importo: Numero;
  data: Testo;
  nota: Testo | null;
}

export interface VoceChangeRequest {
  id: Intero;
  richiestaIl: Testo;
  richiestaDa: Testo | null;
  motivo: Testo;
  deltaCosto: Numero | null;
  deltaDurata: Numero | null;
  deltaScope: Testo | null;
  stato: "pending" | "approved" | "rejected";
  approvataIl: Testo | null;
  approvataDa: Testo | null;
  baselineDaId: Intero | null;
  baselineAId: Intero | null;
}

export interface DatiGovernance {
  budgetTotale: Numero;
  wbsConBudget: Intero;
  contingencyPct: Numero;
  contingencyStanziata: Numero;
  contingencyUsata: Numero;
  riservaGestionePct: Numero;
  riservaGestioneUsata: Numero;
  consumi: ConsumoGovernance[];
  baseline: VoceBaseline[];
  changeRequest: VoceChangeRequest[];
}

export interface Perimetro {
  id: Intero;
  nome: Testo;
  codiceWbs: Testo | null;
  task: Intero;
  proprietario: Testo | null;
}

export interface Rischio {
  id: Intero;
  descrizione: Testo;
  probabilitaPct: Numero | null;
  impatto: Numero | null;
  contingenza: Numero | null;
  utilizzato: Numero | null;
  dataUtilizzo: Testo | null;
  stato: Testo;
}

export interface ConsumoRiserva {
  id: Intero;
  tipo: Testo;
  importo: Numero;
  data: Testo;
  nota: Testo | null;
  approvato: Booleano;
}

export interface DatiRiserve {
  contingencyPct: Numero;
  mgmtReservePct: Numero;
  timeBufferDays: Numero;
  bacTotale: Numero | null;
  contingenzaAllocata: Numero;
  rischi: Rischio[];
  consumi: ConsumoRiserva[];
}

export interface MetaWorkbook {
  schemaVersion: Intero | null;
  projectId: Intero | null;
  exportedAt: Testo | null;
  appVersion: Testo | null;
  projectFingerprint: Testo | null;
}

export interface ParametriWorkbook {
  overhead: Numero | null;
  contingency: Numero | null;
  riservaGestione: Numero | null;
  sogliaVerde: Numero | null;
  sogliaGialla: Numero | null;
  inizio: Testo | null;
  fine: Testo | null;
  bufferGiorni: Numero | null;
  baseEv: Testo | null;
}

export interface AttivitaWorkbook {
  id: Testo;
  attivita: Testo | null;
  fase: Testo | null;
  risorsa: Testo | null;
  costoOrario: Numero | null;
  o: Numero | null;
  m: Numero | null;
  p: Numero | null;
  oreGiorno: Numero | null;
  materiali: Numero | null;
  serviziEsterni: Numero | null;
  dataInizio: Testo | null;
  filone: Testo | null;
}

export interface CheckpointWorkbook {
  date: Testo;
  note: Testo | null;
  pctPlanned: Numero | null;
  pctActual: Numero | null;
  ac: Numero | null;
}

export interface RischioWorkbook {
  descrizione: Testo;
  probabilita: Numero | null;
  impatto: Numero | null;
  contingenza: Numero | null;
  dataUtilizzo: Testo | null;
  importoUtilizzato: Numero | null;
}

export interface CacheWorkbook {
  totali: Record<string, unknown>;
  checkpoint: Record<string, unknown>[];
}

export interface AvvisoWorkbook {
  gravita: "info" | "avviso" | "critico";
  foglio: Testo;
  cella: Testo;
  codice: Testo;
  messaggio: Testo;
  suggerimento: Testo;
}

export interface DatiWorkbook {
  meta: MetaWorkbook | null;
  parametri: ParametriWorkbook;
  attivita: AttivitaWorkbook[];
  checkpoint: CheckpointWorkbook[];
  rischi: RischioWorkbook[];
  cache: CacheWorkbook;
  avvisi: AvvisoWorkbook[];
}

export interface EsitoImportWorkbook {
  progetto: InfoProgetto;
  dati: DatiWorkbook;
}

export interface VoceCronologia {
  id: Intero;
  localSeq: Intero;
  ts: Testo;
  utente: Testo;
  entity: Testo;
  entityId: Intero;
  action: Testo;
  prima: Testo | null;
  dopo: Testo | null;
}

export interface EsitoVersione {
  entitaVersionate: Intero;
  entitaSenzaModificheNette: Intero;
}

export interface CampoAnteprima {
  campo: Testo;
  valorePrima: unknown;
  valoreDopo: unknown;
}

export interface RigaSeguita {
  entity: Testo;
  entityGlobalUid: Testo;
}

export interface RigaAnteprima {
  entity: Testo;
  entityGlobalUid: Testo;
  etichetta: Testo;
  eNuova: Booleano;
  eliminata: Booleano;
  campi: CampoAnteprima[];
  inConflitto: Booleano;
  segue: RigaSeguita | null;
}

export interface ConflittoCampoDiverso {
  tipo: "campoDiverso";
  campo: Testo;
  valoreMio: unknown;
  valoreLoro: unknown;
}

export interface RigheCheTornano {
  entity: Testo;
  quante: Intero;
}

export interface ConflittoEliminaVsModifica {
  tipo: "eliminaVsModifica";
  latoElimina: "mio" | "loro";
  tornano: RigheCheTornano[];
}

export interface ConflittoRigaIntera {
  tipo: "rigaIntera";
  campiSovrapposti: Testo[];
}

export interface Conflitto {
  entity: Testo;
  entityGlobalUid: Testo;
  tipo: ConflittoCampoDiverso | ConflittoEliminaVsModifica | ConflittoRigaIntera;
}

export interface AnteprimaPull {
  pacchetti: Intero;
  righe: RigaAnteprima[];
  conflitti: Conflitto[];
  avvisi: Testo[];
}

export interface EsitoPull {
  pacchettiApplicati: Intero;
  nuovaRevisione: Intero | null;
  conflitti: Conflitto[];
  avvisi: Testo[];
}

export interface EsitoPush {
  inviato: Booleano;
  nuovaRevisione: Intero | null;
}

export interface PacchettoFuoriNome {
  file: Testo;
  nome: Testo;
}

export interface StatoSync {
  hubConfigurato: Booleano;
  cartella: Testo | null;
  commitLocaliInAttesa: Intero;
  modificheNonSalvate: Intero;
  revisioneNota: Intero | null;
  revisioneHub: Intero | null;
  ultimoPush: Testo | null;
  ultimoPull: Testo | null;
  hubDiAltroProgetto: Booleano;
  revisioneMancante: Intero | null;
  pacchettoFuoriNome: PacchettoFuoriNome | null;
}

export interface PeriodoFlusso {
  id: Intero;
  inizioPeriodo: Testo;
  finePeriodo: Testo;
  throughput: Numero | null;
  cycleTimeGiorni: Numero | null;
  wipOsservato: Numero | null;
}

export interface ColonnaKanban {
  id: Intero;
  nome: Testo;
  posizione: Intero;
  isDone: Booleano;
  colore: Testo | null;
  wipLimit: Intero | null;
}

export interface LavagnaKanban {
  id: Intero;
  nome: Testo;
}

export interface NotaSottotask {
  id: Intero;
  contenuto: Testo;
  creatoDaNome: Testo | null;
  creatoIl: Testo;
  modificatoIl: Testo | null;
}

export interface EffortTask {
  taskUid: Testo;
  taskNome: Testo;
  puntiTotali: Numero;
  puntiCompletati: Numero;
}

export interface SottotaskKanban {
  id: Intero;
  taskUid: Testo;
  taskNome: Testo;
  colonnaId: Intero;
  nome: Testo;
  puntiEffort: Numero;
  posizione: Intero;
  colore: Testo | null;
  numeroNote: Intero;
}

export interface CampoDailyReport {
  id: Intero;
  nome: Testo;
  tipo: Testo;
  attivo: Booleano;
}

export interface GiornoDailyReport {
  id: Intero;
  data: Testo;
  nota: Testo | null;
}

export interface ValoreCampoGiorno {
  campoId: Intero;
  nome: Testo;
  tipo: Testo;
  valore: Testo | null;
}

export interface DatiGiorno {
  giorno: GiornoDailyReport;
  campi: ValoreCampoGiorno[];
  avanzamentiCollegati: Intero;
}

export interface FirmaDocumento {
  role: Testo;
  name: Testo;
  date: Testo;
}

export interface DettaglioDocumento {
  id: Intero;
  title: Testo;
  docCode: Testo | null;
  revision: Testo;
  category: Testo;
  state: Testo;
  bodyMd: Testo;
  headerText: Testo;
  footerText: Testo;
  signatures: FirmaDocumento[];
  signaturesPosition: Testo;
  logoDataUrl: Testo | null;
  showLogo: Booleano;
  templateKey: Testo | null;
  createdByNome: Testo | null;
  createdAt: Testo;
  updatedAt: Testo;
}

export interface RigaDocumento {
  id: Intero;
  title: Testo;
  docCode: Testo | null;
  revision: Testo;
  category: Testo;
  state: Testo;
  templateKey: Testo | null;
  createdByNome: Testo | null;
  createdAt: Testo;
  updatedAt: Testo;
}

export interface VoceOpenPoint {
  id: Intero;
  taskUid: Testo | null;
  taskNome: Testo | null;
  description: Testo;
  priority: Testo;
  ownerUid: Testo | null;
  ownerNome: Testo | null;
  dueDate: Testo | null;
  state: Testo;
  createdByNome: Testo | null;
  createdAt: Testo;
  closedAt: Testo | null;
  verifiedByNome: Testo | null;
  verifiedAt: Testo | null;
}

export interface VocePunchList {
  id: Intero;
  taskUid: Testo | null;
  taskNome: Testo | null;
  description: Testo;
  category: Testo | null;
  severity: Testo;
  ownerUid: Testo | null;
  ownerNome: Testo | null;
  dueDate: Testo | null;
  state: Testo;
  createdByNome: Testo | null;
  createdAt: Testo;
  closedAt: Testo | null;
  verifiedByNome: Testo | null;
  verifiedAt: Testo | null;
}

/** Each command's arguments by command name. */
export interface Protocollo {
  accedi: {
    percorso: Testo;
    userUid: Testo;
    password: Testo;
  };
  apri_progetto: {
    percorso: Testo;
  };
  cambia_password: {
    percorso: Testo;
    userId: Intero;
    attuale: Testo;
    nuova: Testo;
  };
  crea_utente: {
    percorso: Testo;
    attoreId?: Intero | null;
    uid: Testo;
    nome: Testo;
    password: Testo;
    ruoli: Testo[];
  };
  leggi_testo: {
    percorso: Testo;
  };
  modifiche_non_salvate: {
    percorso: Testo;
  };
  nuovo_progetto: {
    percorso: Testo;
    nome: Testo;
  };
  reimposta_password: {
    percorso: Testo;
    attoreId?: Intero | null;
    userId: Intero;
    nuova: Testo;
  };
  salva_binario: {
    percorso: Testo;
    base64: Testo;
  };
  salva_testo: {
    percorso: Testo;
    contenuto: Testo;
  };
  utenti_elenco: {
    percorso: Testo;
  };
  versione_app: Record<string, never>;
  assegnazioni_elenco: {
    percorso: Testo;
  };
  calendari_elenco: {
    percorso: Testo;
  };
  crea_assegnazione: {
    percorso: Testo;
    taskUid: Testo;
    risorsaId: Intero;
    unita: Numero;
  };
  crea_calendario: {
    percorso: Testo;
    nome: Testo;
    maschera: Intero;
    festivi: Testo[];
  };
  crea_risorsa: {
    percorso: Testo;
    nome: Testo;
    tipo?: Testo | null;
    tariffa?: Numero | null;
    tariffaStraordinario?: Numero | null;
  };
  crea_task: {
    percorso: Testo;
    input: NuovoTaskInput;
  };
  crea_wbs: {
    percorso: Testo;
    codice: Testo;
    nome: Testo;
  };
  elenca_task: {
    percorso: Testo;
  };
  elimina_assegnazione: {
    percorso: Testo;
    id: Intero;
  };
  elimina_wbs: {
    percorso: Testo;
    codice: Testo;
  };
  gantt_elenco: {
    percorso: Testo;
    baselineId?: Intero | null;
  };
  imposta_calendario_predefinito: {
    percorso: Testo;
    calendarioId: Intero;
  };
  imposta_costo_reale: {
    percorso: Testo;
    id: Intero;
    costo?: Numero | null;
  };
  imposta_tariffa: {
    percorso: Testo;
    id: Intero;
    tariffa?: Numero | null;
  };
  imposta_unita_assegnazione: {
    percorso: Testo;
    id: Intero;
    unita: Numero;
  };
  modifica_wbs: {
    percorso: Testo;
    codice: Testo;
    nuovoCodice: Testo;
    nome: Testo;
  };
  ricalcola_durate: {
    percorso: Testo;
  };
  risorse_elenco: {
    percorso: Testo;
  };
  task_elimina: {
    percorso: Testo;
    id: Intero;
  };
  task_evm_elenco: {
    percorso: Testo;
  };
  task_imposta_critico: {
    percorso: Testo;
    id: Intero;
    critico: Booleano;
  };
  task_imposta_durata: {
    percorso: Testo;
    id: Intero;
    durata?: Numero | null;
  };
  task_imposta_metodo_ev: {
    percorso: Testo;
    id: Intero;
    metodoEv?: Testo | null;
  };
  task_imposta_milestone: {
    percorso: Testo;
    id: Intero;
    milestone: Booleano;
  };
  task_imposta_nome: {
    percorso: Testo;
    id: Intero;
    nome: Testo;
  };
  task_imposta_padre: {
    percorso: Testo;
    id: Intero;
    padreUid?: Testo | null;
  };
  task_imposta_pianificazione: {
    percorso: Testo;
    id: Intero;
    inizio?: Testo | null;
    fine?: Testo | null;
  };
  task_imposta_predecessori: {
    percorso: Testo;
    id: Intero;
    predecessori: Testo;
  };
  task_imposta_wbs: {
    percorso: Testo;
    id: Intero;
    codiceWbs?: Testo | null;
  };
  task_rinumera: {
    percorso: Testo;
    ordine: Intero[];
  };
  wbs_elenco: {
    percorso: Testo;
  };
  commit_plan_import: {
    origine: Testo;
    destinazione: Testo;
    nome: Testo;
    opzioni: CommitOptions;
  };
  inspect_plan_file: {
    percorso: Testo;
  };
  preview_plan_import: {
    percorso: Testo;
  };
  resync_plan: {
    percorso: Testo;
    origine: Testo;
    dataDiStato?: Testo | null;
  };
  allegati_elenco: {
    percorso: Testo;
    voceId: Intero;
  };
  allegato_aggiungi: {
    percorso: Testo;
    voceId: Intero;
    percorsoFile: Testo;
  };
  allegato_rimuovi: {
    percorso: Testo;
    allegatoId: Intero;
  };
  allegato_salva: {
    percorso: Testo;
    allegatoId: Intero;
    percorsoDestinazione: Testo;
  };
  approva_voce: {
    percorso: Testo;
    voceId: Intero;
  };
  approvazioni_elenco: {
    percorso: Testo;
  };
  avanzamento_elenco: {
    percorso: Testo;
  };
  registra_avanzamento: {
    percorso: Testo;
    uid: Testo;
    pct: Numero;
    inizio?: Testo | null;
    fine?: Testo | null;
    ac?: Numero | null;
    ore?: Numero | null;
    nota?: Testo | null;
  };
  respingi_voce: {
    percorso: Testo;
    voceId: Intero;
    nota: Testo;
  };
  snapshot_elenco: {
    percorso: Testo;
  };
  storico_avanzamento: {
    percorso: Testo;
    uid: Testo;
  };
  storico_avanzamento_progetto: {
    percorso: Testo;
  };
  storico_avanzamento_senza_giorno: {
    percorso: Testo;
    da: Testo;
    a: Testo;
  };
  accetta_problema: {
    percorso: Testo;
    attoreId?: Intero | null;
    id: Intero;
    motivo: Testo;
  };
  conteggio_problemi: {
    percorso: Testo;
  };
  dashboard: {
    percorso: Testo;
  };
  dati_monitoraggio: {
    percorso: Testo;
  };
  elenco_problemi: {
    percorso: Testo;
  };
  marca_snapshot_finale: {
    percorso: Testo;
    attoreId?: Intero | null;
    snapshotId: Intero;
    motivoOverride?: Testo | null;
  };
  riapri_problema: {
    percorso: Testo;
    id: Intero;
  };
  ricalcola_problemi: {
    percorso: Testo;
    snapshotId?: Intero | null;
    source: Testo;
    problemi: NuovoProblema[];
  };
  aggiorna_parametri: {
    percorso: Testo;
    contingencyPct: Intero;
    mgmtReservePct: Intero;
    timeBufferDays: Numero;
  };
  approva_change_request: {
    percorso: Testo;
    attoreId?: Intero | null;
    id: Intero;
  };
  approva_consumo_riserva: {
    percorso: Testo;
    attoreId?: Intero | null;
    id: Intero;
  };
  archivia_baseline: {
    percorso: Testo;
    attoreId?: Intero | null;
    id: Intero;
  };
  assegna_task_a_filone: {
    percorso: Testo;
    taskUid: Testo;
    filoneId?: Intero | null;
  };
  baseline_elenco: {
    percorso: Testo;
  };
  baseline_scope_elenco: {
    percorso: Testo;
    baselineId: Intero;
  };
  blocca_baseline_budget: {
    percorso: Testo;
    attoreId?: Intero | null;
    nome: Testo;
    tipo: Testo;
    bacIndiretto: Numero;
    bacContingency: Numero;
  };
  confronta_baseline: {
    percorso: Testo;
    baselineA: Intero;
    baselineB: Intero;
  };
  crea_change_request: {
    percorso: Testo;
    richiedente: Testo;
    motivo: Testo;
    deltaCosto?: Numero | null;
    deltaDurata?: Numero | null;
    deltaScope?: Testo | null;
  };
  crea_filone: {
    percorso: Testo;
    nome: Testo;
    tipo: Testo;
    metodoMisura: Testo;
    plannedUnitValue?: Numero | null;
    scopeVariabile: Booleano;
  };
  crea_gate: {
    percorso: Testo;
    daFiloneId: Intero;
    aFiloneId: Intero;
    descrizione?: Testo | null;
    dataGate?: Testo | null;
    bufferGiorni: Numero;
  };
  crea_perimetro: {
    percorso: Testo;
    nome: Testo;
    codiceWbs: Testo;
    proprietarioUid?: Testo | null;
  };
  crea_rischio: {
    percorso: Testo;
    descrizione: Testo;
    probabilitaPct?: Intero | null;
    impatto?: Numero | null;
    contingenza?: Numero | null;
  };
  elenco_filoni: {
    percorso: Testo;
  };
  elenco_gate: {
    percorso: Testo;
  };
  governance: {
    percorso: Testo;
  };
  imposta_baseline_scope: {
    percorso: Testo;
    attoreId?: Intero | null;
    baselineId: Intero;
    wbsId: Intero;
    incluso: Booleano;
    nota?: Testo | null;
  };
  imposta_budget_wbs: {
    percorso: Testo;
    codice: Testo;
    budget?: Numero | null;
  };
  perimetri_elenco: {
    percorso: Testo;
  };
  registra_consumo: {
    percorso: Testo;
    tipo: Testo;
    importo: Numero;
    data: Testo;
    nota?: Testo | null;
  };
  rifiuta_change_request: {
    percorso: Testo;
    attoreId?: Intero | null;
    id: Intero;
  };
  riserve_dati: {
    percorso: Testo;
  };
  aggiorna_workbook: {
    origine: Testo;
    progetto: Testo;
  };
  anteprima_workbook: {
    percorso: Testo;
  };
  esporta_workbook: {
    percorso: Testo;
    destinazione: Testo;
    cache: CacheExport;
    opzioni: OpzioniEsportazione;
  };
  importa_workbook: {
    origine: Testo;
    destinazione: Testo;
    nome: Testo;
  };
  input_workbook: {
    percorso: Testo;
  };
  cronologia_locale: {
    percorso: Testo;
    limite?: Intero | null;
  };
  salva_versione: {
    percorso: Testo;
  };
  sync_anteprima_pull: {
    percorso: Testo;
  };
  sync_applica_pull: {
    percorso: Testo;
    risoluzioni: Risoluzione[];
    escludi: EntitaEsclusa[];
  };
  sync_configura_hub: {
    percorso: Testo;
    cartella: Testo;
  };
  sync_pull: {
    percorso: Testo;
  };
  sync_push: {
    percorso: Testo;
  };
  sync_stato: {
    percorso: Testo;
  };
  crea_periodo_flusso: {
    percorso: Testo;
    inizioPeriodo: Testo;
    finePeriodo: Testo;
    throughput?: Numero | null;
    cycleTimeGiorni?: Numero | null;
    wipOsservato?: Numero | null;
  };
  elimina_periodo_flusso: {
    percorso: Testo;
    id: Intero;
  };
  flusso_elenco: {
    percorso: Testo;
  };
  kanban_assegna_lavagna: {
    percorso: Testo;
    uid: Testo;
    boardId?: Intero | null;
  };
  kanban_colonne: {
    percorso: Testo;
    boardId: Intero;
  };
  kanban_crea_colonna: {
    percorso: Testo;
    boardId: Intero;
    nome: Testo;
    isDone: Booleano;
  };
  kanban_crea_lavagna: {
    percorso: Testo;
    nome: Testo;
  };
  kanban_crea_nota_sottotask: {
    percorso: Testo;
    attoreId?: Intero | null;
    subtaskId: Intero;
    contenuto: Testo;
  };
  kanban_crea_sottotask: {
    percorso: Testo;
    taskUid: Testo;
    colonnaId: Intero;
    nome: Testo;
    puntiEffort: Numero;
  };
  kanban_elimina_colonna: {
    percorso: Testo;
    id: Intero;
  };
  kanban_elimina_lavagna: {
    percorso: Testo;
    id: Intero;
  };
  kanban_elimina_nota_sottotask: {
    percorso: Testo;
    id: Intero;
  };
  kanban_elimina_sottotask: {
    percorso: Testo;
    id: Intero;
  };
  kanban_imposta_colore_colonna: {
    percorso: Testo;
    id: Intero;
    colore?: Testo | null;
  };
  kanban_imposta_colore_sottotask: {
    percorso: Testo;
    id: Intero;
    colore?: Testo | null;
  };
  kanban_lavagne: {
    percorso: Testo;
  };
  kanban_modifica_nota_sottotask: {
    percorso: Testo;
    id: Intero;
    contenuto: Testo;
  };
  kanban_modifica_sottotask: {
    percorso: Testo;
    id: Intero;
    nome: Testo;
    puntiEffort: Numero;
  };
  kanban_note_sottotask: {
    percorso: Testo;
    subtaskId: Intero;
  };
  kanban_riepilogo_effort: {
    percorso: Testo;
    boardId: Intero;
  };
  kanban_rinomina_colonna: {
    percorso: Testo;
    id: Intero;
    nome: Testo;
    isDone: Booleano;
    wipLimit?: Intero | null;
  };
  kanban_rinomina_lavagna: {
    percorso: Testo;
    id: Intero;
    nome: Testo;
  };
  kanban_riordina_colonne: {
    percorso: Testo;
    boardId: Intero;
    ordine: Intero[];
  };
  kanban_sottotask_elenco: {
    percorso: Testo;
    boardId: Intero;
  };
  kanban_sposta_sottotask: {
    percorso: Testo;
    id: Intero;
    colonnaId: Intero;
    indice?: Indice | null;
  };
  daily_report_aggancia_avanzamenti: {
    percorso: Testo;
    id: Intero;
  };
  daily_report_crea_campo: {
    percorso: Testo;
    nome: Testo;
    tipo: Testo;
  };
  daily_report_crea_giorno: {
    percorso: Testo;
    attoreId?: Intero | null;
    data: Testo;
    nota?: Testo | null;
  };
  daily_report_dati_giorno: {
    percorso: Testo;
    id: Intero;
  };
  daily_report_dati_periodo: {
    percorso: Testo;
    da: Testo;
    a: Testo;
  };
  daily_report_elenco_campi: {
    percorso: Testo;
  };
  daily_report_elenco_giorni: {
    percorso: Testo;
  };
  daily_report_elimina_giorno: {
    percorso: Testo;
    id: Intero;
  };
  daily_report_imposta_attivo_campo: {
    percorso: Testo;
    id: Intero;
    attivo: Booleano;
  };
  daily_report_imposta_valore_campo: {
    percorso: Testo;
    giornoId: Intero;
    campoId: Intero;
    valore?: Testo | null;
  };
  daily_report_modifica_nota: {
    percorso: Testo;
    id: Intero;
    nota?: Testo | null;
  };
  documento_crea: {
    percorso: Testo;
    attoreId?: Intero | null;
    dati: DatiDocumento;
  };
  documento_dettaglio: {
    percorso: Testo;
    id: Intero;
  };
  documento_duplica: {
    percorso: Testo;
    attoreId?: Intero | null;
    id: Intero;
  };
  documento_elenco: {
    percorso: Testo;
  };
  documento_elimina: {
    percorso: Testo;
    id: Intero;
  };
  documento_salva: {
    percorso: Testo;
    id: Intero;
    dati: DatiDocumento;
  };
  open_point_avvia: {
    percorso: Testo;
    id: Intero;
  };
  open_point_chiudi: {
    percorso: Testo;
    id: Intero;
  };
  open_point_crea: {
    percorso: Testo;
    attoreId?: Intero | null;
    descrizione: Testo;
    taskUid?: Testo | null;
    priorita: Testo;
    ownerUid?: Testo | null;
    scadenza?: Testo | null;
  };
  open_point_elenco: {
    percorso: Testo;
  };
  open_point_elimina: {
    percorso: Testo;
    id: Intero;
  };
  open_point_modifica: {
    percorso: Testo;
    id: Intero;
    descrizione: Testo;
    taskUid?: Testo | null;
    priorita: Testo;
    ownerUid?: Testo | null;
    scadenza?: Testo | null;
  };
  open_point_riapri: {
    percorso: Testo;
    id: Intero;
  };
  open_point_verifica: {
    percorso: Testo;
    attoreId?: Intero | null;
    id: Intero;
  };
  punch_list_avvia: {
    percorso: Testo;
    id: Intero;
  };
  punch_list_chiudi: {
    percorso: Testo;
    id: Intero;
  };
  punch_list_crea: {
    percorso: Testo;
    attoreId?: Intero | null;
    descrizione: Testo;
    taskUid?: Testo | null;
    categoria?: Testo | null;
    gravita: Testo;
    ownerUid?: Testo | null;
    scadenza?: Testo | null;
  };
  punch_list_elenco: {
    percorso: Testo;
  };
  punch_list_elimina: {
    percorso: Testo;
    id: Intero;
  };
  punch_list_modifica: {
    percorso: Testo;
    id: Intero;
    descrizione: Testo;
    taskUid?: Testo | null;
    categoria?: Testo | null;
    gravita: Testo;
    ownerUid?: Testo | null;
    scadenza?: Testo | null;
  };
  punch_list_riapri: {
    percorso: Testo;
    id: Intero;
  };
  punch_list_verifica: {
    percorso: Testo;
    attoreId?: Intero | null;
    id: Intero;
  };
}

export type NomeComando = keyof Protocollo;

/** What each command answers, by command name. */
export interface Risposte {
  accedi: UtenteAutenticato;
  apri_progetto: InfoProgetto;
  cambia_password: null;
  crea_utente: null;
  leggi_testo: Testo;
  modifiche_non_salvate: Intero;
  nuovo_progetto: InfoProgetto;
  reimposta_password: null;
  salva_binario: null;
  salva_testo: null;
  utenti_elenco: RigaUtente[];
  versione_app: Testo;
  assegnazioni_elenco: RigaAssegnazione[];
  calendari_elenco: SchemaCalendario[];
  crea_assegnazione: Intero;
  crea_calendario: Intero;
  crea_risorsa: Intero;
  crea_task: RigaTask;
  crea_wbs: null;
  elenca_task: RigaTask[];
  elimina_assegnazione: null;
  elimina_wbs: null;
  gantt_elenco: RigaGantt[];
  imposta_calendario_predefinito: null;
  imposta_costo_reale: null;
  imposta_tariffa: null;
  imposta_unita_assegnazione: null;
  modifica_wbs: null;
  ricalcola_durate: Intero;
  risorse_elenco: RigaRisorsa[];
  task_elimina: null;
  task_evm_elenco: RigaTaskEvm[];
  task_imposta_critico: null;
  task_imposta_durata: null;
  task_imposta_metodo_ev: null;
  task_imposta_milestone: null;
  task_imposta_nome: null;
  task_imposta_padre: null;
  task_imposta_pianificazione: null;
  task_imposta_predecessori: null;
  task_imposta_wbs: null;
  task_rinumera: Intero;
  wbs_elenco: NodoWbs[];
  commit_plan_import: EsitoImportPiano;
  inspect_plan_file: EsitoIspezionePiano;
  preview_plan_import: AnteprimaPiano;
  resync_plan: EsitoRisincronizzazione;
  allegati_elenco: AllegatoVoce[];
  allegato_aggiungi: Intero;
  allegato_rimuovi: null;
  allegato_salva: null;
  approva_voce: null;
  approvazioni_elenco: VoceInAttesa[];
  avanzamento_elenco: RigaAvanzamento[];
  registra_avanzamento: Intero;
  respingi_voce: null;
  snapshot_elenco: VoceSnapshot[];
  storico_avanzamento: RigaStorico[];
  storico_avanzamento_progetto: RigaStoricoProgetto[];
  storico_avanzamento_senza_giorno: RigaStoricoProgetto[];
  accetta_problema: null;
  conteggio_problemi: ConteggioProblemi;
  dashboard: RiepilogoDashboard;
  dati_monitoraggio: DatiMonitoraggio;
  elenco_problemi: Problema[];
  marca_snapshot_finale: null;
  riapri_problema: null;
  ricalcola_problemi: EsitoRicalcoloProblemi;
  aggiorna_parametri: null;
  approva_change_request: Intero;
  approva_consumo_riserva: null;
  archivia_baseline: null;
  assegna_task_a_filone: null;
  baseline_elenco: VoceBaseline[];
  baseline_scope_elenco: VoceScopeBaseline[];
  blocca_baseline_budget: Intero;
  confronta_baseline: RigaConfrontoBaseline[];
  crea_change_request: Intero;
  crea_filone: Intero;
  crea_gate: Intero;
  crea_perimetro: null;
  crea_rischio: null;
  elenco_filoni: Filone[];
  elenco_gate: GateFiloni[];
  governance: DatiGovernance;
  imposta_baseline_scope: null;
  imposta_budget_wbs: null;
  perimetri_elenco: Perimetro[];
  registra_consumo: null;
  rifiuta_change_request: null;
  riserve_dati: DatiRiserve;
  aggiorna_workbook: EsitoImportWorkbook;
  anteprima_workbook: DatiWorkbook;
  esporta_workbook: null;
  importa_workbook: EsitoImportWorkbook;
  input_workbook: DatiWorkbook;
  cronologia_locale: VoceCronologia[];
  salva_versione: EsitoVersione;
  sync_anteprima_pull: AnteprimaPull;
  sync_applica_pull: EsitoPull;
  sync_configura_hub: null;
  sync_pull: EsitoPull;
  sync_push: EsitoPush;
  sync_stato: StatoSync;
  crea_periodo_flusso: Intero;
  elimina_periodo_flusso: null;
  flusso_elenco: PeriodoFlusso[];
  kanban_assegna_lavagna: null;
  kanban_colonne: ColonnaKanban[];
  kanban_crea_colonna: Intero;
  kanban_crea_lavagna: Intero;
  kanban_crea_nota_sottotask: Intero;
  kanban_crea_sottotask: Intero;
  kanban_elimina_colonna: null;
  kanban_elimina_lavagna: null;
  kanban_elimina_nota_sottotask: null;
  kanban_elimina_sottotask: null;
  kanban_imposta_colore_colonna: null;
  kanban_imposta_colore_sottotask: null;
  kanban_lavagne: LavagnaKanban[];
  kanban_modifica_nota_sottotask: null;
  kanban_modifica_sottotask: null;
  kanban_note_sottotask: NotaSottotask[];
  kanban_riepilogo_effort: EffortTask[];
  kanban_rinomina_colonna: null;
  kanban_rinomina_lavagna: null;
  kanban_riordina_colonne: null;
  kanban_sottotask_elenco: SottotaskKanban[];
  kanban_sposta_sottotask: null;
  daily_report_aggancia_avanzamenti: Intero;
  daily_report_crea_campo: CampoDailyReport;
  daily_report_crea_giorno: GiornoDailyReport;
  daily_report_dati_giorno: DatiGiorno;
  daily_report_dati_periodo: DatiGiorno[];
  daily_report_elenco_campi: CampoDailyReport[];
  daily_report_elenco_giorni: GiornoDailyReport[];
  daily_report_elimina_giorno: null;
  daily_report_imposta_attivo_campo: null;
  daily_report_imposta_valore_campo: null;
  daily_report_modifica_nota: null;
  documento_crea: Intero;
  documento_dettaglio: DettaglioDocumento;
  documento_duplica: Intero;
  documento_elenco: RigaDocumento[];
  documento_elimina: null;
  documento_salva: null;
  open_point_avvia: null;
  open_point_chiudi: null;
  open_point_crea: Intero;
  open_point_elenco: VoceOpenPoint[];
  open_point_elimina: null;
  open_point_modifica: null;
  open_point_riapri: null;
  open_point_verifica: null;
  punch_list_avvia: null;
  punch_list_chiudi: null;
  punch_list_crea: Intero;
  punch_list_elenco: VocePunchList[];
  punch_list_elimina: null;
  punch_list_modifica: null;
  punch_list_riapri: null;
  punch_list_verifica: null;
}
