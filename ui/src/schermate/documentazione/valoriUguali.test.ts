import { expect, test } from "vitest";
import { valoriUguali } from "./valoriUguali";

const corpo = "x".repeat(200_000);

test.each([
  ["the same long text made apart", { bodyMd: corpo, n: 1 }, { n: 1, bodyMd: "x".repeat(200_000) }, true],
  ["one character more", { bodyMd: corpo }, { bodyMd: `${corpo}y` }, false],
  ["one character changed, same length", { bodyMd: `${corpo}a` }, { bodyMd: `${corpo}b` }, false],
  ["undefined counts as absent", { intestazione: undefined, a: 1 }, { a: 1 }, true],
  ["null is a value", { docCode: null }, {}, false],
  ["rows in another order", { firme: [{ role: "A" }, { role: "B" }] }, { firme: [{ role: "B" }, { role: "A" }] }, false],
  ["equal rows", { firme: [{ role: "A", name: "" }] }, { firme: [{ name: "", role: "A" }] }, true],
  ["an array is not a record", { v: [] }, { v: {} }, false],
  ["a number is not its text", { v: 0 }, { v: "0" }, false],
])("%s", (_caso, a, b, uguali) => {
  expect(valoriUguali(a, b)).toBe(uguali);
  expect(valoriUguali(b, a)).toBe(uguali);
});
