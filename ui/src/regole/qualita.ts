// The data-quality rules: labels of stored values, the tiles, the filters,
// the CSV file and what "Recalculate" sends to the register, for the Data
// quality screen; the dashboard shows the same labels and open problems.
import {
  costruisciVista,
  pctCompletato,
  problemiDelMotore,
  scegliTestata,
  type DatiMonitoraggio,
  type DatiRiserve,
  type Filone,
  type NuovoProblema,
} from "../engine";
import { testoCsv } from "../servizi/formati/csv";
import type { PeriodoFlusso, Problema, RigaRisorsa, VoceSnapshot } from "../servizi/trasporto/risultati";

const ETICHETTE: Record<string, string> = {
  aperta: "Open",
  accettata: "Accepted",
  risolta: "Resolved",
  critico: "Critical",
  avviso: "Warning",
  info: "Info",
};

/** The label of a stored state or severity; a value without one is shown as stored. */
export const etichetta = (valore: string): string => (Object.hasOwn(ETICHETTE, valore) ? ETICHETTE[valore] : valore);

/** The category choice, in the order the selector lists them. */
export const CATEGORIE = ["baseline", "metodo_ev", "costi", "date", "perimetro", "import", "avanzamento", "riserve", "flusso"] as const;

/** The colour of a severity: red, yellow, or muted. */
export const luceGravita = (severity: string): "rosso" | "giallo" | "nd" =>
  severity === "critico" ? "rosso" : severity === "avviso" ? "giallo" : "nd";

export interface Conteggi {
  critici: number;
  avvisi: number;
  info: number;
}

/** The issues still open: what the status bar counts as anomalies. */
export const problemiAperti = (problemi: readonly Problema[]): Problema[] => problemi.filter((p) => p.state === "aperta");

/** The open issues by severity, over the whole list. */
export function contaAperti(problemi: readonly Problema[]): Conteggi {
  const aperti = problemiAperti(problemi);
  const conta = (severity: string) => aperti.filter((p) => p.severity === severity).length;
  return { critici: conta("critico"), avvisi: conta("avviso"), info: conta("info") };
}

export interface Filtri {
  soloCritici: boolean;
  soloAperti: boolean;
  soloMiei: boolean;
  /** null: every category. */
  categoria: string | null;
}

export const FILTRI_INIZIALI: Filtri = { soloCritici: false, soloAperti: true, soloMiei: false, categoria: null };

/** The issues the filters let through, in the list's order; "Mine" compares the acceptance name. */
export function filtraProblemi(problemi: readonly Problema[], f: Filtri, nomeUtente: string): Problema[] {
  return problemi.filter(
    (p) =>
      (!f.soloCritici || p.severity === "critico") &&
      (!f.soloAperti || p.state === "aperta") &&
      (!f.soloMiei || p.acceptedBy === nomeUtente) &&
      (f.categoria === null || p.category === f.categoria),
  );
}

/** The Status cell: the state's label, and the reason of an accepted issue after a dash. */
export function testoStato(p: Pick<Problema, "state" | "acceptedReason">): string {
  return p.state === "accettata" && p.acceptedReason ? `${etichetta(p.state)} — ${p.acceptedReason}` : etichetta(p.state);
}

/** The CSV file of the issues shown. */
export function csvProblemi(problemi: readonly Problema[]): string {
  return testoCsv(
    ["Severity", "Code", "Task/WBS", "Message", "Suggestion", "Status", "User"],
    problemi.map((p) => [
      etichetta(p.severity),
      p.code,
      p.taskUid ?? p.wbsCodice ?? "",
      p.message,
      p.suggestion ?? "",
      etichetta(p.state),
      p.acceptedBy ?? "",
    ]),
  );
}

export interface DatiRicalcolo {
  monitoraggio: DatiMonitoraggio;
  risorse: readonly RigaRisorsa[];
  flusso: readonly PeriodoFlusso[];
  filoni: readonly Filone[];
  riserve: DatiRiserve | null;
  snapshot: readonly VoceSnapshot[];
}

export interface RichiestaRicalcolo {
  snapshotId: number | null;
  source: "motore";
  problemi: NuovoProblema[];
}

/**
 * What the engine finds over the whole project at the context's point, for
 * the context's snapshot, or the newest one when none is chosen.
 */
export function richiestaRicalcolo(d: DatiRicalcolo, contesto: { snapshotId: number | null; statusDate: string }): RichiestaRicalcolo {
  const vista = costruisciVista(d.monitoraggio);
  const punto = scegliTestata(vista, contesto);
  const problemi = problemiDelMotore({
    vista,
    punto,
    risorse: d.risorse,
    periodiFlusso: d.flusso,
    filoni: d.filoni,
    riserve: d.riserve,
    pctCompletato: pctCompletato(vista, punto),
  });
  return { snapshotId: contesto.snapshotId ?? d.snapshot[0]?.id ?? null, source: "motore", problemi };
}
