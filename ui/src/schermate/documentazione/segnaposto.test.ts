import { describe, expect, test } from "vitest";
import { dataLocale, risolviSegnapostoFissi, sostituisciSegnaposto, type ValoriSegnaposto, valoriStampa } from "./segnaposto";

const valori: ValoriSegnaposto = {
  project: "Linea 4",
  title: "Verbale",
  doc_code: "MOM-001",
  revision: "2",
  state: "Draft",
  date: "2026-03-02",
  author: "Anna Neri",
  company: "Velmora",
};

describe("sostituisciSegnaposto", () => {
  test.each([
    ["each known name", "{{project}}|{{title}}|{{doc_code}}|{{revision}}|{{state}}|{{date}}|{{author}}|{{company}}",
      "Linea 4|Verbale|MOM-001|2|Draft|2026-03-02|Anna Neri|Velmora"],
    ["inner blanks, tabs and line breaks", "{{ company }} {{\ttitle\n}}", "Velmora Verbale"],
    ["unknown and capitalised names kept as written", "{{client}} {{Company}} {{ TITLE }} {{doc-code}}", "{{client}} {{Company}} {{ TITLE }} {{doc-code}}"],
    ["single braces and unclosed ones kept", "{title} {{title} {{title", "{title} {{title} {{title"],
    ["adjacent placeholders", "{{revision}}{{revision}}", "22"],
  ])("%s", (_caso, testo, atteso) => {
    expect(sostituisciSegnaposto(testo, valori)).toBe(atteso);
  });

  test("a value that reads like a placeholder is not replaced again", () => {
    expect(sostituisciSegnaposto("{{company}} / {{title}}", { ...valori, company: "{{title}}", title: "{{company}}" })).toBe(
      "{{title}} / {{company}}",
    );
  });
});

describe("values at creation and at printing", () => {
  const contesto = { progetto: "Linea 4", autore: "Anna Neri", azienda: "Velmora" };
  const oggi = new Date(2026, 0, 5, 23, 30);

  test("creation writes in project, author, company and the local date; the document's own fields wait, without blanks", () => {
    expect(risolviSegnapostoFissi("{{ project }} {{author}} {{company}} {{date}} {{ title }} {{doc_code}} {{ revision}} {{state }}", contesto, oggi)).toBe(
      "Linea 4 Anna Neri Velmora 2026-01-05 {{title}} {{doc_code}} {{revision}} {{state}}",
    );
  });

  test("printing takes the document's fields and the state's label; an unlisted state as stored", () => {
    const documento = { title: "Piano", docCode: null, revision: "0", state: "in_review" };
    expect(valoriStampa(documento, contesto, oggi)).toEqual({
      project: "Linea 4",
      title: "Piano",
      doc_code: "",
      revision: "0",
      state: "In review",
      date: "2026-01-05",
      author: "Anna Neri",
      company: "Velmora",
    });
    expect(valoriStampa({ ...documento, state: "withdrawn" }, contesto, oggi).state).toBe("withdrawn");
  });

  test("the local date is the computer's calendar day", () => {
    expect(dataLocale(new Date(2026, 11, 31, 23, 59))).toBe("2026-12-31");
  });
});
