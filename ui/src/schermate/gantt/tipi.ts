// The records the Gantt screen and the planning export read from the back end;
// the plan's lists (calendars, assignments) are the plan screens' own records.
import type { RigaAssegnazione as RigaAssegnazionePiano, SchemaCalendario } from "../piano/tipi";

export type { SchemaCalendario } from "../piano/tipi";

/** One task as `gantt_elenco` answers it. */
export interface RigaGantt {
  id: number;
  /** The task key users see. */
  uid: string;
  nome: string;
  wbs: string | null;
  inizio: string | null;
  fine: string | null;
  inizioBaseline: string | null;
  fineBaseline: string | null;
  durataGiorni: number | null;
  critico: boolean;
  riepilogo: boolean;
  milestone: boolean;
  /** Current progress, 0 to 100. */
  pct: number;
  /** One text per dependency, always with its type: "12FS", "7SS+1.5g". */
  predecessori: string[];
  /** Parent links above the task, 0 to 20. */
  livello: number;
}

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
