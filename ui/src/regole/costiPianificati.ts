// Planned hours and costs of assignments and resources. They exist only in
// the page: the back end stores no planned cost.
import { plannedCost } from "../engine";
import { FORME_NUMERO, numeroOppureNull } from "../servizi/formati/numeri";
import type { RigaAssegnazione, RigaRisorsa, RigaTaskEvm } from "../servizi/trasporto/risultati";
import { contaGiorniLavorativi, type CalendarioLavorativo } from "./giorniLavorativi";

export const ORE_PER_GIORNO = 8;

/** The verified real hourly cost when there is one, else the imported rate. */
export function tariffaEffettiva(r: Pick<RigaRisorsa, "costoOrarioReale" | "tariffa"> | undefined): number | null {
  return r?.costoOrarioReale ?? r?.tariffa ?? null;
}

/**
 * Hours of a task at 100 %: its working days over the project's calendar
 * from planned start to planned finish, else its planned duration in
 * working days, times 8. Weekends and holidays are not worked hours.
 */
export function orePianificate(task: RigaTaskEvm | undefined, cal: CalendarioLavorativo): number | null {
  if (!task) return null;
  const giorni = contaGiorniLavorativi(task.inizioPianificato, task.finePianificata, cal) ?? task.durataGiorni;
  return giorni == null ? null : giorni * ORE_PER_GIORNO;
}

export interface RigaGrigliaAssegnazione
  extends Pick<RigaAssegnazione, "taskUid" | "taskNome" | "risorsaId" | "risorsaNome" | "unita"> {
  id: string;
  percentuale: number;
  orePianificate: number | null;
  costoPianificato: number | null;
}

export interface RigaGrigliaRisorsa
  extends Pick<RigaRisorsa, "nome" | "tipo" | "tariffa" | "costoOrarioReale" | "task" | "unita"> {
  id: string;
  fonte: string;
  costoPianificato: number;
}

export function righeAssegnazioni(
  assegnazioni: readonly RigaAssegnazione[],
  risorse: readonly RigaRisorsa[],
  tasks: readonly RigaTaskEvm[],
  cal: CalendarioLavorativo,
): RigaGrigliaAssegnazione[] {
  const taskPerUid = new Map(tasks.map((t) => [t.uid, t]));
  const risorsaPerId = new Map(risorse.map((r) => [r.id, r]));
  return assegnazioni.map((a) => {
    const ore = orePianificate(taskPerUid.get(a.taskUid), cal);
    const tariffa = tariffaEffettiva(risorsaPerId.get(a.risorsaId));
    return {
      id: String(a.id),
      taskUid: a.taskUid,
      taskNome: a.taskNome,
      risorsaId: a.risorsaId,
      risorsaNome: a.risorsaNome,
      unita: a.unita,
      percentuale: Math.round(a.unita * 100 * 100) / 100,
      orePianificate: ore,
      costoPianificato: ore === null || tariffa === null ? null : plannedCost(a.unita, ore, tariffa),
    };
  });
}

export function righeRisorse(
  risorse: readonly RigaRisorsa[],
  assegnazioni: readonly RigaAssegnazione[],
  tasks: readonly RigaTaskEvm[],
  cal: CalendarioLavorativo,
): RigaGrigliaRisorsa[] {
  const costoPerRisorsa = new Map<number, number>();
  for (const a of righeAssegnazioni(assegnazioni, risorse, tasks, cal)) {
    if (a.costoPianificato !== null) costoPerRisorsa.set(a.risorsaId, (costoPerRisorsa.get(a.risorsaId) ?? 0) + a.costoPianificato);
  }
  return risorse.map((r) => ({
    id: String(r.id),
    nome: r.nome,
    tipo: r.tipo,
    tariffa: r.tariffa,
    costoOrarioReale: r.costoOrarioReale,
    fonte: r.fonte === "costo_reale" ? "verified real cost" : "imported rate",
    task: r.task,
    unita: r.unita,
    costoPianificato: 0 + (costoPerRisorsa.get(r.id) ?? 0),
  }));
}

export const IMPORTO_NON_VALIDO = `Enter an amount in euro, or empty the field to clear it. ${FORME_NUMERO}.`;
export const PERCENTUALE_NON_VALIDA = "Enter a percentage greater than 0 and up to 1000, like 50 or 12,5.";

/** Units of a typed percentage ("50 %", "50,5"), or null outside 0 (excluded) to 1000. */
export function leggiUnita(testo: string): number | null {
  const percentuale = numeroOppureNull(testo.replace("%", ""));
  if (percentuale === null || percentuale <= 0 || percentuale > 1000) return null;
  return percentuale / 100;
}
