// The rows of the task grid: the tasks of the list as they came, with what
// the grid shows beside their own fields (level, Δ finish, the engine's
// amounts and measures at the chosen monitoring point) worked out only for
// the rows a cell, a sort or a filter asks about. A list of ten thousand
// tasks is drawn without a pass that copies or measures every row first.
import {
  giornoDaData,
  inSottoalberoWbs,
  type EvmMeasures,
  type PuntoMonitoraggio,
  type RigaSerie,
} from "../../engine";
import type { RigaTaskEvm } from "../../servizi/trasporto/risultati";

export const LIVELLO_MASSIMO = 20;

/**
 * Each task's level, worked out when first asked: the parent links followed
 * from the task, at most 20 (a loop of parents stops there). A walk stops at
 * the first parent whose level is known, and every task walked gets its
 * level, so each is reached about once however deep the tree.
 */
export function livelliTask(tasks: readonly RigaTaskEvm[]): (uid: string) => number {
  let padrePerUid: Map<string, string | null> | undefined;
  const livelli = new Map<string, number>();
  const cammino: string[] = [];
  return (uid) => {
    const gia = livelli.get(uid);
    if (gia !== undefined) return gia;
    if (padrePerUid === undefined) {
      padrePerUid = new Map();
      for (const t of tasks) padrePerUid.set(t.uid, t.padreUid);
    }
    cammino.length = 0;
    let corrente = uid;
    // The level just past the walk's last task: its known parent's, or one
    // below the top.
    let oltre: number | undefined;
    while (oltre === undefined && cammino.length <= LIVELLO_MASSIMO) {
      const noto = livelli.get(corrente);
      if (noto !== undefined) {
        oltre = noto;
        break;
      }
      cammino.push(corrente);
      const padre = padrePerUid.get(corrente);
      if (padre == null || padre === "") oltre = -1;
      else if (!padrePerUid.has(padre)) oltre = 0;
      else corrente = padre;
    }
    // Twenty links and more, or a loop: the task the walk began from is at the cap.
    if (oltre === undefined) livelli.set(uid, LIVELLO_MASSIMO);
    else
      for (let i = 0; i < cammino.length; i++) {
        livelli.set(cammino[i], Math.min(LIVELLO_MASSIMO, oltre + cammino.length - i));
      }
    return livelli.get(uid)!;
  };
}

/** What the grid shows of a task beyond its own fields. */
export interface DerivateTask {
  livello(t: RigaTaskEvm): number;
  /** Planned finish minus baseline finish, in calendar days; null without both. */
  deltaFineGiorni(t: RigaTaskEvm): number | null;
  /** BAC, PV, EV and AC at the point; undefined for a task it does not measure. */
  importi(t: RigaTaskEvm): RigaSerie | undefined;
  misure(t: RigaTaskEvm): EvmMeasures | undefined;
}

function deltaGiorni(fine: string | null, base: string | null): number | null {
  if (fine == null || base == null) return null;
  try {
    return giornoDaData(fine) - giornoDaData(base);
  } catch {
    return null;
  }
}

/** The grid's derived values over this list and point; the levels may come worked out already, as they change only with the list. */
export function derivateTask(
  tasks: readonly RigaTaskEvm[],
  punto: PuntoMonitoraggio | undefined,
  livelli: (uid: string) => number = livelliTask(tasks),
): DerivateTask {
  return {
    livello: (t) => livelli(t.uid),
    deltaFineGiorni: (t) => deltaGiorni(t.finePianificata, t.fineBaseline),
    importi: (t) => punto?.rigaTask(t.uid),
    misure: (t) => punto?.misureTask(t.uid),
  };
}

/** The tasks the grid lists: every task, or only those of the scope's subtree. */
export function righeGrigliaTask(tasks: RigaTaskEvm[], codicePerimetro: string | null): RigaTaskEvm[] {
  return codicePerimetro === null ? tasks : tasks.filter((t) => inSottoalberoWbs(t.wbs, codicePerimetro));
}
