import { type Dizionario, nuovoDizionario } from "./dizionario";
import type { EngineWarning } from "./errori";
import type { WbsMonitoraggio } from "./dati";

/** What the allocation reads of a task. */
export interface TaskDaAllocare {
  uid: string;
  wbs: string | null;
  riepilogo: boolean;
  costoBaseline: number;
}

export interface AllocazioneBudget {
  /** Task UID → allocated budget, for every non-summary task with a WBS code. */
  budgets: Dizionario<number>;
  warnings: EngineWarning[];
}

/**
 * Spreads each WBS node's own budget over the non-summary tasks sitting
 * directly on it, in proportion to their baseline cost (evenly when the
 * group has no baseline cost). Budgets do not roll up or down the tree.
 */
export function allocateWbsBudgets(
  nodi: readonly WbsMonitoraggio[],
  tasks: readonly TaskDaAllocare[],
): AllocazioneBudget {
  const budgets = nuovoDizionario<number>();
  const gruppi = new Map<string, TaskDaAllocare[]>();
  for (const t of tasks) {
    if (t.riepilogo || t.wbs == null) continue;
    budgets[t.uid] = 0;
    const gruppo = gruppi.get(t.wbs);
    if (gruppo) gruppo.push(t);
    else gruppi.set(t.wbs, [t]);
  }

  const budgetNodo = new Map<string, number | null>();
  for (const n of nodi) if (!budgetNodo.has(n.codice)) budgetNodo.set(n.codice, n.budget ?? null);

  const warnings: EngineWarning[] = [];
  for (const [codice, gruppo] of gruppi) {
    const budget = budgetNodo.get(codice) ?? null;
    if (budget === null) {
      warnings.push({ code: "WBS_NO_BUDGET", message: `Nodo WBS ${codice}: nessun budget assegnato`, ref: "§3.4" });
      continue;
    }
    const costoGruppo = gruppo.reduce((s, t) => s + t.costoBaseline, 0);
    for (const t of gruppo) {
      budgets[t.uid] = costoGruppo > 0 ? (budget * t.costoBaseline) / costoGruppo : budget / gruppo.length;
    }
  }

  for (const n of nodi) {
    if (n.budget !== null && n.budget > 0 && !gruppi.has(n.codice)) {
      warnings.push({
        code: "WBS_BUDGET_UNALLOCABLE",
        message: `Nodo WBS ${n.codice}: budget senza task su cui distribuirlo`,
        ref: "§3.4",
      });
    }
  }
  return { budgets, warnings };
}
