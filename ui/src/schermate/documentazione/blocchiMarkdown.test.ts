// A long body rendered a piece at a time reads exactly as rendered whole.
import { describe, expect, test } from "vitest";
import { markdownInHtml } from "../../report";
import { pezziMarkdown, rendiPezzi } from "./blocchiMarkdown";

const rendiAPezzi = async (...a: Parameters<typeof rendiPezzi>) => (await rendiPezzi(...a)).join("\n");

// Each kind of block that could be cut wrongly: loose lists, tables, fenced
// code and a comment holding blank lines, quotes and indented code.
const PARTI = [
  "# Heading {{title}}\n\nA paragraph with **bold** text\nand a second line.",
  "- loose item\n\n- second item\n\n  its own paragraph",
  "| a | b |\n| --- | --- |\n| 1 | 2 |",
  "```\ncode\n\nNot a paragraph\n```",
  "<!--\n\nHidden paragraph\n-->",
  "> quoted\n\n> again",
  "    indented code\n\n    still code",
  "1. one\n\n2. two",
  "Plain closing paragraph.",
];
const lungo = Array.from({ length: 120 }, (_, i) => `${PARTI[i % PARTI.length]}\n\nParagraph ${i} ${"text ".repeat(40)}`).join("\n\n");

describe("a long body in pieces", () => {
  test("is cut into several pieces whose renderings joined are the whole rendering", async () => {
    expect(pezziMarkdown(lungo).length).toBeGreaterThan(3);
    expect(pezziMarkdown(lungo).join("\n")).toBe(lungo);
    expect(await rendiAPezzi(lungo, markdownInHtml, new Map())).toBe(await markdownInHtml(lungo));
  });

  test("a reference definition or a footnote keeps the body whole; a short body is one piece", () => {
    expect(pezziMarkdown(`${lungo}\n\n[ref]: https://e.org`)).toHaveLength(1);
    expect(pezziMarkdown(`${lungo}\n\n[^1]: A note.`)).toHaveLength(1);
    expect(pezziMarkdown("Short.\n\nBody.")).toEqual(["Short.\n\nBody."]);
  });

  test("a change renders again only the piece it falls in", async () => {
    const tenuti = new Map<string, Promise<string>>();
    let resi = 0;
    const rendi = (pezzo: string) => (resi++, markdownInHtml(pezzo));
    await rendiAPezzi(lungo, rendi, tenuti);
    resi = 0;
    const cambiato = `${lungo}x`;
    expect(await rendiAPezzi(cambiato, rendi, tenuti)).toBe(await markdownInHtml(cambiato));
    expect(resi).toBe(1);
  });
});
