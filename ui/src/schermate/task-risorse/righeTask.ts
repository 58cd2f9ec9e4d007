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

/** Parent links followed from each task, at most 20 (a loop of parents stops there). */
export function livelliTask(tasks: readonly RigaTaskEvm[]): Map<string, number> {
  const padrePerUid = new Map(tasks.map((t) => [t.uid, t.padreUid]));
  const livelli = new Map<string, number>();
  for (const t of tasks) {
    let livello = 0;
    let corrente = t.padreUid;
    while (corrente != null && corrente !== "" && livello < LIVELLO_MASSIMO) {
      livello++;
      corrente = padrePerUid.get(corrente) ?? null;
    }
    livelli.set(t.uid, livello);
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
