import { describe, expect, it } from "vitest";
import { coperturaBaseline, type DatiMonitoraggio, type TaskMonitoraggio } from "./index";

function task(uid: string, wbs: string | null, costoBaseline: number, riepilogo = false): TaskMonitoraggio {
  return { uid, wbs, filone: null, riepilogo, inizio: null, fine: null, costoBaseline };
}

function dati(task: TaskMonitoraggio[], snapshot: [string, string[]][]): DatiMonitoraggio {
  return {
    wbs: [],
    task,
    snapshot: snapshot.map(([data, uids]) => ({
      data,
      etichetta: null,
      sorgente: "manuale",
      righe: uids.map((uid) => ({ uid, pct: 0, ac: 0 })),
    })),
    checkpoint: [],
  };
}

const tre = [task("1", "1.1", 100), task("2", "1.2", 100), task("3", "2", 200)];

describe("coperturaBaseline", () => {
  it.each<[string, TaskMonitoraggio[], [string, string[]][], number]>([
    ["the latest snapshot covering two of three tasks", tre, [["2024-01-01", ["1", "2"]]], 0.5],
    ["the latest snapshot, not an earlier fuller one", tre, [["2024-02-01", ["3"]], ["2024-01-01", ["1", "2", "3"]]], 0.5],
    ["the last in dataset order of equal dates", tre, [["2024-02-01", ["3"]], ["2024-02-01", ["1"]]], 0.25],
    ["no snapshot", tre, [], 0],
    ["no baseline cost", [task("1", "1", 0)], [["2024-01-01", ["1"]]], 0],
    [
      "summary tasks and tasks without WBS left out",
      [...tre, task("4", "1", 1000, true), task("5", null, 1000)],
      [["2024-01-01", ["1", "2", "4", "5"]]],
      0.5,
    ],
  ])("with %s", (_nome, tasks, snapshots, attesa) => {
    expect(coperturaBaseline(dati(tasks, snapshots))).toBe(attesa);
  });

  it("restricts itself to a WBS subtree when a code is given", () => {
    const d = dati(tre, [["2024-01-01", ["1"]]]);
    expect(coperturaBaseline(d, "1")).toBe(0.5);
    expect(coperturaBaseline(d, "1.1")).toBe(1);
    expect(coperturaBaseline(d, "2")).toBe(0);
    expect(coperturaBaseline(d, null)).toBe(0.25);
  });
});
