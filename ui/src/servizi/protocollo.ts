// The command protocol between the page and the back end: every command of
// the back end's command table with its arguments. Generated from the table
// by orvanta-protocollo: do not edit; after changing the table run
// `make protocollo` and commit the result.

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
