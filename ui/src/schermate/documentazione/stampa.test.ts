// @vitest-environment jsdom
import { describe, expect, test } from "vitest";
import { anteprimaHtml, dividiPerFirme, preparaStampa, pulisciSegnapostoVuoti } from "./stampa";
import type { ValoriSegnaposto } from "./segnaposto";
import type { DatiDocumentoEditor } from "./tipi";

const PNG = "data:image/png;base64,iVBORw0KGgoAAAA";
const valori: ValoriSegnaposto = {
  project: "P", title: "Piano", doc_code: "", revision: "0", state: "Draft", date: "2026-03-02", author: "", company: "",
};

const dati = (campi: Partial<DatiDocumentoEditor> = {}): DatiDocumentoEditor => ({
  title: "Piano",
  docCode: null,
  revision: "0",
  category: "other",
  state: "draft",
  bodyMd: "# {{title}}\n\nTesto",
  headerText: "**{{company}}**\n{{title}}",
  footerText: "{{company}} — Confidential.",
  signatures: [{ role: "QA", name: "", date: "" }],
  signaturesPosition: "start",
  logoDataUrl: null,
  showLogo: true,
  templateKey: null,
  ...campi,
});

const pagina = (html: string) => new DOMParser().parseFromString(html, "text/html");

describe("preparaStampa", () => {
  test("what an empty company leaves is cleaned from header and footer, not from the body", () => {
    const m = preparaStampa(dati({ bodyMd: "** **\n\n— x" }), valori);
    expect(m.intestazione).toBe("\nPiano");
    expect(m.piePagina).toBe("Confidential.");
    expect(m.corpo).toBe("** **\n\n— x");
    expect(preparaStampa(dati(), { ...valori, company: "ACME" }).piePagina).toBe("ACME — Confidential.");
  });

  test.each([
    ["empty bold markers", "a __ __ b ****", "a  b "],
    ["a dash left at a line's start", "** ** — Confidential.\nRev. 0", "Confidential.\nRev. 0"],
    ["a dot left at a line's end", "Page · \nACME · Milano", "Page\nACME · Milano"],
    ["a dash between words stays", "ACME — Confidential", "ACME — Confidential"],
    ["a list's hyphen stays", "- item", "- item"],
  ])("cleaning: %s", (_caso, testo, atteso) => {
    expect(pulisciSegnapostoVuoti(testo)).toBe(atteso);
  });

  test.each([
    ["a PNG", PNG, true, PNG],
    ["a JPEG", "data:image/jpeg;base64,/9j/4AAQ", true, "data:image/jpeg;base64,/9j/4AAQ"],
    ["hidden", PNG, false, null],
    ["a GIF under a PNG prefix", "data:image/png;base64,R0lGODlhAQABAAAAACw=", true, null],
    ["text under a PNG prefix", "data:image/png;base64,aGVsbG8gd29ybGQ=", true, null],
    ["a quote breaking out of the attribute", 'data:image/png;base64,iVBORw0KGgo"onerror="x', true, null],
  ])("logo: %s", (_caso, logoDataUrl, showLogo, atteso) => {
    expect(preparaStampa(dati({ logoDataUrl, showLogo }), valori).logo).toBe(atteso);
  });
});

describe("signature placement on the markdown", () => {
  test.each([
    ["start after a leading title line", "  \n# T\nrest", "start", ["# T", "rest"]],
    ["start before a paragraph", "Intro\n# T", "start", ["", "Intro\n# T"]],
    ["start with a level-2 heading first", "## T\nx", "start", ["", "## T\nx"]],
    ["end after everything", "# T\nx", "end", ["# T\nx", ""]],
  ])("%s", (_caso, bodyMd, signaturesPosition, atteso) => {
    expect(dividiPerFirme(preparaStampa(dati({ bodyMd, signaturesPosition }), valori))).toEqual(atteso);
  });

  test("no rows, no block", () => {
    expect(dividiPerFirme(preparaStampa(dati({ signatures: [] }), valori))).toBeNull();
  });
});

describe("anteprimaHtml", () => {
  test("the approvals block comes right after the title; info lines without a number; page break marked", async () => {
    const html = await anteprimaHtml(preparaStampa(dati({ bodyMd: "# {{title}}\n\nUno\n\n<!-- pagebreak -->\n\nDue" }), valori));
    const doc = pagina(html);
    const corpo = doc.querySelector(".corpo")!;
    expect(Array.from(corpo.children).map((e) => e.tagName)).toEqual(["H1", "H3", "TABLE", "P", "DIV", "P"]);
    expect(corpo.querySelector("h3")!.textContent).toBe("Approvals");
    expect(corpo.querySelector(".interruzione")!.textContent).toBe("page break");
    expect(doc.querySelector(".info")!.innerHTML).toBe("Rev.: 0<br>Status: Draft<br>Page x of y");
    expect(doc.querySelector('meta[http-equiv="Content-Security-Policy"]')!.getAttribute("content")).toContain("default-src 'none'");
  });

  test("a title made of markup is shown as text everywhere", async () => {
    const titolo = '<img src=x onerror="alert(1)">';
    const html = await anteprimaHtml(
      preparaStampa(dati({ title: titolo, headerText: "", signatures: [{ role: titolo, name: "", date: "" }] }), { ...valori, title: titolo }),
    );
    const doc = pagina(html);
    expect(doc.querySelectorAll("img")).toHaveLength(0);
    expect(doc.title).toBe(titolo);
    expect(doc.querySelector(".testo")!.textContent).toBe(titolo);
    expect(doc.querySelector(".corpo h1")!.textContent).toBe(titolo);
    expect(doc.querySelector("table.firme td")!.textContent).toBe(titolo);
  });

  test("script and raw HTML in the body never become markup; the logo only after its check", async () => {
    const html = await anteprimaHtml(
      preparaStampa(dati({ bodyMd: "<script>alert(1)</script>\n\n[x](javascript:alert(1))", logoDataUrl: PNG }), valori),
    );
    const doc = pagina(html);
    expect(doc.querySelectorAll("script")).toHaveLength(0);
    expect(doc.querySelector(".corpo a")!.hasAttribute("href")).toBe(false);
    expect(doc.querySelector(".logo img")!.getAttribute("src")).toBe(PNG);
  });
});
