import { describe, expect, test } from "vitest";
import { calcolaLayoutGantt, fasceTestata } from "./layout";
import { riga } from "../../prove/righeGantt";
import { LIVELLI_ZOOM, pxGiorno, zoomAccanto } from "./zoom";

// 2025-01-06 is a Monday.
const a = riga("1", { inizio: "2025-01-06", fine: "2025-01-10", pct: 40 });
const m = riga("2", { inizio: "2025-01-13", fine: "2025-01-13", milestone: true, predecessori: ["1FS"] });
const c = riga("3", { inizio: "2025-01-14", fine: "2025-01-15", critico: true, predecessori: ["2FS+1g", "1SS"] });

describe("calcolaLayoutGantt", () => {
  test("no row with both dates: empty layout", () => {
    const l = calcolaLayoutGantt([riga("1", { inizio: "2025-01-06" }), riga("2", { fine: "2025-01-06" })], null);
    expect(l).toEqual({ giorni: [], larghezzaPx: 0, barre: [], frecce: [], conDate: 0, inizio: null, fine: null });
  });

  test("range of 3 days either side, span, width and bars at 18 px a day", () => {
    const l = calcolaLayoutGantt([a, m, c], null);
    expect(l.giorni[0].iso).toBe("2025-01-03");
    expect(l.giorni.at(-1)!.iso).toBe("2025-01-18");
    expect(l.giorni).toHaveLength(16);
    expect(l.larghezzaPx).toBe(16 * 18);
    expect([l.inizio, l.fine, l.conDate]).toEqual(["2025-01-06", "2025-01-15", 3]);
    expect(l.barre).toEqual([
      // The finish day is drawn whole: Monday to Friday is five days wide.
      { id: 10, x: 54, larghezza: 90, pct: 40, critico: false, riepilogo: false, milestone: false, xInizio: 54, xFine: 144, baseline: null },
      // A milestone has no width and sits in the middle of its day.
      { id: 20, x: 189, larghezza: 0, pct: 0, critico: false, riepilogo: false, milestone: true, xInizio: 180, xFine: 189, baseline: null },
      { id: 30, x: 198, larghezza: 36, pct: 0, critico: true, riepilogo: false, milestone: false, xInizio: 198, xFine: 234, baseline: null },
    ]);
  });

  test("rows with one date keep no bar; a finish before its start still gets half a day", () => {
    const l = calcolaLayoutGantt(
      [riga("1", { inizio: "2025-01-06" }), riga("2", { inizio: "2025-01-10", fine: "2025-01-08" })],
      null,
      10,
    );
    expect(l.conDate).toBe(1);
    expect(l.barre.map((b) => [b.id, b.x, b.larghezza])).toEqual([[20, 50, 5]]);
    // The range reaches from the finish to the start.
    expect([l.giorni[0].iso, l.giorni.at(-1)!.iso]).toEqual(["2025-01-05", "2025-01-13"]);
    expect([l.inizio, l.fine]).toEqual(["2025-01-10", "2025-01-08"]);
  });

  test("baseline bars, and baseline dates outside the plan widen the time line", () => {
    const l = calcolaLayoutGantt(
      [
        riga("1", { inizio: "2025-01-06", fine: "2025-01-10", inizioBaseline: "2025-01-01", fineBaseline: "2025-01-20" }),
        riga("2", { inizio: "2025-01-08", fine: "2025-01-09", inizioBaseline: "2025-01-08" }),
        riga("3", { inizioBaseline: "2025-01-02", fineBaseline: "2025-01-02" }),
      ],
      null,
      2,
    );
    expect([l.giorni[0].iso, l.giorni.at(-1)!.iso]).toEqual(["2024-12-29", "2025-01-23"]);
    expect(l.barre[0].baseline).toEqual({ x: 6, larghezza: 40 });
    expect(l.barre[1].baseline).toBeNull();
    // The span named in the header stays the planned one.
    expect([l.inizio, l.fine]).toEqual(["2025-01-06", "2025-01-10"]);
  });

  test("weekends follow the calendar's mask, holidays its list; no calendar means Monday to Friday", () => {
    const righe = [riga("1", { inizio: "2025-01-06", fine: "2025-01-06" })];
    const segni = (cal: Parameters<typeof calcolaLayoutGantt>[1]) =>
      calcolaLayoutGantt(righe, cal).giorni.map((g) => `${g.settimana}${g.weekend ? "w" : ""}${g.festivo ? "h" : ""}`);
    // 2025-01-03 (Friday) to 2025-01-09 (Thursday).
    expect(segni(null)).toEqual(["4", "5w", "6w", "0", "1", "2", "3"]);
    expect(segni({ id: 1, nome: "Mon-Sat", predefinito: true, maschera: 63, festivi: ["2025-01-06", "2025-02-01"] })).toEqual([
      "4", "5", "6w", "0h", "1", "2", "3",
    ]);
  });

  test("weekdays stay 0 to 6 before 1970", () => {
    const l = calcolaLayoutGantt([riga("1", { inizio: "1969-12-29", fine: "1969-12-29" })], null);
    expect(l.giorni.map((g) => g.settimana)).toEqual([4, 5, 6, 0, 1, 2, 3]);
  });

  test("a date text with a time part is read by its date", () => {
    const l = calcolaLayoutGantt([riga("1", { inizio: "2025-01-06T08:00:00", fine: "2025-01-07" })], null, 1);
    expect(l.barre[0].larghezza).toBe(2);
  });
});

describe("calcolaLayoutGantt arrows", () => {
  test("each type leaves and reaches the right ends; the lag is ignored", () => {
    const righe = [
      riga("1", { inizio: "2025-01-06", fine: "2025-01-07" }),
      riga("2", { inizio: "2025-01-09", fine: "2025-01-10", predecessori: ["1FS", "1SS+2g", "1FF-1g", "1SF"] }),
    ];
    const l = calcolaLayoutGantt(righe, null, 10);
    // Task 1: 30..50, task 2: 60..80.
    expect(l.frecce).toEqual([
      { da: 0, a: 1, xDa: 50, xA: 60, tipo: "FS" },
      { da: 0, a: 1, xDa: 30, xA: 60, tipo: "SS" },
      { da: 0, a: 1, xDa: 50, xA: 80, tipo: "FF" },
      { da: 0, a: 1, xDa: 30, xA: 80, tipo: "SF" },
    ]);
  });

  test("milestones: leaving from the middle of the day, reaching its left edge at the start and its middle at the finish", () => {
    const l = calcolaLayoutGantt([a, m, riga("4", { inizio: "2025-01-20", fine: "2025-01-20", predecessori: ["2FS", "2FF"] })], null);
    expect(l.frecce).toEqual([
      { da: 0, a: 1, xDa: 144, xA: 180, tipo: "FS" },
      { da: 1, a: 2, xDa: 189, xA: 306, tipo: "FS" },
      { da: 1, a: 2, xDa: 189, xA: 324, tipo: "FF" },
    ]);
  });

  test("texts that draw nothing: a bare UID, an unknown UID, ends without a bar, other text", () => {
    const righe = [
      riga("1", { inizio: "2025-01-06", fine: "2025-01-07" }),
      riga("2", { inizio: "2025-01-06" }),
      riga("3", { inizio: "2025-01-08", fine: "2025-01-09", predecessori: ["1", "9FS", "2FS", "FS1", " 1FS", "1XX"] }),
      riga("4", { inizio: "2025-01-08", predecessori: ["1FS"] }),
    ];
    expect(calcolaLayoutGantt(righe, null).frecce).toEqual([]);
  });

  test("row positions count every row, dated or not", () => {
    const righe = [
      riga("7", { inizio: "2025-01-06", fine: "2025-01-07" }),
      riga("8"),
      riga("12", { inizio: "2025-01-08", fine: "2025-01-09", predecessori: ["7FS"] }),
    ];
    expect(calcolaLayoutGantt(righe, null).frecce.map((f) => [f.da, f.a])).toEqual([[0, 2]]);
  });
});

describe("fasceTestata", () => {
  const giorniDa = (inizio: string, fine: string, p = 1) => calcolaLayoutGantt([riga("1", { inizio, fine })], null, p).giorni;

  test("month bands across a year end", () => {
    // 2024-12-26 … 2025-01-05 once the three days of margin are added.
    expect(fasceTestata(giorniDa("2024-12-29", "2025-01-02"), 10)).toEqual({
      alto: [
        { etichetta: "Dec 2024", left: 0, width: 60 },
        { etichetta: "Jan 2025", left: 60, width: 50 },
      ],
      basso: [],
    });
  });

  // 2024-02-07 … 2024-04-05 once the margin is added.
  test.each([
    ...LIVELLI_ZOOM.filter((l) => l.id !== "trimestre").map((l) => [l.id, l.pxGiorno, ["Feb 2024", "Mar 2024", "Apr 2024"], []] as const),
    ["trimestre", 0.8, ["Q1 2024", "Q2 2024"], ["F", "M", "A"]] as const,
    ["a decade on a page", 0.3, ["2024"], ["Q1", "Q2"]] as const,
  ])("%s: every band names its year, and the bands cover the whole time line", (_livello, p, alto, basso) => {
    const giorni = giorniDa("2024-02-10", "2024-04-02");
    const fasce = fasceTestata(giorni, p);
    expect([fasce.alto.map((f) => f.etichetta), fasce.basso.map((f) => f.etichetta)]).toEqual([alto, basso]);
    for (const riga of [fasce.alto, fasce.basso].filter((r) => r.length > 0)) {
      expect(riga.reduce((somma, f) => somma + f.width, 0)).toBeCloseTo(giorni.length * p, 9);
    }
    // February of a leap year: 7 to 29 = 23 days.
    if (alto.length === 3) expect(fasce.alto.map((f) => f.width)).toEqual([23 * p, 31 * p, 5 * p]);
  });

  test("no days, no bands", () => {
    expect(fasceTestata([], 18)).toEqual({ alto: [], basso: [] });
  });
});

describe("zoom levels", () => {
  test("pixels per day and their order", () => {
    expect(LIVELLI_ZOOM.map((l) => [l.id, l.etichetta, pxGiorno(l.id)])).toEqual([
      ["giorno", "Day", 18],
      ["settimana", "Week", 6],
      ["mese", "Month", 2.2],
      ["trimestre", "Quarter", 0.8],
    ]);
  });

  test.each([
    ["giorno", -1, "giorno"],
    ["giorno", 1, "settimana"],
    ["mese", -1, "settimana"],
    ["trimestre", 1, "trimestre"],
  ] as const)("from %s by %i gives %s", (da, verso, atteso) => {
    expect(zoomAccanto(da, verso)).toBe(atteso);
  });

  test("a layout at the coarsest level scales every position", () => {
    const l = calcolaLayoutGantt([a, m, c], null, 0.8);
    expect(l.larghezzaPx).toBeCloseTo(16 * 0.8, 9);
    expect(l.barre[0].x).toBeCloseTo(3 * 0.8, 9);
    expect(l.barre[0].larghezza).toBeCloseTo(5 * 0.8, 9);
  });
});
