// What the back end's commands answer, as the page and the end-to-end tests
// read it. The records and each command's answer are generated from the
// command table into the protocol module; this module names the parts of
// them the page uses on their own.
import type { DettaglioDocumento, NomeComando, RigaAvanzamento, Risposte, VoceSnapshot } from "./protocollo";

export type {
  AllegatoVoce,
  AnteprimaPiano,
  AnteprimaPull,
  CampoDailyReport,
  ColonnaKanban,
  ConteggioProblemi,
  Conflitto,
  DatiGiorno,
  DatiGovernance,
  DettaglioDocumento,
  EffortTask,
  EsitoIspezionePiano,
  EsitoRisincronizzazione,
  FirmaDocumento,
  GiornoDailyReport,
  InfoProgetto,
  LavagnaKanban,
  NodoWbs,
  NotaSottotask,
  PeriodoFlusso,
  Perimetro,
  Problema,
  RiepilogoDashboard,
  RigaAnteprima,
  RigaAssegnazione,
  RigaAvanzamento,
  RigaConfrontoBaseline,
  RigaDocumento,
  RigaGantt,
  RigaRisorsa,
  RigaStorico,
  RigaStoricoProgetto,
  RigaTaskEvm,
  RigaUtente,
  SchemaCalendario,
  SottotaskKanban,
  StatoSync,
  ValoreCampoGiorno,
  VoceBaseline,
  VoceChangeRequest,
  VoceCronologia,
  VoceInAttesa,
  VoceOpenPoint,
  VocePunchList,
  VoceScopeBaseline,
  VoceSnapshot,
} from "./protocollo";

export type StatoSnapshot = VoceSnapshot["state"];

/** The state of a progress proposal. */
export type StatoVoce = NonNullable<RigaAvanzamento["statoUltimaVoce"]>;

/** A document's data: what the editor holds and sends to `documento_salva`. */
export type DatiDocumento = Omit<DettaglioDocumento, "id" | "createdByNome" | "createdAt" | "updatedAt">;

/** A colour key of columns and cards; null for none. */
export type ColoreKanban = "rosso" | "arancione" | "giallo" | "verde" | "teal" | "blu" | "viola" | "grigio";

/** What the command `N` answers. */
export type Risultato<N extends NomeComando> = Risposte[N];
