// @vitest-environment jsdom
import { describe, expect, test } from "vitest";
import { aggiornaAPezzi, fetteDocumento, SEGNO_PEZZO as S } from "./AnteprimaReport";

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

describe("aggiornaAPezzi", () => {
  const documento = (corpo: string[], testa = "<h1>T</h1>") => `<html><body>${testa}<div>${corpo.map((p) => S + p).join("\n")}${S}</div><footer>f</footer></body></html>`;
  const leggi = (html: string) => new DOMParser().parseFromString(html, "text/html");
  const prima = documento(["<p>uno</p>", "<p>due</p><table><tbody><tr><td>x</td></tr></tbody></table>", "<p>tre</p>"]);

  test("only the parts that changed are put in anew; the document reads as the new text would", () => {
    const doc = leggi(prima);
    const [uno, , tre] = doc.querySelectorAll("p");
    const dopo = documento(["<p>uno</p>", "<p>due!</p><ul><li>y</li></ul>", "<p>tre</p>"]);
    expect(aggiornaAPezzi(doc, prima, dopo)).toBe(true);
    expect(doc.body.innerHTML).toBe(leggi(dopo).body.innerHTML);
    const [primoDopo, , terzoDopo] = doc.querySelectorAll("p");
    expect(primoDopo).toBe(uno);
    expect(terzoDopo).toBe(tre);
  });

  test.each([
    ["a part added", ["<p>uno</p>", "<p>due</p><table><tbody><tr><td>x</td></tr></tbody></table>", "<p>nuovo</p>", "<p>tre</p>"]],
    ["parts gone", ["<p>tre</p>"]],
    ["every part new", ["<p>a</p>", "<p>b</p>"]],
    ["nothing changed", ["<p>uno</p>", "<p>due</p><table><tbody><tr><td>x</td></tr></tbody></table>", "<p>tre</p>"]],
  ])("%s: the document reads as the new text would", (_caso, parti) => {
    const doc = leggi(prima);
    const dopo = documento(parti);
    expect(aggiornaAPezzi(doc, prima, dopo)).toBe(true);
    expect(doc.body.innerHTML).toBe(leggi(dopo).body.innerHTML);
  });

  test.each([
    ["a change outside the parts", documento(["<p>uno</p>", "<p>due</p>", "<p>tre</p>"], "<h1>U</h1>"), prima],
    ["a document without parts", "<p>x</p>", "<p>x</p>"],
    ["marks the document does not hold as written", documento(["<p>uno</p>", "<p>quattro</p>", "<p>tre</p>"]), prima.replace(`${S}<p>tre`, `<p>${S}tre`)],
  ])("%s: refused, nothing touched", (_caso, dopo, scritto) => {
    const doc = leggi(scritto);
    const html = doc.documentElement.outerHTML;
    expect(aggiornaAPezzi(doc, scritto, dopo)).toBe(false);
    expect(doc.documentElement.outerHTML).toBe(html);
  });
});
