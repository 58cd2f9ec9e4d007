import { allocateWbsBudgets } from "./allocazione";
import type { RigaSnapshotMonitoraggio, WbsMonitoraggio } from "./dati";
import { type Dizionario, nuovoDizionario } from "./dizionario";
import type { EngineWarning } from "./errori";
import { parseIsoDate } from "./giorni";
import { computeEvm, type EvmInput, type EvmMeasures, sumEvmInputs } from "./misure";
import type { EngineParams } from "./parametri";
import { valorePianificatoAlGiorno } from "./valorePianificato";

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

function misureDelPunto(
  date: string,
  righe: readonly RigaSerie[],
  bacSerie: number,
  parametri: EngineParams,
): PuntoSerie {
  const totali = sumEvmInputs(righe);
  const perWbs = misureDeiGruppi(raggruppa(righe, (r) => r.wbs), parametri);
  const perFilone = misureDeiGruppi(raggruppa(righe, (r) => r.filone), parametri);
  const perTaskMisure = nuovoDizionario<RigaSerie>();
  for (const r of righe) perTaskMisure[r.uid] = r;
  // Most readers want one point's task measures, or none: they are computed
  // on the first read of the point's perTask and kept.
  let perTask: Dizionario<EvmMeasures> | undefined;
  return {
    date,
    pv: totali.pv,
    ev: totali.ev,
    ac: totali.ac,
    evm: computeEvm({ bac: bacSerie, pv: totali.pv, ev: totali.ev, ac: totali.ac }, parametri),
    perWbs: perWbs.misure,
    perWbsMisure: perWbs.somme,
    get perTask() {
      if (perTask === undefined) {
        perTask = nuovoDizionario<EvmMeasures>();
        for (const r of righe) perTask[r.uid] = computeEvm(r, parametri);
      }
      return perTask;
    },
    perTaskMisure,
    perFilone: perFilone.misure,
    perFiloneMisure: perFilone.somme,
  };
}

/**
 * A point's measures under other keys: the properties are carried over as
 * they are, so a measure still to be computed is not computed by the copy.
 */
export function conMisureDelPunto<T extends object>(chiavi: T, punto: PuntoSerie): T & MisureDelPunto {
  const proprieta: Partial<Record<keyof PuntoSerie, PropertyDescriptor>> = Object.getOwnPropertyDescriptors(punto);
  delete proprieta.date;
  return Object.defineProperties(chiavi, proprieta as PropertyDescriptorMap) as T & MisureDelPunto;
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
  // By position in `uids`, looked up once rather than at every point.
  const taskDi = uids.map((uid) => taskPerUid.get(uid)!);
  const budgetDi = uids.map((uid) => budgets[uid]);
  const posizione = new Map(uids.map((uid, i) => [uid, i]));

  const ordinate = snapshots
    .map((s) => ({ s, giorno: parseIsoDate(s.date) }))
    .sort((a, b) => a.giorno - b.giorno);

  // Each task's planned dates are read once, on first use, in the order the
  // first point meets them, so a malformed date fails as it always has.
  const inizi: (number | null | undefined)[] = new Array(uids.length);
  const fini: number[] = new Array(uids.length);
  const giorniDi = (i: number, t: TaskSerie) => {
    if (inizi[i] === undefined) {
      const a = t.start == null ? null : parseIsoDate(t.start);
      inizi[i] = a;
      if (a !== null) fini[i] = t.finish == null ? a : parseIsoDate(t.finish);
    }
    return inizi[i];
  };

  // The first row of a task in a snapshot counts; `vista` marks, by task
  // position, the snapshot whose row has been taken.
  const vista = new Int32Array(uids.length).fill(-1);
  const righeDelPunto: (RigaSnapshotMonitoraggio | undefined)[] = new Array(uids.length);
  const points = ordinate.map(({ s: snapshot, giorno }, k): PuntoSerie => {
    for (const r of snapshot.righe) {
      const i = posizione.get(r.uid);
      if (i !== undefined && vista[i] !== k) {
        vista[i] = k;
        righeDelPunto[i] = r;
      }
    }
    const righe = uids.map((uid, i): RigaSerie => {
      const t = taskDi[i];
      const budget = budgetDi[i];
      const riga = vista[i] === k ? righeDelPunto[i] : undefined;
      const inizio = giorniDi(i, t);
      return {
        wbs: t.wbs!,
        uid,
        filone: t.filone,
        bac: budget,
        pv: inizio === null ? 0 : valorePianificatoAlGiorno(budget, inizio, fini[i], giorno),
        ev: budget * (riga?.pct ?? 0),
        ac: riga?.ac ?? 0,
      };
    });
    return misureDelPunto(snapshot.date, righe, bac, parametri);
  });
  return { bac, budgets, points, warnings };
}
