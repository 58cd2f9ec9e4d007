// The page renders notes without React's server renderer: its text must be
// the very one that renderer writes for the same Markdown.
import { createElement } from "react";
import { renderToStaticMarkup } from "react-dom/server";
import Markdown from "react-markdown";
import remarkGfm from "remark-gfm";
import { describe, expect, test, vi } from "vitest";
import { htmlStatico } from "./htmlStatico";
import { markdownInHtml } from "./markdown";
import { indirizzoSicuro } from "./sanifica";

const comeReact = (testo: string) =>
  renderToStaticMarkup(
    createElement(
      Markdown,
      { remarkPlugins: [remarkGfm], urlTransform: (u, _k, n) => indirizzoSicuro(n.tagName === "img" ? "img" : "a", u) },
      testo,
    ),
  );

describe("markdownInHtml writes what React's server renderer writes", () => {
  test.each([
    ["headings, emphasis, code", "# Title\n\n## *Sub* **bold** `code`\n\n```ts\nconst a = 1 < 2;\n```"],
    ["HTML typed in a note stays text", "Hello <b>x</b> <script>alert('1')</script> & \"quoted\" 'single'"],
    ["links: web kept, other schemes emptied, autolinks", "[w](https://e.org/?a=1&b=2) [j](javascript:alert(1)) www.example.com <mailto:a@b.it>"],
    ["images: no empty source, titles kept", '![alt](data:image/png;base64,AAAA "t") ![x](javascript:x)'],
    ["GFM tables with alignments", "| a | b | c |\n|:-|:-:|-:|\n| 1 | 2 | 3 |"],
    ["task lists, ordered lists from a start, strike-through", "- [x] done\n- [ ] todo\n\n3. three\n4. four\n\n~~gone~~"],
    ["footnotes, rules and hard breaks", "Text[^n]\n\n---\nline  \nbreak\n\n[^n]: The note."],
    ["quotes and nested lists", "> quoted\n> - one\n>   - two"],
    ["empty", ""],
  ])("%s", async (_, testo) => {
    // React warns about the empty image source it leaves out.
    const avviso = vi.spyOn(console, "error").mockImplementation(() => {});
    const atteso = comeReact(testo);
    avviso.mockRestore();
    expect(await markdownInHtml(testo)).toBe(atteso);
  });
});

test("an image the text carries keeps its source; one from elsewhere, or a link that runs code, loses it", async () => {
  const html = await markdownInHtml("![logo](data:image/png;base64,iVBORw0KGgo=) ![web](https://e.org/a.png) [x](javascript:alert(1))");
  expect(html).toContain('<img src="data:image/png;base64,iVBORw0KGgo=" alt="logo"/>');
  expect(html).toContain('<img alt="web"/>');
  expect(html).not.toContain("javascript:");
});

describe("htmlStatico", () => {
  test("plain values, string styles and booleans as React writes them", () => {
    const albero = createElement(
      "div",
      { className: "a", style: { textAlign: "right" }, hidden: false, "data-x": true, title: undefined },
      ["1 < 2", 3, null, false, createElement("br", { key: "br" })],
    );
    expect(htmlStatico(albero)).toBe('<div class="a" style="text-align:right" data-x="true">1 &lt; 23<br/></div>');
    expect(htmlStatico(albero)).toBe(renderToStaticMarkup(albero));
  });

  test("a component is refused rather than left out", () => {
    const Componente = () => createElement("p");
    expect(() => htmlStatico(createElement("div", null, createElement(Componente)))).toThrow(/components/);
  });
});
