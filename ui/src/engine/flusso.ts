import type { EngineWarning } from "./errori";

/** One kanban flow period as the flow rule reads it. */
export interface FlowPeriod {
  throughput: number;
  cycleTime: number;
}

/** The metrics of a flow period of `flusso_elenco` that the flow rule reads; either may be missing. */
export interface MetrichePeriodoFlusso {
  throughput: number | null;
  cycleTimeGiorni: number | null;
}

/** Little's law: the WIP that a throughput and a cycle time imply. */
export function theoreticalWip(throughput: number, cycleTime: number): number {
  return throughput * cycleTime;
}

function media(valori: readonly number[]): number {
  return valori.reduce((s, v) => s + v, 0) / valori.length;
}

/**
 * Too much work in progress: over the last `finestra` periods (oldest
 * first), cycle time rose by more than 20 % while throughput moved by less
 * than 10 % either way.
 */
export function checkFlow(periodi: readonly FlowPeriod[], finestra = 4): EngineWarning | undefined {
  const ultimi = periodi.slice(Math.max(0, periodi.length - finestra));
  if (ultimi.length < 2) return undefined;
  const meta = Math.floor(ultimi.length / 2);
  const [prima, dopo] = [ultimi.slice(0, meta), ultimi.slice(meta)];
  const ct1 = media(prima.map((p) => p.cycleTime));
  const tp1 = media(prima.map((p) => p.throughput));
  if (ct1 <= 0 || tp1 <= 0) return undefined;
  const deltaCt = (media(dopo.map((p) => p.cycleTime)) - ct1) / ct1;
  const deltaTp = (media(dopo.map((p) => p.throughput)) - tp1) / tp1;
  if (deltaCt > 0.2 && Math.abs(deltaTp) < 0.1) {
    return { code: "FLOW_WIP_EXCESS", message: "Cycle Time in crescita con throughput stabile ⇒ WIP eccessivo", ref: "§3.9.5" };
  }
  return undefined;
}

/** The periods with both metrics, in the order given (period start). */
export function periodiFlussoCompleti(periodi: readonly MetrichePeriodoFlusso[]): FlowPeriod[] {
  const completi: FlowPeriod[] = [];
  for (const p of periodi) {
    if (p.throughput != null && p.cycleTimeGiorni != null) {
      completi.push({ throughput: p.throughput, cycleTime: p.cycleTimeGiorni });
    }
  }
  return completi;
}

export function allarmeFlusso(periodi: readonly MetrichePeriodoFlusso[]): EngineWarning | undefined {
  return checkFlow(periodiFlussoCompleti(periodi));
}

/** Theoretical WIP of one period; none when either metric is missing. */
export function wipTeoricoPeriodo(periodo: MetrichePeriodoFlusso): number | undefined {
  if (periodo.throughput == null || periodo.cycleTimeGiorni == null) return undefined;
  return theoreticalWip(periodo.throughput, periodo.cycleTimeGiorni);
}
