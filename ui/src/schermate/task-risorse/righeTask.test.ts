import { describe, expect, test } from "vitest";
import { puntoDelContesto, serieMonitoraggio, type DatiMonitoraggio } from "../../engine";
import { taskDiProva as t } from "../../prove/taskDiProva";
import { derivateTask, livelliTask, righeGrigliaTask } from "./righeTask";

describe("task grid rows", () => {
  test("levels follow the parent links over all tasks, an unknown parent counts one, a loop stops at 20", () => {
    const tasks = [
      t({ id: 1, uid: "1" }),
      t({ id: 2, uid: "2", padreUid: "1" }),
      t({ id: 3, uid: "3", padreUid: "2" }),
      t({ id: 4, uid: "4", padreUid: "99" }),
      t({ id: 5, uid: "5", padreUid: "6" }),
      t({ id: 6, uid: "6", padreUid: "5" }),
      t({ id: 7, uid: "7", padreUid: "" }),
    ];
    const attesi = { "1": 0, "2": 1, "3": 2, "4": 1, "5": 20, "6": 20, "7": 0 };
    // Asked in any order, deepest first or a loop's other end first, the levels are the same.
    for (const ordine of [tasks, [...tasks].reverse()]) {
      const livello = livelliTask(tasks);
      expect(Object.fromEntries(ordine.map((r) => [r.uid, livello(r.uid)]))).toEqual(attesi);
    }
  });

  test("levels do not depend on the order of the list: children before their parents, a chain past the cap", () => {
    // A chain of 25 listed from its deepest task up, task k the child of k - 1.
    const catena = Array.from({ length: 25 }, (_, i) => 24 - i).map((k) =>
      t({ id: k + 1, uid: String(k), padreUid: k === 0 ? null : String(k - 1) }),
    );
    const livello = livelliTask(catena);
    expect(catena.map((r) => livello(r.uid))).toEqual(catena.map((r) => Math.min(20, Number(r.uid))));
  });

  test("a scope keeps its subtree only, with levels still counted over every task", () => {
    const tasks = [
      t({ id: 1, uid: "1", wbs: "1.2", riepilogo: true }),
      t({ id: 2, uid: "2", wbs: "1.2.3", padreUid: "1" }),
      t({ id: 3, uid: "3", wbs: "1.20" }),
      t({ id: 4, uid: "4", wbs: null }),
      t({ id: 5, uid: "5", wbs: "1.2", padreUid: "3" }),
    ];
    const derivate = derivateTask(tasks, undefined);
    expect(righeGrigliaTask(tasks, "1.2").map((r) => [r.id, derivate.livello(r)])).toEqual([
      [1, 0],
      [2, 1],
      [5, 1],
    ]);
    expect(righeGrigliaTask(tasks, null)).toBe(tasks);
  });

  test("Δ finish in calendar days; amounts and lights from the point, none for a summary or without a point", () => {
    const dati: DatiMonitoraggio = {
      wbs: [{ codice: "1", budget: 1000 }],
      task: [
        { uid: "1", wbs: "1", filone: null, riepilogo: false, inizio: "2026-01-05", fine: "2026-01-14", costoBaseline: 100 },
        { uid: "2", wbs: "1", filone: null, riepilogo: true, inizio: "2026-01-05", fine: "2026-01-14", costoBaseline: 0 },
      ],
      snapshot: [{ data: "2026-01-14", etichetta: null, sorgente: "", righe: [{ uid: "1", pct: 0.5, ac: 800 }] }],
      checkpoint: [],
    };
    const punto = puntoDelContesto(serieMonitoraggio(dati), { snapshotId: null, statusDate: "—" });
    const tasks = [
      t({ id: 1, uid: "1", wbs: "1", finePianificata: "2026-01-20", fineBaseline: "2026-01-14" }),
      t({ id: 2, uid: "2", wbs: "1", riepilogo: true, finePianificata: "2026-01-10", fineBaseline: "2026-01-14" }),
      t({ id: 3, uid: "3", finePianificata: "2026-01-10" }),
    ];
    const d = derivateTask(tasks, punto);
    const [a, b, c] = tasks;
    expect(tasks.map(d.deltaFineGiorni)).toEqual([6, -4, null]);
    expect({ ...d.importi(a), cv: d.misure(a)?.cv, cpiLight: d.misure(a)?.cpiLight }).toMatchObject({
      bac: 1000,
      pv: 1000,
      ev: 500,
      ac: 800,
      cv: -300,
      cpiLight: "rosso",
    });
    expect([d.importi(b), d.misure(b), d.importi(c), d.misure(c)]).toEqual([undefined, undefined, undefined, undefined]);
    const senzaPunto = derivateTask(tasks, undefined);
    expect([senzaPunto.importi(a), senzaPunto.misure(a)]).toEqual([undefined, undefined]);
  });
});
