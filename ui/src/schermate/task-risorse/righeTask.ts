// The rows of the task grid: the task list joined with the engine's
// per-task amounts and measures at the chosen monitoring point.
import { giornoDaData, inSottoalberoWbs, type PuntoMonitoraggio, type TrafficLight } from "../../engine";
import type { RigaTaskEvm } from "../../servizi/risultati";

export const LIVELLO_MASSIMO = 20;

export interface RigaGrigliaTask
  extends Pick<
    RigaTaskEvm,
    | "uid"
    | "nome"
    | "wbs"
    | "padreUid"
    | "riepilogo"
    | "predecessori"
    | "durataGiorni"
    | "kanbanBoardNome"
    | "metodoEv"
    | "inizioPianificato"
    | "finePianificata"
    | "inizioBaseline"
    | "fineBaseline"
    | "pctReale"
    | "floatDays"
    | "critico"
    | "milestone"
  > {
  id: string;
  livello: number;
  deltaFineGiorni: number | null;
  bac: number | null;
  pv: number | null;
  ev: number | null;
  ac: number | null;
  cv: number | null;
  sv: number | null;
  cpi: number | null;
  spi: number | null;
  cpiLight: TrafficLight;
  spiLight: TrafficLight;
}

/**
 * Parent links followed from each task, at most 20 (a loop of parents stops
 * there). A task's parents are walked only up to the first whose level is
 * known, and every task walked gets its level, so each is reached about
 * once however deep the tree.
 */
export function livelliTask(tasks: readonly RigaTaskEvm[]): Map<string, number> {
  const padrePerUid = new Map<string, string | null>();
  for (const t of tasks) padrePerUid.set(t.uid, t.padreUid);
  const livelli = new Map<string, number>();
  const cammino: string[] = [];
  for (const t of tasks) {
    cammino.length = 0;
    let corrente = t.uid;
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
    if (oltre === undefined) livelli.set(t.uid, LIVELLO_MASSIMO);
    else
      for (let i = 0; i < cammino.length; i++) {
        livelli.set(cammino[i], Math.min(LIVELLO_MASSIMO, oltre + cammino.length - i));
      }
  }
  return livelli;
}

function deltaGiorni(fine: string | null, base: string | null): number | null {
  if (fine == null || base == null) return null;
  try {
    return giornoDaData(fine) - giornoDaData(base);
  } catch {
    return null;
  }
}

/**
 * The grid's rows: every task, or only those of the scope's subtree; the
 * levels may come worked out already, as they change only with the list.
 */
export function righeGrigliaTask(
  tasks: readonly RigaTaskEvm[],
  punto: PuntoMonitoraggio | undefined,
  codicePerimetro: string | null,
  livelli: ReadonlyMap<string, number> = livelliTask(tasks),
): RigaGrigliaTask[] {
  const mostrati = codicePerimetro === null ? tasks : tasks.filter((t) => inSottoalberoWbs(t.wbs, codicePerimetro));
  return mostrati.map((t) => {
    const importi = punto && Object.hasOwn(punto.perTaskMisure, t.uid) ? punto.perTaskMisure[t.uid] : undefined;
    const misure = punto && Object.hasOwn(punto.perTask, t.uid) ? punto.perTask[t.uid] : undefined;
    return {
      id: String(t.id),
      uid: t.uid,
      nome: t.nome,
      wbs: t.wbs,
      padreUid: t.padreUid,
      riepilogo: t.riepilogo,
      predecessori: t.predecessori,
      durataGiorni: t.durataGiorni,
      kanbanBoardNome: t.kanbanBoardNome,
      metodoEv: t.metodoEv,
      inizioPianificato: t.inizioPianificato,
      finePianificata: t.finePianificata,
      inizioBaseline: t.inizioBaseline,
      fineBaseline: t.fineBaseline,
      pctReale: t.pctReale,
      floatDays: t.floatDays,
      critico: t.critico,
      milestone: t.milestone,
      livello: livelli.get(t.uid) ?? 0,
      deltaFineGiorni: deltaGiorni(t.finePianificata, t.fineBaseline),
      bac: importi?.bac ?? null,
      pv: importi?.pv ?? null,
      ev: importi?.ev ?? null,
      ac: importi?.ac ?? null,
      cv: misure?.cv ?? null,
      sv: misure?.sv ?? null,
      cpi: misure?.cpi ?? null,
      spi: misure?.spi ?? null,
      cpiLight: misure?.cpiLight ?? "nd",
      spiLight: misure?.spiLight ?? "nd",
    };
  });
}
