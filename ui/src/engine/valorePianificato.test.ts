import { describe, expect, it } from "vitest";
import { plannedValue } from "./index";

describe("plannedValue", () => {
  it.each([
    ["2023-12-31", 0],
    ["2024-01-01", 0],
    ["2024-01-06", 500],
    ["2024-01-11", 1000],
    ["2024-03-01", 1000],
  ])("of 1,000 over 2024-01-01 to 2024-01-11 on %s is %i", (data, pv) => {
    expect(plannedValue(1000, "2024-01-01", "2024-01-11", data)).toBe(pv);
  });

  it.each([
    ["same day", "2024-05-10", "2024-05-09", 0],
    ["same day", "2024-05-10", "2024-05-10", 300],
    ["finish before start", "2024-05-08", "2024-05-09", 0],
    ["finish before start", "2024-05-08", "2024-05-10", 300],
    ["no finish", null, "2024-05-09", 0],
    ["no finish", null, "2024-05-11", 300],
  ])("gives the whole budget from the start day 2024-05-10 on with %s (finish %s, on %s: %i)", (_caso, fine, data, pv) => {
    expect(plannedValue(300, "2024-05-10", fine, data)).toBe(pv);
  });

  it("is 0 at every date without a planned start, without reading the date", () => {
    expect(plannedValue(300, null, "2024-05-10", "2024-06-01")).toBe(0);
    expect(plannedValue(300, null, null, "not a date")).toBe(0);
  });

  it("raises the input error on a malformed date", () => {
    expect(() => plannedValue(1, "2024-01-01", "2024-02-30", "2024-01-05")).toThrow("data inesistente: 2024-02-30");
    expect(() => plannedValue(1, "2024-01-01", null, "05/01/2024")).toThrow(
      "data non in formato YYYY-MM-DD: 05/01/2024",
    );
  });
});
