import { describe, expect, test } from "vitest";
import type { FrecciaGantt } from "./layout";
import { frecceDaDisegnare, giorniDaDisegnare, percorsoFreccia, righeDaDisegnare } from "./virtuale";

describe("righeDaDisegnare: the visible rows plus 12 either side", () => {
  test.each([
    ["top of a long list", 0, 280, 10_000, { primo: 0, fine: 22 }],
    ["scrolled into the middle", 28 * 5000 + 10, 560, 10_000, { primo: 4988, fine: 5033 }],
    ["bottom of the list", 28 * 9990, 280, 10_000, { primo: 9978, fine: 10_000 }],
    ["fewer rows than the view", 0, 600, 5, { primo: 0, fine: 5 }],
    ["no rows", 0, 600, 0, { primo: 0, fine: 0 }],
  ])("%s", (_caso, scrollTop, altezza, totale, atteso) => {
    expect(righeDaDisegnare(scrollTop, altezza, totale)).toEqual(atteso);
  });
});

const freccia = (da: number, a: number): FrecciaGantt => ({ da, a, xDa: 0, xA: 0, tipo: "FS" });

test("arrows are drawn only when both rows lie within one row of the drawn ones", () => {
  const frecce = [freccia(10, 20), freccia(9, 15), freccia(8, 15), freccia(15, 30), freccia(15, 31), freccia(0, 100)];
  expect(frecceDaDisegnare(frecce, { primo: 10, fine: 30 })).toEqual([freccia(10, 20), freccia(9, 15), freccia(15, 30)]);
});

test("an arrow's path: half a day out, along the rows, across to the successor", () => {
  expect(percorsoFreccia({ da: 0, a: 2, xDa: 144, xA: 180, tipo: "FS" }, 18)).toBe("M144,14 H153 V70 H180");
  // Backwards to an earlier start (SS from a later task) still leaves forwards first.
  expect(percorsoFreccia({ da: 3, a: 1, xDa: 100, xA: 40, tipo: "SS" }, 6)).toBe("M100,98 H103 V42 H40");
});

describe("giorniDaDisegnare: the days in view and a view's width either side, in blocks of 64", () => {
  test.each([
    ["start of a long time line", 0, 1000, 18, 86_000, { primo: 0, fine: 128 }],
    ["far to the right", 18 * 40_000, 1000, 18, 86_000, { primo: 39_936, fine: 40_128 }],
    ["a short scroll stays in the same blocks", 18 * 40_000 + 90, 1000, 18, 86_000, { primo: 39_936, fine: 40_128 }],
    ["the end of the time line", 18 * 85_950, 1000, 18, 86_000, { primo: 85_888, fine: 86_000 }],
    ["a coarse zoom shows everything", 0, 1000, 0.8, 500, { primo: 0, fine: 500 }],
    ["no days", 0, 1000, 18, 0, { primo: 0, fine: 0 }],
  ])("%s", (_caso, scrollLeft, larghezza, p, totale, atteso) => {
    expect(giorniDaDisegnare(scrollLeft, larghezza, p, totale)).toEqual(atteso);
  });
});
