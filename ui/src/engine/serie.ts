import { allocateWbsBudgets } from "./allocazione";
import type { RigaSnapshotMonitoraggio, WbsMonitoraggio } from "./dati";
import { type Dizionario, nuovoDizionario } from "./dizionario";
import type { EngineWarning } from "./errori";
import { parseIsoDate } from "./giorni";
import { computeEvm, type EvmInput, type EvmMeasures } from "./misure";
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
  /** One task's row of `perTaskMisure`, made alone: for readers of a few tasks of a long list. */
  rigaTask(uid: string): RigaSerie | undefined;
  /** One task's measures of `perTask`, made alone likewise. */
  misureTask(uid: string): EvmMeasures | undefined;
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

/** Task positions grouped by a key, groups in order of their first task; tasks without a key belong to none. */
function raggruppaPosizioni(tasks: readonly TaskSerie[], chiave: (t: TaskSerie) => string | null): [string, number[]][] {
  const gruppi = new Map<string, number[]>();
  tasks.forEach((t, i) => {
    const k = chiave(t);
    if (k == null) return;
    const gruppo = gruppi.get(k);
    if (gruppo) gruppo.push(i);
    else gruppi.set(k, [i]);
  });
  return [...gruppi];
}

/** One point's amounts, by task position. */
interface ImportiDelPunto {
  bac: readonly number[];
  pv: Float64Array;
  ev: Float64Array;
  ac: Float64Array;
}

/** The sum over the given positions, added in position order. */
function somma(importi: ImportiDelPunto, posizioni: readonly number[]): EvmInput {
  let bac = 0;
  let pv = 0;
  let ev = 0;
  let ac = 0;
  for (let k = 0; k < posizioni.length; k++) {
    const i = posizioni[k];
    bac += importi.bac[i];
    pv += importi.pv[i];
    ev += importi.ev[i];
    ac += importi.ac[i];
  }
  return { bac, pv, ev, ac };
}

/** The sum over every position, in order. */
function sommaTotale(importi: ImportiDelPunto): EvmInput {
  let bac = 0;
  let pv = 0;
  let ev = 0;
  let ac = 0;
  for (let i = 0; i < importi.pv.length; i++) {
    bac += importi.bac[i];
    pv += importi.pv[i];
    ev += importi.ev[i];
    ac += importi.ac[i];
  }
  return { bac, pv, ev, ac };
}

function misureDeiGruppi(importi: ImportiDelPunto, gruppi: readonly [string, number[]][], parametri: EngineParams) {
  const somme = nuovoDizionario<EvmInput>();
  const misure = nuovoDizionario<EvmMeasures>();
  for (const [k, posizioni] of gruppi) {
    somme[k] = somma(importi, posizioni);
    misure[k] = computeEvm(somme[k], parametri);
  }
  return { somme, misure };
}

/**
 * A point's measures. The project's, the WBS nodes' and the workstreams'
 * are computed at once; most readers want one point's task rows and
 * measures, or none, so those are made on the first read and kept.
 */
function misureDelPunto(
  date: string,
  tasks: readonly TaskSerie[],
  posizione: ReadonlyMap<string, number>,
  importi: ImportiDelPunto,
  gruppi: { wbs: readonly [string, number[]][]; filone: readonly [string, number[]][] },
  bacSerie: number,
  parametri: EngineParams,
): PuntoSerie {
  const totali = sommaTotale(importi);
  const perWbs = misureDeiGruppi(importi, gruppi.wbs, parametri);
  const perFilone = misureDeiGruppi(importi, gruppi.filone, parametri);
  let perTaskMisure: Dizionario<RigaSerie> | undefined;
  let perTask: Dizionario<EvmMeasures> | undefined;
  const riga = (t: TaskSerie, i: number): RigaSerie => ({
    wbs: t.wbs!,
    uid: t.uid,
    filone: t.filone,
    bac: importi.bac[i],
    pv: importi.pv[i],
    ev: importi.ev[i],
    ac: importi.ac[i],
  });
  const righe = () => {
    if (perTaskMisure === undefined) {
      perTaskMisure = nuovoDizionario<RigaSerie>();
      tasks.forEach((t, i) => {
        perTaskMisure![t.uid] = riga(t, i);
      });
    }
    return perTaskMisure;
  };
  const rigaTask = (uid: string): RigaSerie | undefined => {
    if (perTaskMisure !== undefined) return Object.hasOwn(perTaskMisure, uid) ? perTaskMisure[uid] : undefined;
    const i = posizione.get(uid);
    return i === undefined ? undefined : riga(tasks[i], i);
  };
  const misureSingole = new Map<string, EvmMeasures>();
  const misureTask = (uid: string): EvmMeasures | undefined => {
    if (perTask !== undefined) return Object.hasOwn(perTask, uid) ? perTask[uid] : undefined;
    let misure = misureSingole.get(uid);
    if (misure === undefined) {
      const r = rigaTask(uid);
      if (r === undefined) return undefined;
      misure = computeEvm(r, parametri);
      misureSingole.set(uid, misure);
    }
    return misure;
  };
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
        const misure = nuovoDizionario<EvmMeasures>();
        for (const r of Object.values(righe())) misure[r.uid] = computeEvm(r, parametri);
        perTask = misure;
      }
      return perTask;
    },
    get perTaskMisure() {
      return righe();
    },
    rigaTask,
    misureTask,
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
  // The measured tasks by position in `uids`, the order of every sum and map.
  const misurati = uids.map((uid) => taskPerUid.get(uid)!);
  const budgetDi = uids.map((uid) => budgets[uid]);
  const posizione = new Map(uids.map((uid, i) => [uid, i]));
  const gruppi = { wbs: raggruppaPosizioni(misurati, (t) => t.wbs), filone: raggruppaPosizioni(misurati, (t) => t.filone) };

  const ordinate = snapshots
    .map((s) => ({ s, giorno: parseIsoDate(s.date) }))
    .sort((a, b) => a.giorno - b.giorno);

  // Each task's planned dates are read once, on first use, in the order the
  // first point meets them, so a malformed date fails as it always has.
  const inizi: (number | null | undefined)[] = new Array(uids.length);
  const fini: number[] = new Array(uids.length);
  const giorniDi = (i: number) => {
    if (inizi[i] === undefined) {
      const t = misurati[i];
      const a = t.start == null ? null : parseIsoDate(t.start);
      inizi[i] = a;
      if (a !== null) fini[i] = t.finish == null ? a : parseIsoDate(t.finish);
    }
    return inizi[i];
  };

  // The first row of a task in a snapshot counts.
  const points = ordinate.map(({ s: snapshot, giorno }): PuntoSerie => {
    const importi: ImportiDelPunto = {
      bac: budgetDi,
      pv: new Float64Array(uids.length),
      ev: new Float64Array(uids.length),
      ac: new Float64Array(uids.length),
    };
    const presa = new Uint8Array(uids.length);
    for (const r of snapshot.righe) {
      const i = posizione.get(r.uid);
      if (i === undefined || presa[i]) continue;
      presa[i] = 1;
      importi.ev[i] = budgetDi[i] * (r.pct ?? 0);
      importi.ac[i] = r.ac ?? 0;
    }
    for (let i = 0; i < uids.length; i++) {
      const inizio = giorniDi(i);
      importi.pv[i] = inizio === null ? 0 : valorePianificatoAlGiorno(budgetDi[i], inizio, fini[i], giorno);
      if (!presa[i]) importi.ev[i] = budgetDi[i] * 0;
    }
    return misureDelPunto(snapshot.date, misurati, posizione, importi, gruppi, bac, parametri);
  });
  return { bac, budgets, points, warnings };
}
