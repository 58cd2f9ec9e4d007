import { describe, expect, test } from "vitest";
import { FORME_NUMERO, leggiNumero, multiploDecimale } from "./numeri";

describe("leggiNumero: the Italian form and plain digits, nothing else", () => {
  test.each([
    ["850.000", 850000],
    ["1.250.000,50", 1250000.5],
    ["120000,50", 120000.5],
    ["55,50", 55.5],
    ["1250,75", 1250.75],
    ["1.250", 1250],
    ["1250.75", 1250.75],
    ["12.5", 12.5],
    ["0.125", 0.125],
    ["1.2345", 1.2345],
    ["0.250", 0.25],
    ["0,5", 0.5],
    ["45", 45],
    [" -3,25 ", -3.25],
    ["+7", 7],
    ["-0", 0],
  ])("%j is %d", (testo, atteso) => {
    expect(leggiNumero(testo)).toEqual({ ok: true, valore: atteso });
  });

  test.each([
    "",
    "abc",
    "1,250.50",
    "1.25,5",
    "12.50.0",
    "1,5,3",
    "1.000.5",
    "1 250",
    ",5",
    "5,",
    ".5",
    "1e3",
    "0x10",
    "Infinity",
    "--1",
    "10 €",
    "1".repeat(400),
  ])("%j is refused with the accepted forms", (testo) => {
    expect(leggiNumero(testo)).toEqual({ ok: false, errore: `${FORME_NUMERO}.` });
  });
});

describe("multiploDecimale: decided on the typed digits, not on a floating remainder", () => {
  test.each([
    ["0.07", "0.01", true],
    ["0,07", "0.01", true],
    ["1.10", "0.01", true],
    ["1155.55", "0.01", true],
    ["1.155,55", "0.01", true],
    ["1200,5", "0.01", true],
    ["-0,30", "0.01", true],
    ["12", "0.01", true],
    ["0.005", "0.01", false],
    ["1155.555", "0.01", false],
    ["1.150", "0.01", true],
    ["2,5", "0.5", true],
    ["7", "0.5", true],
    ["0.50000", "0.5", true],
    ["2.25", "0.5", false],
    ["0,1", "0.5", false],
    ["abc", "0.01", false],
    ["", "0.5", false],
    ["1,250.50", "0.01", false],
  ])("%j against %s is %s", (testo, passo, atteso) => {
    expect(multiploDecimale(testo, passo)).toBe(atteso);
  });
});
