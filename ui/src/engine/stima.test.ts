import { describe, expect, it } from "vitest";
import { type ActivityInput, EngineInputError, estimateActivity, estimateProject } from "./index";

function attivita(campi: Partial<ActivityInput> = {}): ActivityInput {
  return { id: "A1", o: 2, m: 5, p: 14, hoursPerDay: 8, hourlyCost: 50, materials: 100, externalServices: 0, ...campi };
}

function erroreDi(f: () => unknown): EngineInputError {
  try {
    f();
  } catch (e) {
    if (e instanceof EngineInputError) return e;
    throw e;
  }
  throw new Error("no error raised");
}

describe("estimateActivity", () => {
  it("gives PERT 6, sigma 2 and direct cost 2,500 for O 2, M 5, P 14 at 8 h × 50 € plus 100 €", () => {
    expect(estimateActivity(attivita())).toEqual({ id: "A1", pert: 6, sigma: 2, directCost: 2500, warnings: [] });
  });

  it("warns on O > M and still estimates with the values as given", () => {
    const stima = estimateActivity(attivita({ o: 5, m: 3, p: 8 }));
    expect(stima.pert).toBe((5 + 12 + 8) / 6);
    expect(stima.warnings).toEqual([
      { code: "EST_ORDER", message: "Attività A1: attesa O ≤ M ≤ P (ricevuto 5, 3, 8)", ref: "Q011" },
    ]);
  });

  it("warns on M > P", () => {
    expect(estimateActivity(attivita({ o: 1, m: 9, p: 2.5 })).warnings[0].message).toBe(
      "Attività A1: attesa O ≤ M ≤ P (ricevuto 1, 9, 2.5)",
    );
  });

  it.each([
    [{ materials: -1 }, "materials (A1) deve essere un numero finito ≥ 0 (ricevuto -1)"],
    [{ materials: Number.NaN }, "materials (A1) deve essere un numero finito ≥ 0 (ricevuto NaN)"],
    [{ hourlyCost: Number.POSITIVE_INFINITY }, "hourlyCost (A1) deve essere un numero finito ≥ 0 (ricevuto Infinity)"],
    [{ o: -0.5 }, "O (A1) deve essere un numero finito ≥ 0 (ricevuto -0.5)"],
    [{ p: -2, externalServices: -3 }, "P (A1) deve essere un numero finito ≥ 0 (ricevuto -2)"],
    [{ externalServices: -3 }, "externalServices (A1) deve essere un numero finito ≥ 0 (ricevuto -3)"],
  ])("refuses %j with the first failing field", (campi, messaggio) => {
    const e = erroreDi(() => estimateActivity(attivita(campi)));
    expect(e.code).toBe("INPUT_NEGATIVE");
    expect(e.message).toBe(messaggio);
  });
});

describe("estimateProject", () => {
  // Direct cost 1,000: PERT 5 days × 8 h × 25 €/h, no materials.
  const mille = attivita({ o: 5, m: 5, p: 5, hourlyCost: 25, materials: 0 });
  const parametri = { overheadPct: 0.1, contingencyPct: 0.05, mgmtReservePct: 0.1 };

  it.each([
    ["bac_senza_contingency", 1100],
    ["bac_con_contingency", 1155],
  ] as const)("builds the budget figures with %s", (evBaseMode, bacMeasure) => {
    const stima = estimateProject([mille], { ...parametri, evBaseMode });
    expect(stima.direct).toBe(1000);
    expect(stima.indirect).toBe(100);
    expect(stima.contingency).toBeCloseTo(55, 9);
    expect(stima.bacTotal).toBeCloseTo(1155, 9);
    expect(stima.bacMeasure).toBeCloseTo(bacMeasure, 9);
    expect(stima.evBaseMode).toBe(evBaseMode);
    expect(stima.mgmtReserve).toBeCloseTo(115.5, 9);
    expect(stima.budgetApproved).toBeCloseTo(1270.5, 9);
  });

  it("measures without contingency when the EV base is missing or unknown", () => {
    expect(estimateProject([mille], parametri).bacMeasure).toBe(1100);
    expect(estimateProject([mille], { ...parametri, evBaseMode: "altro" as never }).bacMeasure).toBe(1100);
  });

  it("adds efforts and combines spreads as independent activities", () => {
    const a = attivita({ id: "A", o: 2, m: 5, p: 14, hoursPerDay: 8, hourlyCost: 50, materials: 100 });
    const b = attivita({ id: "B", o: 1, m: 2, p: 9, hoursPerDay: 6, hourlyCost: 10, materials: 0, externalServices: 40 });
    const stima = estimateProject([a, b], { overheadPct: 0.2, contingencyPct: 0.1 });
    // PERT 6 and 3, sigma 2 and 4/3; direct 2,500 and 3 × 6 × 10 + 40 = 220.
    expect(stima.effortDays).toBe(9);
    expect(stima.sigmaProject).toBeCloseTo(Math.sqrt(4 + 16 / 9), 12);
    expect(stima.direct).toBe(2720);
    expect(stima.effortRange).toEqual({
      low1: 9 - stima.sigmaProject,
      high1: 9 + stima.sigmaProject,
      low2: 9 - 2 * stima.sigmaProject,
      high2: 9 + 2 * stima.sigmaProject,
    });
    // Labour spread only, each at its own rate, then overhead; no contingency.
    const sigmaCosto = Math.sqrt((2 * 8 * 50) ** 2 + ((4 / 3) * 6 * 10) ** 2) * 1.2;
    expect(stima.sigmaCost).toBeCloseTo(sigmaCosto, 9);
    expect(stima.bacTotal).toBeCloseTo(2720 * 1.2 * 1.1, 9);
    expect(stima.bacRange.low1).toBeCloseTo(stima.bacTotal - sigmaCosto, 9);
    expect(stima.bacRange.high2).toBeCloseTo(stima.bacTotal + 2 * sigmaCosto, 9);
    expect(stima.activities.map((x) => x.id)).toEqual(["A", "B"]);
  });

  it("gathers the activities' warnings activity by activity", () => {
    const stima = estimateProject([
      attivita({ id: "X", o: 3, m: 2, p: 4 }),
      attivita({ id: "Y" }),
      attivita({ id: "Z", o: 1, m: 5, p: 4 }),
    ]);
    expect(stima.warnings.map((w) => w.message)).toEqual([
      "Attività X: attesa O ≤ M ≤ P (ricevuto 3, 2, 4)",
      "Attività Z: attesa O ≤ M ≤ P (ricevuto 1, 5, 4)",
    ]);
  });

  it("refuses an empty list", () => {
    const e = erroreDi(() => estimateProject([]));
    expect(e.code).toBe("EMPTY_ACTIVITIES");
    expect(e.message).toBe("La stima richiede almeno un'attività");
  });

  it("stops at the first activity with unusable input", () => {
    const e = erroreDi(() => estimateProject([attivita({ id: "ok" }), attivita({ id: "B7", m: -1 }), attivita({ id: "C", o: -1 })]));
    expect(e.message).toBe("M (B7) deve essere un numero finito ≥ 0 (ricevuto -1)");
  });
});
