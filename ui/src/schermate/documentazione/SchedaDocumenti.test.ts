import { describe, expect, test } from "vitest";
import type { RigaDocumento } from "../../servizi/trasporto/risultati";
import { documentiMostrati } from "./SchedaDocumenti";

const riga = (id: number, title: string, docCode: string | null, category = "fat"): RigaDocumento => ({
  id, title, docCode, category, revision: "0", state: "draft", templateKey: null, createdByNome: null, createdAt: "", updatedAt: "",
});

const documenti = [
  riga(1, "Zeta", null, "other"),
  riga(2, "Alpha", null, "site-diary"),
  riga(3, "Pump FAT", "FAT-010"),
  riga(4, "Valve FAT", "FAT-002"),
  riga(5, "Minutes", "MOM-001", "meeting"),
];

describe("the documents list", () => {
  test.each([
    ["numbered first by number, then the rest by title", "", "", [4, 3, 5, 2, 1]],
    ["search in title or number, trimmed, any case", "  fat-01 ", "", [3]],
    ["search in the title", "VALVE", "", [4]],
    ["one category", "", "fat", [4, 3]],
    ["a category written by another copy is matched as stored", "", "site-diary", [2]],
    ["nothing matches", "xyz", "", []],
  ])("%s", (_caso, ricerca, categoria, attesi) => {
    expect(documentiMostrati(documenti, ricerca, categoria).map((d) => d.id)).toEqual(attesi);
  });
});
