import { describe, expect, test } from "vitest";
import { escapeHtml } from "./escape";
import { hashReport } from "./hash";
import { formatoEuro, formatoNumero } from "./formati";

describe("escapeHtml", () => {
  test.each([
    ["O'Brien & <Co>", "O&#39;Brien &amp; &lt;Co&gt;"],
    ['a "quoted" name', "a &quot;quoted&quot; name"],
    ["<script>alert(1)</script>", "&lt;script&gt;alert(1)&lt;/script&gt;"],
    ['<img src=x onerror="alert(1)">', "&lt;img src=x onerror=&quot;alert(1)&quot;&gt;"],
    ["&amp; stays literal", "&amp;amp; stays literal"],
    ["javascript:alert(1)", "javascript:alert(1)"],
    ["", ""],
    ["Però — già", "Però — già"],
  ])("%j", (testo, atteso) => {
    expect(escapeHtml(testo)).toBe(atteso);
  });
});

describe("hashReport: first 16 hex digits of the SHA-256 of the UTF-8 text", () => {
  test.each([
    ["", "e3b0c44298fc1c14"],
    ["abc", "ba7816bf8f01cfea"],
    ["è", "97c916cd94785d7b"],
  ])("%j", async (testo, atteso) => {
    expect(await hashReport(testo)).toBe(atteso);
  });
});

describe("report formats", () => {
  const nb = "\u00a0";
  test.each([
    [formatoEuro(1234.56), `1.235${nb}€`],
    [formatoEuro(null), "—"],
    [formatoNumero(1234.5), "1.234,50"],
    [formatoNumero(12345.678, 1), "12.345,7"],
    [formatoNumero(2.5, 0), "3"],
    [formatoNumero(-0.004), "0,00"],
    [formatoNumero(undefined), "—"],
    [formatoNumero(Number.NaN), "—"],
  ])("%j is %j", (ottenuto, atteso) => {
    expect(ottenuto).toBe(atteso);
  });
});
