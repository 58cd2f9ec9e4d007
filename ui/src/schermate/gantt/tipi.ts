// What the Gantt screen and the planning export make of the back end's
// records: the assignment fields the export reads, the baseline compared
// with, the calendar in use and the date part of a stored date.
import type { RigaAssegnazione as RigaAssegnazionePiano, SchemaCalendario, VoceBaseline } from "../../servizi/trasporto/risultati";

/** The fields of an `assegnazioni_elenco` row that the planning export reads. */
export type RigaAssegnazione = Pick<RigaAssegnazionePiano, "taskUid" | "taskNome" | "risorsaNome" | "unita">;

type BaselineDaConfrontare = Pick<VoceBaseline, "id" | "nome" | "tipo">;

/**
 * The name of the baseline the bars are compared with: the context's choice,
 * else the newest startup baseline (as the back end picks it); null when the
 * project has none.
 */
export function baselineConfrontata(
  baseline: readonly BaselineDaConfrontare[] | null,
  baselineId: number | null,
  nomeScelto: string,
): string | null {
  if (baselineId !== null) return nomeScelto;
  let piuRecente: BaselineDaConfrontare | null = null;
  for (const b of baseline ?? []) if (b.tipo === "startup" && (piuRecente === null || b.id > piuRecente.id)) piuRecente = b;
  return piuRecente?.nome ?? null;
}

/** The calendar a plan is drawn with: the default one, else the first, else none. */
export function calendarioInUso(calendari: readonly SchemaCalendario[] | null): SchemaCalendario | null {
  return calendari?.find((c) => c.predefinito) ?? calendari?.[0] ?? null;
}

/** The date part (first 10 characters) of a stored date; null when there is none. */
export function parteData(data: string | null): string | null {
  return data ? data.slice(0, 10) : null;
}
