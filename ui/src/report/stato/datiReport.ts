// The dataset of one status report: the figures the sections print, taken
// from the raw lists and the page's context. The series sections follow the
// chosen scope, as the dashboard and the forecast do; the completed
// percentage, the programme and the reserves are the whole project's.
import {
  costruisciVista,
  filtraPerimetro,
  pctCompletato,
  programmaDaFiloni,
  scegliTestata,
  type DatiMonitoraggio,
  type DatiRiserve,
  type Filone,
  type ProgrammeResult,
  type PuntoMonitoraggio,
  type VistaMonitoraggio,
} from "../../engine";
import type { Perimetro, Problema, RigaStoricoProgetto, VoceSnapshot } from "../../servizi/trasporto/risultati";
import { codiceDelPerimetro } from "../../regole/contestoMisure";

export interface DatiReport {
  nomeProgetto: string;
  statusDate: string;
  statusDateState: string;
  perimetro: string;
  baseline: string;
  /** The completed share of the whole project, 0 to 1. */
  copertura: number;
  versioneApp: string;
  /** The series of the chosen scope. */
  vista: VistaMonitoraggio;
  /** Its point at the context's status date. */
  testata: PuntoMonitoraggio | undefined;
  riserve: DatiRiserve | null;
  filoni: Filone[];
  programma: ProgrammeResult | undefined;
  pctCompletatoBuffer: number;
  problemi: Problema[];
  storicoAvanzamento: RigaStoricoProgetto[];
}

/** The lists a report is built from, as their commands answer them. */
export interface ListeReport {
  monitoraggio: DatiMonitoraggio;
  riserve: DatiRiserve | null;
  filoni: Filone[];
  problemi: Problema[];
  snapshot: VoceSnapshot[];
  storico: RigaStoricoProgetto[];
  perimetri: Perimetro[];
}

/** What the report takes from the page's context. */
export interface ContestoReport {
  nomeProgetto: string;
  snapshotId: number | null;
  statusDate: string;
  statusDateState: string;
  scopeId: number | null;
  perimetro: string;
  baseline: string;
}

export function costruisciDatiReport(liste: ListeReport, contesto: ContestoReport, versioneApp: string): DatiReport {
  const scelta = { snapshotId: contesto.snapshotId, statusDate: contesto.statusDate };
  const vistaIntera = costruisciVista(liste.monitoraggio);
  const puntoIntero = scegliTestata(vistaIntera, scelta);
  const codice = codiceDelPerimetro(liste.perimetri, contesto.scopeId);
  const vista = codice === null ? vistaIntera : costruisciVista(filtraPerimetro(liste.monitoraggio, codice));
  const testata = codice === null ? puntoIntero : scegliTestata(vista, scelta);
  const pct = pctCompletato(vistaIntera, puntoIntero);
  const istantanea =
    contesto.snapshotId === null ? liste.snapshot[0] : liste.snapshot.find((s) => s.id === contesto.snapshotId);
  return {
    nomeProgetto: contesto.nomeProgetto,
    statusDate: testata?.data ?? contesto.statusDate,
    statusDateState: istantanea?.state ?? contesto.statusDateState,
    perimetro: contesto.perimetro,
    baseline: contesto.baseline,
    copertura: pct / 100,
    versioneApp,
    vista,
    testata,
    riserve: liste.riserve,
    filoni: liste.filoni,
    programma: puntoIntero && liste.filoni.length > 0 ? programmaDaFiloni(liste.filoni, puntoIntero) : undefined,
    pctCompletatoBuffer: pct,
    problemi: liste.problemi,
    storicoAvanzamento: liste.storico,
  };
}
