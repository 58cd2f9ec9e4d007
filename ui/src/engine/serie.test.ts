import { describe, expect, it } from "vitest";
import { buildEvmSeries, computeEvm, type SnapshotSerie, type TaskSerie, withDefaults } from "./index";

const parametri = withDefaults({});

function task(uid: string, wbs: string | null, campi: Partial<TaskSerie> = {}): TaskSerie {
  return { uid, wbs, filone: null, riepilogo: false, start: null, finish: null, costoBaseline: 0, ...campi };
}

// Budgets: task 2 → 1,000; tasks 3 and 4 share 3,000 as 300 : 100; task 6 → 500.
const nodi = [
  { codice: "1", budget: null },
  { codice: "1.1", budget: 1000 },
  { codice: "1.2", budget: 3000 },
  { codice: "2", budget: 500 },
  { codice: "10", budget: 200 },
];
const tasks = [
  task("1", "1", { riepilogo: true }),
  task("2", "1.1", { filone: "Civile", start: "2024-01-01", finish: "2024-01-11", costoBaseline: 100 }),
  task("3", "1.2", { filone: "Meccanico", start: "2024-01-01", finish: "2024-01-21", costoBaseline: 300 }),
  task("4", "1.2", { costoBaseline: 100 }),
  task("5", null, { start: "2024-01-01", finish: "2024-01-02" }),
  task("6", "2", { filone: "Civile", start: "2024-01-06", finish: "2024-01-06" }),
];
const snapshots: SnapshotSerie[] = [
  {
    date: "2024-01-11",
    righe: [
      { uid: "2", pct: 1, ac: 1200 },
      { uid: "3", pct: 0.5, ac: 1000 },
      { uid: "1", pct: 0.3, ac: 999 },
      { uid: "5", pct: 1, ac: 50 },
    ],
  },
  {
    date: "2024-01-06",
    righe: [
      { uid: "2", pct: 0.4, ac: 300 },
      { uid: "4", pct: 0.2, ac: 100 },
    ],
  },
];

describe("buildEvmSeries", () => {
  const serie = buildEvmSeries(nodi, tasks, snapshots, parametri);

  it("takes the allocated budgets as BAC and reports the allocation warnings only", () => {
    expect(serie.bac).toBe(4500);
    expect({ ...serie.budgets }).toEqual({ 2: 1000, 3: 2250, 4: 750, 6: 500 });
    expect(serie.warnings.map((w) => w.code)).toEqual(["WBS_BUDGET_UNALLOCABLE"]);
  });

  it("orders the points by status date", () => {
    expect(serie.points.map((p) => p.date)).toEqual(["2024-01-06", "2024-01-11"]);
  });

  it.each([
    [0, "2", { bac: 1000, pv: 500, ev: 400, ac: 300 }],
    [0, "3", { bac: 2250, pv: 562.5, ev: 0, ac: 0 }],
    [0, "4", { bac: 750, pv: 0, ev: 150, ac: 100 }],
    [0, "6", { bac: 500, pv: 500, ev: 0, ac: 0 }],
    [1, "2", { bac: 1000, pv: 1000, ev: 1000, ac: 1200 }],
    [1, "3", { bac: 2250, pv: 1125, ev: 1125, ac: 1000 }],
    [1, "4", { bac: 750, pv: 0, ev: 0, ac: 0 }],
  ])("values task %s at point %i", (punto, uid, importi) => {
    expect(serie.points[punto].perTaskMisure[uid]).toMatchObject(importi);
    expect(serie.points[punto].perTask[uid].cv).toBe(importi.ev - importi.ac);
  });

  it("adds up the project totals and measures them against the series BAC", () => {
    const [primo, secondo] = serie.points;
    expect([primo.pv, primo.ev, primo.ac]).toEqual([1562.5, 550, 400]);
    expect([secondo.pv, secondo.ev, secondo.ac]).toEqual([2625, 2125, 2200]);
    expect(secondo.evm.cpi).toBe(2125 / 2200);
    expect(secondo.evm.spi).toBe(2125 / 2625);
    expect(secondo.evm.vac).toBeCloseTo(4500 - 2200 - (4500 - 2125) / (2125 / 2200), 9);
  });

  it("ignores rows of summary tasks and tasks without WBS, cost included", () => {
    expect(Object.keys(serie.points[1].perTaskMisure)).toEqual(["2", "3", "4", "6"]);
    expect(serie.points[1].perTaskMisure[2]).toEqual({
      wbs: "1.1",
      uid: "2",
      filone: "Civile",
      bac: 1000,
      pv: 1000,
      ev: 1000,
      ac: 1200,
    });
  });

  it("groups by WBS code and workstream, integer keys first", () => {
    const p = serie.points[1];
    expect(Object.keys(p.perWbsMisure)).toEqual(["2", "1.1", "1.2"]);
    expect(p.perWbsMisure["1.2"]).toEqual({ bac: 3000, pv: 1125, ev: 1125, ac: 1000 });
    expect(Object.keys(p.perWbs)).toEqual(["2", "1.1", "1.2"]);
    expect(p.perWbs["1.2"].cpi).toBe(1.125);
    expect(Object.keys(p.perFiloneMisure)).toEqual(["Civile", "Meccanico"]);
    expect(p.perFiloneMisure.Civile).toEqual({ bac: 1500, pv: 1500, ev: 1000, ac: 1200 });
    expect(p.perFilone.Civile.spi).toBe(1000 / 1500);
  });

  it("keeps a task with progress in one snapshot at zero in the next one without a row", () => {
    const s = buildEvmSeries(
      [{ codice: "1", budget: 1000 }],
      [task("7", "1")],
      [
        { date: "2024-02-01", righe: [{ uid: "7", pct: 0.4, ac: 120 }] },
        { date: "2024-03-01", righe: [] },
      ],
      parametri,
    );
    expect(s.points.map((p) => [p.ev, p.ac])).toEqual([
      [400, 120],
      [0, 0],
    ]);
  });

  it("keeps the given order of snapshots on the same date", () => {
    const s = buildEvmSeries(
      [{ codice: "1", budget: 100 }],
      [task("1", "1")],
      [
        { date: "2024-02-02", righe: [{ uid: "1", pct: 0.9, ac: 0 }] },
        { date: "2024-02-01", righe: [{ uid: "1", pct: 0.1, ac: 0 }] },
        { date: "2024-02-01", righe: [{ uid: "1", pct: 0.2, ac: 0 }] },
      ],
      parametri,
    );
    expect(s.points.map((p) => p.ev)).toEqual([10, 20, 90]);
  });

  it("handles a task UID that names an object property", () => {
    const s = buildEvmSeries(
      [{ codice: "constructor", budget: 100 }],
      [task("__proto__", "constructor", { filone: "toString" })],
      [{ date: "2024-02-01", righe: [{ uid: "__proto__", pct: 0.5, ac: 40 }] }],
      parametri,
    );
    const p = s.points[0];
    expect(Object.keys(p.perTask)).toEqual(["__proto__"]);
    expect(p.perTaskMisure["__proto__"].ev).toBe(50);
    expect(p.perWbsMisure["constructor"]).toEqual({ bac: 100, pv: 0, ev: 50, ac: 40 });
    expect(p.perFiloneMisure["toString"].ac).toBe(40);
  });

  it("gives no points for no snapshots and a point of zeros for an empty snapshot", () => {
    expect(buildEvmSeries(nodi, tasks, [], parametri).points).toEqual([]);
    const vuota = buildEvmSeries([], [], [{ date: "2024-01-01", righe: [] }], parametri);
    expect(vuota.bac).toBe(0);
    expect(vuota.points[0]).toMatchObject({ pv: 0, ev: 0, ac: 0, evm: { cpi: null, spi: null, tcpi: null } });
  });

  it("takes a task's first row of a snapshot and ignores rows of tasks without budget entry", () => {
    const s = buildEvmSeries(
      [{ codice: "1", budget: 100 }],
      [task("1", "1")],
      [
        { date: "2024-02-01", righe: [{ uid: "9", pct: 1, ac: 70 }, { uid: "1", pct: 0.3, ac: 5 }, { uid: "1", pct: 0.8, ac: 50 }] },
        { date: "2024-02-02", righe: [{ uid: "1", pct: 0.6, ac: 9 }] },
      ],
      parametri,
    );
    expect(s.points.map((p) => [p.ev, p.ac])).toEqual([
      [30, 5],
      [60, 9],
    ]);
  });

  it("gives one task's row and measures alone, equal to the whole maps' before and after they are built", () => {
    const punto = buildEvmSeries(nodi, tasks, snapshots, parametri).points[1];
    const uids = [...tasks.map((t) => t.uid), "assente"];
    const soli = uids.map((uid) => [punto.rigaTask(uid), punto.misureTask(uid)]);
    const interi = uids.map((uid) => [punto.perTaskMisure[uid], punto.perTask[uid]]);
    expect(soli).toEqual(interi);
    expect(uids.map((uid) => [punto.rigaTask(uid), punto.misureTask(uid)])).toEqual(interi);
  });

  it("gives each point's task measures on first read, the same through a copy", () => {
    const punto = serie.points[1];
    const perTask = punto.perTask;
    expect(punto.perTask).toBe(perTask);
    for (const [uid, riga] of Object.entries(punto.perTaskMisure)) expect(perTask[uid]).toEqual(computeEvm(riga, parametri));
    expect(JSON.parse(JSON.stringify(punto)).perTask).toEqual(JSON.parse(JSON.stringify(perTask)));
  });

  it("raises the input error on a malformed planned date of a budgeted task, and only then", () => {
    const snapshot = [{ date: "2024-02-01", righe: [] }];
    expect(() => buildEvmSeries([{ codice: "1", budget: 1 }], [task("1", "1", { start: "2024-01-01", finish: "2024-13-01" })], snapshot, parametri)).toThrow(
      "data non valida: 2024-13-01",
    );
    expect(buildEvmSeries([], [task("1", null, { start: "2024-01-01", finish: "2024-13-01" })], snapshot, parametri).points).toHaveLength(1);
    expect(() => buildEvmSeries([{ codice: "1", budget: 1 }], [task("1", "1", { start: "2024-01-01", finish: "2024-13-01" })], [], parametri)).not.toThrow();
  });

  it("raises the input error on a malformed status date", () => {
    expect(() => buildEvmSeries([], [], [{ date: "2024-02-30", righe: [] }], parametri)).toThrow(
      "data inesistente: 2024-02-30",
    );
  });
});
