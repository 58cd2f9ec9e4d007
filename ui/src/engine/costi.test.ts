import { describe, expect, it } from "vitest";
import { acPlaceholder, meanRate, plannedCost } from "./index";

describe("cost functions", () => {
  it("prices an assignment as units × hours × rate", () => {
    expect(plannedCost(0.5, 80, 40)).toBe(1600);
  });

  it.each([
    [[], null],
    [[{ unita: 0, tariffa: 50 }], null],
    [[{ unita: 1, tariffa: 50 }, { unita: -1, tariffa: 80 }], null],
    [[{ unita: 1, tariffa: 50 }], 50],
    [[{ unita: 1, tariffa: 40 }, { unita: 0.5, tariffa: 100 }], 60],
  ])("meanRate of %j is %s", (assegnazioni, attesa) => {
    expect(meanRate(assegnazioni)).toBe(attesa);
  });

  it.each([
    [10, [{ unita: 1, tariffa: 40 }, { unita: 0.5, tariffa: 100 }], 600],
    [0, [{ unita: 1, tariffa: 40 }], 0],
    [null, [{ unita: 1, tariffa: 40 }], null],
    [-1, [{ unita: 1, tariffa: 40 }], null],
    [10, [], null],
  ])("acPlaceholder(%s hours, %j) is %s", (ore, assegnazioni, atteso) => {
    expect(acPlaceholder(ore, assegnazioni)).toBe(atteso);
  });
});
