import { describe, expect, it } from "vitest";
import { curvaPvFinoAllaFine, earnedSchedule, type EarnedScheduleInput } from "./index";

// Start 2024-01-01; day 30 is 2024-01-31, day 60 is 2024-03-01.
function input(campi: Partial<EarnedScheduleInput>): EarnedScheduleInput {
  return {
    startDate: "2024-01-01",
    statusDate: "2024-01-31",
    plannedEndDate: "2024-03-01",
    pvCurve: [{ date: "2024-01-31", cumulative: 600 }],
    ev: 300,
    bac: 1000,
    ...campi,
  };
}

describe("earnedSchedule", () => {
  it("finds ES 15 for EV 300 on a curve reaching PV 600 on day 30", () => {
    expect(earnedSchedule(input({}))).toEqual({
      es: 15,
      at: 30,
      pd: 60,
      spiT: 0.5,
      svT: -15,
      ieacT: 120,
      estimatedFinish: "2024-04-30",
    });
  });

  it.each([
    ["EV at BAC", { ev: 1000 }, { es: 60, spiT: 2, ieacT: 30, estimatedFinish: "2024-01-31" }],
    ["EV above BAC", { ev: 1200 }, { es: 60 }],
    ["EV 0", { ev: 0 }, { es: 0, spiT: 0, svT: -30, ieacT: null, estimatedFinish: null }],
    ["negative EV", { ev: -5 }, { es: 0 }],
    ["status date at the start", { statusDate: "2024-01-01" }, { at: 0, spiT: null, ieacT: null, estimatedFinish: null }],
    ["EV beyond the whole curve", { ev: 800 }, { es: 30 }],
    ["an empty curve", { pvCurve: [], ev: 300 }, { es: 0, spiT: 0, ieacT: null }],
  ])("with %s", (_nome, campi, atteso) => {
    expect(earnedSchedule(input(campi))).toMatchObject(atteso);
  });

  it("interpolates in the first segment that brackets EV, upper bound excluded", () => {
    const curva = [
      { date: "2024-01-11", cumulative: 100 },
      { date: "2024-01-21", cumulative: 300 },
      { date: "2024-01-31", cumulative: 300 },
      { date: "2024-02-10", cumulative: 700 },
    ];
    expect(earnedSchedule(input({ pvCurve: curva, ev: 50 })).es).toBe(5);
    expect(earnedSchedule(input({ pvCurve: curva, ev: 100 })).es).toBe(10);
    expect(earnedSchedule(input({ pvCurve: curva, ev: 200 })).es).toBe(15);
    // PV 300 is reached on day 20 and still on day 30: the flat segment is skipped.
    expect(earnedSchedule(input({ pvCurve: curva, ev: 300 })).es).toBe(30);
    expect(earnedSchedule(input({ pvCurve: curva, ev: 500 })).es).toBe(35);
  });

  it("rounds the estimated duration up to whole days", () => {
    const r = earnedSchedule(input({ ev: 290 }));
    expect(r.ieacT).toBeCloseTo(60 / (14.5 / 30), 9);
    expect(r.estimatedFinish).toBe("2024-05-05");
  });

  it.each([
    [{ startDate: "2024-1-1" }, "data non in formato YYYY-MM-DD: 2024-1-1"],
    [{ plannedEndDate: "2024-02-30" }, "data inesistente: 2024-02-30"],
    [{ pvCurve: [{ date: "31/01/2024", cumulative: 1 }] }, "data non in formato YYYY-MM-DD: 31/01/2024"],
  ])("raises the input error on %j", (campi, messaggio) => {
    expect(() => earnedSchedule(input(campi))).toThrow(messaggio);
  });
});

describe("curvaPvFinoAllaFine", () => {
  const punti = [{ data: "2024-01-31", pv: 600 }];

  it("lets ES pass AT when EV is ahead of the last point's PV", () => {
    const es = (ev: number) =>
      earnedSchedule(input({ ev, pvCurve: curvaPvFinoAllaFine(punti, "2024-03-01", 1000) }));
    expect(es(700)).toMatchObject({ es: 37.5, at: 30, spiT: 1.25, svT: 7.5 });
    expect(es(300)).toMatchObject({ es: 15, spiT: 0.5 });
  });

  it.each([
    ["2024-03-01", [...punti.map((p) => ({ date: p.data, cumulative: p.pv })), { date: "2024-03-01", cumulative: 1000 }]],
    ["2024-01-31", [{ date: "2024-01-31", cumulative: 600 }]],
    ["2024-01-15", [{ date: "2024-01-31", cumulative: 600 }]],
  ])("closes the curve at the planned end %s only when it is after the last point", (fine, curva) => {
    expect(curvaPvFinoAllaFine(punti, fine, 1000)).toEqual(curva);
  });

  it("is the planned end alone without points", () => {
    expect(curvaPvFinoAllaFine([], "2024-03-01", 1000)).toEqual([{ date: "2024-03-01", cumulative: 1000 }]);
  });
});
