// What the Gantt screen and the planning export make of the back end's
// records: the assignment fields the export reads, the calendar in use and
// the date part of a stored date.
import type { RigaAssegnazione as RigaAssegnazionePiano, SchemaCalendario } from "../../servizi/risultati";

/** The fields of an `assegnazioni_elenco` row that the planning export reads. */
export type RigaAssegnazione = Pick<RigaAssegnazionePiano, "taskUid" | "taskNome" | "risorsaNome" | "unita">;

/** The calendar a plan is drawn with: the default one, else the first, else none. */
export function calendarioInUso(calendari: readonly SchemaCalendario[] | null): SchemaCalendario | null {
  return calendari?.find((c) => c.predefinito) ?? calendari?.[0] ?? null;
}

/** The date part (first 10 characters) of a stored date; null when there is none. */
export function parteData(data: string | null): string | null {
  return data ? data.slice(0, 10) : null;
}
