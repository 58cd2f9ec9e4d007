import { describe, expect, it } from "vitest";
import { addDays, daysBetween, EngineInputError, formatIsoDate, parseIsoDate } from "./index";

describe("day numbers", () => {
  it.each([
    ["1970-01-01", 0],
    ["1969-12-31", -1],
    ["1970-03-01", 59],
    ["2000-02-29", 11016],
    ["2024-02-29", 19782],
    ["0000-03-01", -719468],
    ["9999-12-31", 2932896],
  ])("%s is day %i and formats back", (data, giorno) => {
    expect(parseIsoDate(data)).toBe(giorno);
    expect(formatIsoDate(giorno)).toBe(data);
  });

  it("counts weekdays from a Thursday at day 0 (Monday = 0)", () => {
    const giornoSettimana = (d: number) => (((d + 3) % 7) + 7) % 7;
    expect(giornoSettimana(parseIsoDate("1970-01-01"))).toBe(3);
    expect(giornoSettimana(parseIsoDate("2024-05-13"))).toBe(0);
    expect(giornoSettimana(parseIsoDate("1969-12-28"))).toBe(6);
  });

  it("agrees with the UTC calendar on every day of four centuries", () => {
    const inizio = parseIsoDate("1900-01-01");
    const diversi: string[] = [];
    for (let g = inizio; g < inizio + 146097; g++) {
      const atteso = new Date(g * 86_400_000).toISOString().slice(0, 10);
      if (formatIsoDate(g) !== atteso || parseIsoDate(atteso) !== g) diversi.push(atteso);
    }
    expect(diversi).toEqual([]);
  });
});

describe("strict date parsing", () => {
  it.each([
    ["2023-02-29", "DATE_RANGE", "data inesistente: 2023-02-29"],
    ["1900-02-29", "DATE_RANGE", "data inesistente: 1900-02-29"],
    ["2024-04-31", "DATE_RANGE", "data inesistente: 2024-04-31"],
    ["2024-13-01", "DATE_RANGE", "data non valida: 2024-13-01"],
    ["2024-00-10", "DATE_RANGE", "data non valida: 2024-00-10"],
    ["2024-01-32", "DATE_RANGE", "data non valida: 2024-01-32"],
    ["2024-01-00", "DATE_RANGE", "data non valida: 2024-01-00"],
    ["2024-1-01", "DATE_FORMAT", "data non in formato YYYY-MM-DD: 2024-1-01"],
    ["01.02.2024", "DATE_FORMAT", "data non in formato YYYY-MM-DD: 01.02.2024"],
    ["2024-01-01T00:00:00Z", "DATE_FORMAT", "data non in formato YYYY-MM-DD: 2024-01-01T00:00:00Z"],
    [" 2024-01-01", "DATE_FORMAT", "data non in formato YYYY-MM-DD:  2024-01-01"],
    ["2024-01-01\n", "DATE_FORMAT", "data non in formato YYYY-MM-DD: 2024-01-01\n"],
    ["２０２４-01-01", "DATE_FORMAT", "data non in formato YYYY-MM-DD: ２０２４-01-01"],
    ["", "DATE_FORMAT", "data non in formato YYYY-MM-DD: "],
  ])("%j raises %s", (data, codice, messaggio) => {
    const errore = (() => {
      try {
        parseIsoDate(data);
      } catch (e) {
        return e;
      }
    })();
    expect(errore).toBeInstanceOf(EngineInputError);
    expect(errore).toMatchObject({ code: codice, message: messaggio, name: "EngineInputError" });
    expect(String(errore)).toBe(`EngineInputError: ${messaggio}`);
  });

  it("refuses a value that is not text", () => {
    expect(() => parseIsoDate(null as unknown as string)).toThrow("data non in formato YYYY-MM-DD: null");
  });
});

describe("date arithmetic", () => {
  it.each([
    ["2024-01-01", "2024-01-01", 0],
    ["2024-01-01", "2024-03-01", 60],
    ["2024-03-01", "2024-01-01", -60],
    ["2023-12-31", "2024-12-31", 366],
  ])("daysBetween(%s, %s) = %i", (a, b, giorni) => {
    expect(daysBetween(a, b)).toBe(giorni);
  });

  it.each([
    ["2024-02-28", 1, "2024-02-29"],
    ["2024-02-28", 2, "2024-03-01"],
    ["2024-01-01", -1, "2023-12-31"],
    ["2024-01-01", 120, "2024-04-30"],
  ])("addDays(%s, %i) = %s", (data, n, attesa) => {
    expect(addDays(data, n)).toBe(attesa);
  });
});
