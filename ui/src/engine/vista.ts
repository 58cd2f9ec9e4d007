import type { DatiMonitoraggio } from "./dati";
import { type Dizionario, nuovoDizionario } from "./dizionario";
import type { EngineWarning } from "./errori";
import { PARAMETRI_SERIE } from "./parametri";
import { buildEvmSeries, conMisureDelPunto, type MisureDelPunto } from "./serie";

/** One status snapshot of the monitoring view, keyed as the screens read it. */
export interface PuntoMonitoraggio extends MisureDelPunto {
  data: string;
  /** The snapshot's source; empty text when missing. */
  sorgente: string;
  etichetta: string | null;
}

export interface VistaMonitoraggio {
  /** The series BAC: the WBS budgets that reached a task. */
  bac: number;
  /** Oldest first. */
  punti: PuntoMonitoraggio[];
  /** The allocation warnings. */
  avvisi: EngineWarning[];
  /** Every WBS node of the dataset → its own budget, or null. */
  budgetPerWbs: Dizionario<number | null>;
}

/** Which status snapshot the page's context has chosen; no snapshot id means "Latest". */
export interface ContestoPunto {
  snapshotId: number | null;
  statusDate: string | null;
}

/**
 * The monitoring view of a dataset, with the fixed thresholds 0.95 and 0.85.
 * The EV base chosen in the page does not enter it: the series BAC is the
 * allocated WBS budget.
 */
export function costruisciVista(dati: DatiMonitoraggio): VistaMonitoraggio {
  const snapshots = [...dati.snapshot].sort((a, b) => (a.data < b.data ? -1 : a.data > b.data ? 1 : 0));
  const serie = buildEvmSeries(
    dati.wbs,
    dati.task.map((t) => ({ ...t, start: t.inizio, finish: t.fine })),
    snapshots.map((s) => ({ date: s.data, righe: s.righe })),
    PARAMETRI_SERIE,
  );
  const punti = serie.points.map(
    (p, i): PuntoMonitoraggio =>
      conMisureDelPunto({ data: p.date, sorgente: snapshots[i].sorgente ?? "", etichetta: snapshots[i].etichetta ?? null }, p),
  );
  const budgetPerWbs = nuovoDizionario<number | null>();
  for (const n of dati.wbs) budgetPerWbs[n.codice] = n.budget ?? null;
  return { bac: serie.bac, punti, avvisi: serie.warnings, budgetPerWbs };
}

/** The name the task, WBS and Gantt screens call. */
export const serieMonitoraggio = costruisciVista;

/**
 * The point to show: with a chosen snapshot, the first point of its status
 * date; otherwise, or when no point has that date, the last point. Points
 * carry no snapshot id, so of two snapshots on one date the first is shown
 * when one is chosen and the last under "Latest".
 */
export function scegliTestata(vista: Pick<VistaMonitoraggio, "punti">, contesto: ContestoPunto): PuntoMonitoraggio | undefined {
  if (contesto.snapshotId != null) {
    const scelto = vista.punti.find((p) => p.data === contesto.statusDate);
    if (scelto) return scelto;
  }
  return vista.punti.at(-1);
}

/** The name the task, WBS and Gantt screens call. */
export const puntoDelContesto = scegliTestata;
