import { allocateWbsBudgets } from "./allocazione";
import type { RigaSnapshotMonitoraggio, WbsMonitoraggio } from "./dati";
import { type Dizionario, nuovoDizionario } from "./dizionario";
import type { EngineWarning } from "./errori";
import { parseIsoDate } from "./giorni";
import { computeEvm, type EvmInput, type EvmMeasures, sumEvmInputs } from "./misure";
import type { EngineParams } from "./parametri";
import { plannedValue } from "./valorePianificato";

/** A task as the series reads it: planned dates under `start` and `finish`. */
export interface TaskSerie {
  uid: string;
  wbs: string | null;
  filone: string | null;
  riepilogo: boolean;
  start: string | null;
  finish: string | null;
  costoBaseline: number;
}

export interface SnapshotSerie {
  date: string;
  righe: RigaSnapshotMonitoraggio[];
}

/** One task at one point of the series. */
export interface RigaSerie {
  wbs: string;
  uid: string;
  filone: string | null;
  bac: number;
  pv: number;
  ev: number;
  ac: number;
}

/** The measures of one status snapshot, per project, WBS node, task and workstream. */
export interface MisureDelPunto {
  pv: number;
  ev: number;
  ac: number;
  evm: EvmMeasures;
  perWbs: Dizionario<EvmMeasures>;
  perWbsMisure: Dizionario<EvmInput>;
  perTask: Dizionario<EvmMeasures>;
  perTaskMisure: Dizionario<RigaSerie>;
  perFilone: Dizionario<EvmMeasures>;
  perFiloneMisure: Dizionario<EvmInput>;
}

export interface PuntoSerie extends MisureDelPunto {
  date: string;
}

export interface SerieEvm {
  bac: number;
  budgets: Dizionario<number>;
  points: PuntoSerie[];
  /** The allocation warnings; each measure keeps its own. */
  warnings: EngineWarning[];
}

function raggruppa(righe: readonly RigaSerie[], chiave: (r: RigaSerie) => string | null): Dizionario<RigaSerie[]> {
  const gruppi = nuovoDizionario<RigaSerie[]>();
  for (const r of righe) {
    const k = chiave(r);
    if (k == null) continue;
    if (Object.hasOwn(gruppi, k)) gruppi[k].push(r);
    else gruppi[k] = [r];
  }
  return gruppi;
}

function misureDeiGruppi(gruppi: Dizionario<RigaSerie[]>, parametri: EngineParams) {
  const somme = nuovoDizionario<EvmInput>();
  const misure = nuovoDizionario<EvmMeasures>();
  for (const k of Object.keys(gruppi)) {
    somme[k] = sumEvmInputs(gruppi[k]);
    misure[k] = computeEvm(somme[k], parametri);
  }
  return { somme, misure };
}

function misureDelPunto(righe: readonly RigaSerie[], bacSerie: number, parametri: EngineParams): MisureDelPunto {
  const totali = sumEvmInputs(righe);
  const perWbs = misureDeiGruppi(raggruppa(righe, (r) => r.wbs), parametri);
  const perFilone = misureDeiGruppi(raggruppa(righe, (r) => r.filone), parametri);
  const perTask = nuovoDizionario<EvmMeasures>();
  const perTaskMisure = nuovoDizionario<RigaSerie>();
  for (const r of righe) {
    perTaskMisure[r.uid] = r;
    perTask[r.uid] = computeEvm(r, parametri);
  }
  return {
    pv: totali.pv,
    ev: totali.ev,
    ac: totali.ac,
    evm: computeEvm({ bac: bacSerie, pv: totali.pv, ev: totali.ev, ac: totali.ac }, parametri),
    perWbs: perWbs.misure,
    perWbsMisure: perWbs.somme,
    perTask,
    perTaskMisure,
    perFilone: perFilone.misure,
    perFiloneMisure: perFilone.somme,
  };
}

/**
 * PV, EV and AC of every task at every status snapshot, oldest first. A task
 * missing from a snapshot has no progress and no cost there: a snapshot is
 * never filled from an earlier one. Rows of tasks that hold no budget entry
 * (summaries, tasks without WBS, tasks outside the scope) are ignored.
 */
export function buildEvmSeries(
  nodi: readonly WbsMonitoraggio[],
  tasks: readonly TaskSerie[],
  snapshots: readonly SnapshotSerie[],
  parametri: EngineParams,
): SerieEvm {
  const { budgets, warnings } = allocateWbsBudgets(nodi, tasks);
  const uids = Object.keys(budgets);
  const bac = uids.reduce((s, uid) => s + budgets[uid], 0);
  const taskPerUid = new Map<string, TaskSerie>();
  for (const t of tasks) if (!taskPerUid.has(t.uid)) taskPerUid.set(t.uid, t);

  const ordinate = snapshots
    .map((s) => ({ s, giorno: parseIsoDate(s.date) }))
    .sort((a, b) => a.giorno - b.giorno)
    .map((x) => x.s);

  const points = ordinate.map((snapshot): PuntoSerie => {
    const rigaPerUid = new Map<string, RigaSnapshotMonitoraggio>();
    for (const r of snapshot.righe) if (!rigaPerUid.has(r.uid)) rigaPerUid.set(r.uid, r);
    const righe = uids.map((uid): RigaSerie => {
      const t = taskPerUid.get(uid)!;
      const budget = budgets[uid];
      const riga = rigaPerUid.get(uid);
      return {
        wbs: t.wbs!,
        uid,
        filone: t.filone,
        bac: budget,
        pv: plannedValue(budget, t.start, t.finish, snapshot.date),
        ev: budget * (riga?.pct ?? 0),
        ac: riga?.ac ?? 0,
      };
    });
    return { date: snapshot.date, ...misureDelPunto(righe, bac, parametri) };
  });
  return { bac, budgets, points, warnings };
}
