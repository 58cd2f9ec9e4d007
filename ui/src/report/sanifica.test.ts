// @vitest-environment jsdom
import { describe, expect, test } from "vitest";
import { markdownInHtml, markdownSicuroTutti } from "./markdown";
import { sanificaHtml, sanificaHtmlInBlocco } from "./sanifica";

const APRE = 'target="_blank" rel="noopener noreferrer"';

const CASI: [string, string, string][] = [
    ["plain text and allowed tags stay", "<p>Hi <b>there</b> &amp; <em>you</em></p>", "<p>Hi <b>there</b> &amp; <em>you</em></p>"],
    ["an unknown element keeps its text", "<blink>look</blink> here", "look here"],
    ["nested unknown elements unwrap all the way", "<font><center><u>x</u></center></font>", "<u>x</u>"],
    ["script goes with its text", "a<script>alert(1)</script>b", "ab"],
    ["style, iframe, object, embed, noscript go with their content",
      "<style>p{}</style><iframe src='x'>f</iframe><object>o</object><embed src=x><noscript>n</noscript>ok", "ok"],
    ["script inside svg goes too", "<svg><script>alert(1)</script><text>t</text></svg>", "t"],
    ["comments go", "a<!-- secret -->b", "ab"],
    ["event handlers and styles go", '<p onclick="alert(1)" style="color:red" class="x">t</p>', "<p>t</p>"],
    ["an image keeps its alt and loses a handler", '<img alt="chart" onerror="alert(1)">', '<img alt="chart">'],
    ["a web link keeps href, loses onclick, opens apart",
      '<a href="https://example.org/a?b=1&amp;c=2" onclick="steal()">x</a>', `<a href="https://example.org/a?b=1&amp;c=2" ${APRE}>x</a>`],
    ["http and mailto links stay", '<a href="http://a.b/">h</a><a href="mailto:x@y.z">m</a>',
      `<a href="http://a.b/" ${APRE}>h</a><a href="mailto:x@y.z" ${APRE}>m</a>`],
    ["javascript: loses its address and gets no target", '<a href="javascript:alert(1)">x</a>', "<a>x</a>"],
    ["a blank then JavaScript: in mixed case", '<a href=" JaVaScRiPt:alert(1)">x</a>', "<a>x</a>"],
    ["javascript: split by a tab and a line feed", '<a href="java\tscr\nipt:alert(1)">x</a>', "<a>x</a>"],
    ["file: links go", '<a href="file:///etc/passwd">x</a>', "<a>x</a>"],
    ["data: links go", '<a href="data:text/html,&lt;script&gt;alert(1)&lt;/script&gt;">x</a>', "<a>x</a>"],
    ["addresses without a scheme go", '<a href="../project.orvanta">x</a><a href="//evil.example/">y</a>', "<a>x</a><a>y</a>"],
    ["remote images lose their source", '<img src="https://tracker.example/p.gif" alt="p">', '<img alt="p">'],
    ["file: and javascript: images lose their source", '<img src="file:///x.png"><img src="javascript:alert(1)">', "<img><img>"],
    ["data: SVG images lose their source", '<img src="data:image/svg+xml,&lt;svg/&gt;">', "<img>"],
    ["embedded raster images stay", '<img src="data:image/png;base64,iVBORw0KGgo=">', '<img src="data:image/png;base64,iVBORw0KGgo=">'],
    ["table markup stays", "<table><thead><tr><th>a</th></tr></thead><tbody><tr><td>1</td></tr></tbody></table>",
      "<table><thead><tr><th>a</th></tr></thead><tbody><tr><td>1</td></tr></tbody></table>"],
  ["a form and its input go, text stays", '<form action="x"><input value="v">label</form>', "label"],
];

describe("sanificaHtml", () => {
  test.each(CASI)("%s", (_caso, html, atteso) => {
    expect(sanificaHtml(html)).toBe(atteso);
  });
});

describe("sanificaHtmlInBlocco", () => {
  test("every piece comes out as it does alone", () => {
    expect(sanificaHtmlInBlocco(CASI.map(([, html]) => html))).toEqual(CASI.map(([, , atteso]) => atteso));
  });

  test.each([
    ["closes its wrapper early", "a</div><div>b"],
    ["leaves its wrapper open", "<div><script>alert(1)</script>x"],
  ])("a piece that %s still comes out cleaned and alone", (_caso, fuori) => {
    expect(sanificaHtmlInBlocco(["<b>1</b>", fuori, "<i>2</i>"])).toEqual(["<b>1</b>", sanificaHtml(fuori), "<i>2</i>"]);
  });
});

describe("markdownInHtml, then sanificaHtml", () => {
  const ricco = async (md: string) => sanificaHtml(await markdownInHtml(md));

  test("raw HTML inside a note is shown as text", async () => {
    const html = await ricco('Look: <img src=x onerror="alert(1)"> and <b>bold</b>');
    expect(html).not.toContain("<img");
    expect(html).not.toContain("<b>");
    expect(html).toContain("&lt;img src=x onerror=\"alert(1)\"&gt;");
  });

  test("a javascript: link keeps its text and loses its address", async () => {
    expect(await ricco("[click](javascript:alert(1))")).toBe("<p><a>click</a></p>");
  });

  test("GitHub-flavoured Markdown: emphasis, strike-through, autolinks and tables", async () => {
    const html = await ricco("**b** ~~gone~~ https://example.org\n\n| a | b |\n|---|---|\n| 1 | 2 |");
    expect(html).toContain("<strong>b</strong>");
    expect(html).toContain("<del>gone</del>");
    expect(html).toContain(`<a href="https://example.org" ${APRE}>https://example.org</a>`);
    expect(html).toMatch(/<table>.*<th>a<\/th>.*<td>2<\/td>.*<\/table>/s);
  });

  test("many notes at once, a repeated one among them, come out each as it does alone and in their order", async () => {
    const note = ["**a**", "[x](javascript:alert(1))", "", "| a |\n|---|\n| 1 |", "**a**", "<b>raw</b>"];
    expect(await markdownSicuroTutti(note)).toEqual(await Promise.all(note.map(ricco)));
  });

  test("markdownInHtml alone keeps only the addresses the cleaning keeps: neither other schemes nor relative ones", async () => {
    expect(await markdownInHtml("[x](file:///etc/passwd) [y](notes.md) [z](https://e.org)")).toBe(
      '<p><a>x</a> <a>y</a> <a href="https://e.org">z</a></p>',
    );
  });
});
