import { describe, expect, test } from "vitest";
import {
  formatoData,
  formatoDataOraLocale,
  formatoEuro,
  formatoEuroIntero,
  formatoNumero2,
  formatoPercentuale,
  formatoImporto,
  formatoPercentualeIntera,
  percentualeIntera,
} from "./formato";

// Intl puts a no-break space between the amount and the euro sign.
const nb = "\u00a0";

describe("formatters (Italian locale, — for missing values)", () => {
  test.each([
    ["formatoEuro (thousands always grouped)", formatoEuro(1234.5), `1.234,50${nb}€`],
    ["formatoEuro", formatoEuro(1234567.891), `1.234.567,89${nb}€`],
    ["formatoEuro", formatoEuro(-12.3), `-12,30${nb}€`],
    ["formatoEuro (rounds to zero, no minus sign)", formatoEuro(-0.004), `0,00${nb}€`],
    ["formatoEuro", formatoEuro(null), "—"],
    ["formatoEuro", formatoEuro("12"), "—"],
    ["formatoEuro", formatoEuro(Number.NaN), "—"],
    ["formatoEuro", formatoEuro(Number.POSITIVE_INFINITY), "—"],
    ["formatoEuroIntero", formatoEuroIntero(1234567.5), `1.234.568${nb}€`],
    ["formatoEuroIntero", formatoEuroIntero(0), `0${nb}€`],
    ["formatoEuroIntero", formatoEuroIntero(null), "—"],
    ["formatoEuroIntero", formatoEuroIntero(undefined), "—"],
    ["formatoImporto (cents shown)", formatoImporto(55.5), `55,50${nb}€`],
    ["formatoImporto (whole euro)", formatoImporto(5100), `5.100${nb}€`],
    ["formatoImporto", formatoImporto(10200), `10.200${nb}€`],
    ["formatoImporto (below a cent)", formatoImporto(12.001), `12${nb}€`],
    ["formatoImporto", formatoImporto(null), "—"],
    ["formatoNumero2", formatoNumero2(3), "3,00"],
    ["formatoNumero2 (thousands always grouped)", formatoNumero2(1234), "1.234,00"],
    ["formatoNumero2", formatoNumero2(98765.4321), "98.765,43"],
    ["formatoNumero2", formatoNumero2(null), "—"],
    ["formatoPercentuale", formatoPercentuale(12.345), "12,3%"],
    ["formatoPercentuale (not multiplied by 100)", formatoPercentuale(0.5), "0,5%"],
    ["formatoPercentuale (0 decimals)", formatoPercentuale(99.6, 0), "100%"],
    ["formatoPercentuale (2 decimals)", formatoPercentuale(7, 2), "7,00%"],
    ["formatoPercentuale", formatoPercentuale(undefined), "—"],
    ["formatoPercentuale", formatoPercentuale(Number.NaN), "—"],
    ["formatoData", formatoData("2026-01-23"), "23/01/2026"],
    ["formatoData (timestamp)", formatoData("2026-01-23T22:10:00Z"), "23/01/2026"],
    ["formatoData (date object)", formatoData(new Date(2026, 0, 5)), "05/01/2026"],
    ["formatoData (day that does not exist)", formatoData("2026-02-30"), "—"],
    ["formatoData (not a date)", formatoData("23/01/2026"), "—"],
    ["formatoData", formatoData(""), "—"],
    ["formatoData", formatoData(null), "—"],
    ["formatoData (invalid date object)", formatoData(new Date("x")), "—"],
  ])("%s → %j", (_, ottenuto, atteso) => {
    expect(ottenuto).toBe(atteso);
  });
});

describe("formatoDataOraLocale: a UTC timestamp in this computer's time zone", () => {
  test("the instant shown at its local day, hour and minute", () => {
    const istante = new Date(Date.UTC(2026, 11, 31, 23, 45, 10));
    const due = (n: number) => String(n).padStart(2, "0");
    const locale = `${due(istante.getDate())}/${due(istante.getMonth() + 1)}/${istante.getFullYear()} ${due(istante.getHours())}:${due(istante.getMinutes())}`;
    expect(formatoDataOraLocale("2026-12-31T23:45:10Z")).toBe(locale);
  });

  test.each([null, "", "2026-12-31", "2026-12-31T23:45:10", "2026-02-30T10:00:00Z", "2026-12-31T24:00:00Z"])(
    "%j is shown as missing",
    (valore) => expect(formatoDataOraLocale(valore)).toBe("—"),
  );
});

describe("percentualeIntera: a fraction × 100 rounded as it was entered, halves upward", () => {
  test.each([
    [0.285 * 100, 29],
    [0.575 * 100, 58],
    [28.5, 29],
    [33.4, 33],
    [33.6, 34],
    [0.334 * 100, 33],
    [28.4999, 28],
    [0.5, 1],
    [0.49, 0],
    [0, 0],
    [100, 100],
    [-0.4, 0],
    [-2.5, -2],
  ])("%d gives %d", (valore, atteso) => {
    expect(percentualeIntera(valore)).toBe(atteso);
  });

  test("the display adds \" %\" and shows a missing value as —", () => {
    expect([formatoPercentualeIntera(0.285 * 100), formatoPercentualeIntera(null)]).toEqual(["29 %", "—"]);
  });
});
