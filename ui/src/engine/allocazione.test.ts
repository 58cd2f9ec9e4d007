import { describe, expect, it } from "vitest";
import { allocateWbsBudgets, type TaskDaAllocare } from "./index";

function task(uid: string, wbs: string | null, costoBaseline = 0, riepilogo = false): TaskDaAllocare {
  return { uid, wbs, costoBaseline, riepilogo };
}

describe("allocateWbsBudgets", () => {
  it.each([
    ["by baseline cost", 3000, 1000, 7500, 2500],
    ["evenly without baseline cost", 0, 0, 5000, 5000],
  ])("spreads a node's budget %s", (_nome, costoA, costoB, budgetA, budgetB) => {
    const { budgets, warnings } = allocateWbsBudgets(
      [{ codice: "1", budget: 10000 }],
      [task("1", "1", costoA), task("2", "1", costoB)],
    );
    expect({ ...budgets }).toEqual({ 1: budgetA, 2: budgetB });
    expect(warnings).toEqual([]);
  });

  it("gives nothing up or down the tree", () => {
    const { budgets, warnings } = allocateWbsBudgets(
      [
        { codice: "1", budget: 9000 },
        { codice: "1.1", budget: null },
      ],
      [task("10", "1.1", 100), task("11", "1.2", 100)],
    );
    expect(Object.values(budgets)).toEqual([0, 0]);
    expect(warnings).toEqual([
      { code: "WBS_NO_BUDGET", message: "Nodo WBS 1.1: nessun budget assegnato", ref: "§3.4" },
      { code: "WBS_NO_BUDGET", message: "Nodo WBS 1.2: nessun budget assegnato", ref: "§3.4" },
      { code: "WBS_BUDGET_UNALLOCABLE", message: "Nodo WBS 1: budget senza task su cui distribuirlo", ref: "§3.4" },
    ]);
  });

  it("leaves out summary tasks and tasks without WBS, and lets a zero budget pass silently", () => {
    const { budgets, warnings } = allocateWbsBudgets(
      [
        { codice: "1", budget: 0 },
        { codice: "2", budget: 600 },
        { codice: "3", budget: 0 },
      ],
      [task("1", "1", 50), task("2", "2", 0, true), task("3", null, 80), task("4", "2", 10), task("5", "2", 30)],
    );
    expect(Object.entries(budgets)).toEqual([
      ["1", 0],
      ["4", 150],
      ["5", 450],
    ]);
    expect(warnings).toEqual([]);
  });

  it("lists task UIDs in object key order: numeric ones ascending, then the others as inserted", () => {
    const { budgets } = allocateWbsBudgets(
      [{ codice: "1", budget: 100 }],
      [task("B", "1"), task("10", "1"), task("A", "1"), task("2", "1"), task("__proto__", "1")],
    );
    expect(Object.keys(budgets)).toEqual(["2", "10", "B", "A", "__proto__"]);
    expect(budgets["__proto__"]).toBe(20);
  });
});
