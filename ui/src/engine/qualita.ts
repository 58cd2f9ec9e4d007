// The data-quality issues the engine hands to the register: every warning of
// the measures, the series, the rate, flow, programme and reserve checks
// turned into one record with a severity, a category and a suggested remedy.
import { type Dizionario, voce } from "./dizionario";
import type { EngineWarning } from "./errori";
import { allarmeFlusso, type MetrichePeriodoFlusso } from "./flusso";
import { type Filone, programmaDaFiloni } from "./programma";
import { saluteBuffer, statoContingency, statoRiservaGestione, type DatiRiserve } from "./statoRiserve";
import { resourcesWithoutRate, unverifiedHourlyCosts } from "./tariffe";
import type { PuntoMonitoraggio, VistaMonitoraggio } from "./vista";

export type GravitaProblema = "critico" | "avviso" | "info";

/** One issue as the register's reconciliation takes it. */
export interface NuovoProblema {
  code: string;
  severity: string;
  category: string;
  taskUid: string | null;
  wbsCodice: string | null;
  scopeId: number | null;
  message: string;
  suggestion: string | null;
}

export interface RegolaQualita {
  severity: GravitaProblema;
  category: string;
  suggestion: string | null;
}

const r = (severity: GravitaProblema, category: string, suggestion: string | null = null): RegolaQualita => ({
  severity,
  category,
  suggestion,
});

/** Each warning code's severity, category and suggestion; the texts are stored as they stand. */
export const regoleQualita: Readonly<Dizionario<RegolaQualita>> = Object.assign(Object.create(null) as Dizionario<RegolaQualita>, {
  WBS_NO_BUDGET: r("avviso", "costi", "Assegna un budget al nodo WBS nella schermata WBS."),
  WBS_BUDGET_UNALLOCABLE: r("avviso", "costi", "Assegna almeno un task al nodo WBS o rimuovi il budget."),
  EVM_CPI_UNDEFINED: r("info", "costi"),
  EVM_SPI_UNDEFINED: r("info", "date"),
  EVM_NO_CPI: r("info", "costi"),
  PV_NOT_MONOTONIC: r("avviso", "baseline"),
  LOE_SHARE: r("avviso", "metodo_ev", "Verifica la quota di task LOE nel filone: lo SPI potrebbe sottostimare il ritardo."),
  GATE_NO_BUFFER: r("critico", "date", "Rinegozia il gate o aumenta il buffer tra i filoni."),
  FLOW_WIP_EXCESS: r("avviso", "flusso"),
  FLOW_WIP_LIMIT: r("avviso", "flusso"),
  BUFFER_NO_PROGRESS: r("info", "riserve"),
  RES_CONT_NO_RISK: r("critico", "riserve", "Registra il rischio materializzato o correggi il consumo registrato."),
  RES_CONT_MISMATCH: r("avviso", "riserve", "Verifica la contingency a budget contro la somma stanziata per rischio."),
  RES_MR_UNAPPROVED: r("critico", "riserve", "Fai approvare il consumo dal coordinatore del piano."),
  Q007: r("avviso", "costi", "Imposta una tariffa importata o un costo orario reale per la risorsa."),
  Q013: r("info", "costi", "Verifica il costo orario reale per questa risorsa."),
});

/**
 * One issue of a code: the severity given, else the rule's, else "avviso";
 * the rule's category (else "costi") and suggestion (else none). No scope.
 */
export function creaProblema(
  code: string,
  message: string,
  severity?: string,
  taskUid?: string | null,
  wbsCodice?: string | null,
): NuovoProblema {
  const regola = voce(regoleQualita, code);
  return {
    code,
    severity: severity ?? regola?.severity ?? "avviso",
    category: regola?.category ?? "costi",
    taskUid: taskUid ?? null,
    wbsCodice: wbsCodice ?? null,
    scopeId: null,
    message,
    suggestion: regola?.suggestion ?? null,
  };
}

/** A resource of `risorse_elenco` as the rate checks read it. */
export interface RisorsaQualita {
  nome: string;
  tariffa: number | null;
  costoOrarioReale: number | null;
}

export interface IngressoQualita {
  vista: Pick<VistaMonitoraggio, "avvisi">;
  punto: PuntoMonitoraggio | undefined;
  risorse: readonly RisorsaQualita[];
  periodiFlusso: readonly MetrichePeriodoFlusso[];
  filoni: readonly Pick<Filone, "nome" | "tipo" | "scopeVariabile">[];
  riserve: DatiRiserve | null | undefined;
  pctCompletato: number;
}

const daAvvisi = (avvisi: readonly EngineWarning[]) => avvisi.map((a) => creaProblema(a.code, a.message));

/**
 * Every issue the engine sees, in a fixed order: the point's measures, the
 * series, the resources' rates, the flow, the programme of the workstreams
 * and the reserves.
 */
export function problemiDelMotore(i: IngressoQualita): NuovoProblema[] {
  const problemi: NuovoProblema[] = [];
  if (i.punto) problemi.push(...daAvvisi(i.punto.evm.warnings));
  problemi.push(...daAvvisi(i.vista.avvisi));
  const risorse = i.risorse.map((x) => ({ name: x.nome, rate: x.tariffa, realHourlyCost: x.costoOrarioReale }));
  for (const c of [...resourcesWithoutRate(risorse), ...unverifiedHourlyCosts(risorse)]) {
    problemi.push(creaProblema(c.code, c.message, c.severity));
  }
  const flusso = allarmeFlusso(i.periodiFlusso);
  if (flusso) problemi.push(creaProblema(flusso.code, flusso.message));
  if (i.punto && i.filoni.length > 0) problemi.push(...daAvvisi(programmaDaFiloni(i.filoni, i.punto).warnings));
  if (i.riserve) {
    problemi.push(
      ...daAvvisi(statoContingency(i.riserve).warnings),
      ...daAvvisi(statoRiservaGestione(i.riserve).warnings),
      ...daAvvisi(saluteBuffer(i.riserve, i.pctCompletato).warnings),
    );
  }
  return problemi;
}
