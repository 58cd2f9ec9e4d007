// @vitest-environment jsdom
import { describe, expect, test } from "vitest";
import { documentoReport, type CorniceReport } from "./documento";

const base: CorniceReport = {
  nomeProgetto: "Plant <B> & Co",
  tipo: "Status Report",
  righeIntestazione: ["Status date 2025-03-31 · Scope Whole project"],
  autore: "Anna O'Neil",
  versioneApp: "2.3.0",
  corpo: '<section class="sezione"><h2>S-curve</h2></section>',
  hash: "e3b0c44298fc1c14",
  generatoIl: new Date(2025, 3, 7, 10, 30),
};

const leggi = (html: string) => new DOMParser().parseFromString(html, "text/html");

describe("documentoReport", () => {
  test("the frame: title, header, meta block, body and footer in order", () => {
    const html = documentoReport(base);
    expect(html.startsWith("<!DOCTYPE html>")).toBe(true);
    const doc = leggi(html);
    expect(doc.documentElement.lang).toBe("en");
    expect(doc.title).toBe("Plant <B> & Co — Status Report");
    const pagina = doc.querySelector("body > .pagina")!;
    expect([...pagina.children].map((e) => e.tagName.toLowerCase() + "." + e.className)).toEqual([
      "header.intestazione",
      "section.sezione",
      "footer.piede-pagina",
    ]);
    expect(pagina.querySelector("h1")!.textContent).toBe("Plant <B> & Co");
    expect(pagina.querySelector(".meta")!.textContent).toBe("By Anna O'Neil07/04/2025App 2.3.0");
    expect(pagina.querySelector("footer")!.textContent).toBe(
      "Report hash e3b0c44298fc1c14 · app 2.3.0 · generated 07/04/2025",
    );
    expect(doc.querySelector("style")!.textContent).toContain(".pagina {");
  });

  test("a company name, the report's marks and its own style rules", () => {
    const doc = leggi(
      documentoReport({
        ...base,
        azienda: "ACME <S.p.A.>",
        segni: '<div class="provvisorio">PROVISIONAL — 40% of BAC</div>',
        stileAggiuntivo: ".gantt { font-size: 9px; }",
      }),
    );
    expect(doc.querySelector(".meta p")!.textContent).toBe("ACME <S.p.A.>");
    expect(doc.querySelector(".pagina")!.firstElementChild!.className).toBe("provvisorio");
    expect(doc.querySelector("style")!.textContent!.trimEnd().endsWith(".gantt { font-size: 9px; }")).toBe(true);
  });

  test("the document forbids scripts and outside loads wherever it is opened", () => {
    const politica = leggi(documentoReport(base))
      .querySelector('meta[http-equiv="Content-Security-Policy"]')!
      .getAttribute("content")!;
    expect(politica).toContain("default-src 'none'");
    expect(politica).toContain("img-src data:");
    expect(politica).not.toContain("script-src");
  });
});
