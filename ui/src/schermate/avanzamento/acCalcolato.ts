// The computed AC of a progress row: the hours typed times the mean rate of
// the task's assignments, by the engine's `acPlaceholder`, each resource at
// the plan screens' effective rate (0 when it has none or is not listed).
import { acPlaceholder, type AssegnazioneTariffa } from "../../engine";
import { leggiNumeroFacoltativo } from "../../servizi/formati/numeri";
import type { RigaAssegnazione, RigaRisorsa } from "../../servizi/trasporto/risultati";
import { tariffaEffettiva } from "../../regole/costiPianificati";

/** Each task's assignments with the rate of their resource, by task UID. */
export function tariffePerTask(
  risorse: readonly RigaRisorsa[],
  assegnazioni: readonly RigaAssegnazione[],
): Map<string, AssegnazioneTariffa[]> {
  const risorsaPerId = new Map(risorse.map((r) => [r.id, r]));
  const perTask = new Map<string, AssegnazioneTariffa[]>();
  for (const a of assegnazioni) {
    const voce = { unita: a.unita, tariffa: tariffaEffettiva(risorsaPerId.get(a.risorsaId)) ?? 0 };
    const elenco = perTask.get(a.taskUid);
    if (elenco) elenco.push(voce);
    else perTask.set(a.taskUid, [voce]);
  }
  return perTask;
}

/**
 * The computed AC for the hours typed, or null: none while the lists are not
 * loaded, the hours are empty or not a number, or the engine gives none.
 */
export function acCalcolato(oreTesto: string, tariffe: ReadonlyMap<string, AssegnazioneTariffa[]> | null, uid: string): number | null {
  if (tariffe === null) return null;
  const ore = leggiNumeroFacoltativo(oreTesto);
  if (ore == null) return null;
  return acPlaceholder(ore, tariffe.get(uid) ?? []);
}
