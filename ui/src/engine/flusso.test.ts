import { describe, expect, it } from "vitest";
import { allarmeFlusso, checkFlow, periodiFlussoCompleti, theoreticalWip, wipTeoricoPeriodo } from "./index";

function periodi(cicli: number[], throughput: number[]) {
  return cicli.map((cycleTime, i) => ({ cycleTime, throughput: throughput[i] }));
}

const avviso = {
  code: "FLOW_WIP_EXCESS",
  message: "Cycle Time in crescita con throughput stabile ⇒ WIP eccessivo",
  ref: "§3.9.5",
};

describe("checkFlow", () => {
  it.each<[string, number[], number[], boolean]>([
    ["cycle time +30 % with throughput +4 %", [10, 10, 13, 13], [5, 5, 5.2, 5.2], true],
    ["a fifth, older period ignored", [1, 10, 10, 13, 13], [50, 5, 5, 5.2, 5.2], true],
    ["an older period that would hide it", [100, 10, 10, 13, 13], [5, 5, 5, 5.2, 5.2], true],
    ["cycle time +20 % exactly", [10, 10, 12, 12], [5, 5, 5, 5], false],
    ["throughput −10 % exactly", [10, 10, 13, 13], [5, 5, 4.5, 4.5], false],
    ["throughput moving", [10, 10, 13, 13], [5, 5, 6, 6], false],
    ["three periods split 1 and 2", [10, 13, 13], [5, 5, 5], true],
    ["two periods", [10, 13], [5, 5], true],
    ["one period", [10], [5], false],
    ["no period", [], [], false],
    ["a first half without cycle time", [0, 0, 13, 13], [5, 5, 5, 5], false],
    ["a first half without throughput", [10, 10, 13, 13], [0, 0, 0, 0], false],
  ])("with %s", (_nome, cicli, tp, avvisa) => {
    expect(checkFlow(periodi(cicli, tp))).toEqual(avvisa ? avviso : undefined);
  });

  it("looks only at the window it is given", () => {
    const p = periodi([10, 10, 10, 13, 13, 13], [5, 5, 5, 5, 5, 5]);
    expect(checkFlow(p, 6)).toEqual(avviso);
    expect(checkFlow(p)).toBeUndefined();
    expect(checkFlow(p, 2)).toBeUndefined();
    expect(checkFlow(p, 0)).toBeUndefined();
  });
});

describe("flow adapters", () => {
  const elenco = [
    { throughput: 5, cycleTimeGiorni: 10 },
    { throughput: null, cycleTimeGiorni: 40 },
    { throughput: 5, cycleTimeGiorni: 10 },
    { throughput: 5.2, cycleTimeGiorni: null },
    { throughput: 5.2, cycleTimeGiorni: 13 },
    { throughput: 5.2, cycleTimeGiorni: 13 },
  ];

  it("keeps the periods with both metrics, in order", () => {
    expect(periodiFlussoCompleti(elenco)).toEqual(periodi([10, 10, 13, 13], [5, 5, 5.2, 5.2]));
  });

  it("runs the rule over the complete periods", () => {
    expect(allarmeFlusso(elenco)).toEqual(avviso);
    expect(allarmeFlusso(elenco.slice(0, 2))).toBeUndefined();
  });

  it("gives the theoretical WIP only with both metrics", () => {
    expect(theoreticalWip(2.5, 4)).toBe(10);
    expect(wipTeoricoPeriodo({ throughput: 2.5, cycleTimeGiorni: 4 })).toBe(10);
    expect(wipTeoricoPeriodo({ throughput: 0, cycleTimeGiorni: 4 })).toBe(0);
    expect(wipTeoricoPeriodo({ throughput: null, cycleTimeGiorni: 4 })).toBeUndefined();
    expect(wipTeoricoPeriodo({ throughput: 2, cycleTimeGiorni: null })).toBeUndefined();
  });
});
