import { describe, expect, test } from "vitest";
import { grassetto, interruzionePagina, notaSuUnaRiga, prefissaRiga, tabella, type TestoSelezionato } from "./inserimenti";

const sel = (testo: string, inizio: number, fine = inizio): TestoSelezionato => ({ testo, inizio, fine });

describe("note editor toolbar", () => {
  test.each([
    ["a selection is wrapped and stays selected", sel("one two", 4, 7), sel("one **two**", 6, 9)],
    ["an empty selection inserts the sample text, selected", sel("ab", 1), sel("a**bold text**b", 3, 12)],
  ])("Bold: %s", (_, prima, dopo) => {
    expect(grassetto(prima)).toEqual(dopo);
  });

  test.each([
    ["## ", sel("first\nsecond", 9), sel("first\n## second", 12)],
    ["- ", sel("first\nsecond", 6), sel("first\n- second", 8)],
    ["1. ", sel("only", 0, 4), sel("1. only", 3, 7)],
    ["- ", sel("", 0), sel("- ", 2)],
  ] as const)("%j goes to the start of the cursor's line", (prefisso, prima, dopo) => {
    expect(prefissaRiga(prima, prefisso)).toEqual(dopo);
  });

  const scheletro = "| Header | Header |\n| --- | --- |\n| Cell | Cell |\n";
  test.each([
    ["at a line start", sel("ab\n", 3), `ab\n${scheletro}`, 3 + scheletro.length],
    ["inside a line, on a new line", sel("ab", 1), `a\n${scheletro}b`, 2 + scheletro.length],
    ["at the start of a selection, which stays", sel("abc", 0, 3), `${scheletro}abc`, scheletro.length],
  ])("Table %s, cursor after it", (_, prima, testo, cursore) => {
    expect(tabella(prima)).toEqual(sel(testo, cursore));
  });

  test("the compact line collapses white space", () => {
    expect(notaSuUnaRiga("  # Title\n\n- a\t b  ")).toBe("# Title - a b");
  });

  const PB = "<!-- pagebreak -->";
  test.each([
    ["in an empty text", sel("", 0), PB, PB.length],
    ["inside a line: two breaks each side", sel("ab", 1), `a\n\n${PB}\n\nb`, 3 + PB.length + 2],
    ["after one break and before one", sel("a\n\nb", 2), `a\n\n${PB}\n\nb`, 3 + PB.length + 1],
    ["between blank lines: nothing added", sel("a\n\n\n\nb", 3), `a\n\n${PB}\n\nb`, 3 + PB.length],
    ["over a selection, at the end of the text", sel("a\n\nxyz", 3, 6), `a\n\n${PB}`, 3 + PB.length],
  ])("Page break %s", (_, prima, testo, cursore) => {
    expect(interruzionePagina(prima)).toEqual(sel(testo, cursore));
  });
});
