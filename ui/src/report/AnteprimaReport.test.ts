import { expect, test } from "vitest";
import { fetteDocumento } from "./AnteprimaReport";

test.each([
  ["a short document", "<p>a</p>", 1024, ["<p>a</p>"]],
  ["slices cut before the next tag", "<p>aaaa</p><p>bb</p><i>c</i>", 8, ["<p>aaaa</p>", "<p>bb</p>", "<i>c</i>"]],
  ["text with no tag after the cut stays whole", "<p>🙂🙂🙂🙂", 2, ["<p>🙂🙂🙂🙂"]],
  ["nothing", "", 4, []],
])("%s", (_caso, documento, fetta, attese) => {
  const fette = fetteDocumento(documento, fetta);
  expect(fette).toEqual(attese);
  expect(fette.join("")).toBe(documento);
});
