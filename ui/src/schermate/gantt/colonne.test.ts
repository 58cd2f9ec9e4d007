import { beforeEach, describe, expect, test } from "vitest";
import { archivioFinto, type ArchivioFinto } from "../../prove/archivioFinto";
import {
  CHIAVE_COLONNE,
  COLONNE_GANTT,
  larghezzaTrascinata,
  larghezzeInVista,
  leggiLarghezzeColonne,
  scriviLarghezzeColonne,
} from "./colonne";

const PREDEFINITE = { wbs: 56, nome: 230, inizio: 80, fine: 80, pred: 110, pct: 48 };

describe("column widths in local storage", () => {
  let archivio: ArchivioFinto;
  beforeEach(() => {
    archivio = archivioFinto();
  });

  test.each([
    ["nothing stored", null, PREDEFINITE],
    ["not JSON", "{oops", PREDEFINITE],
    ["not an object", "[300]", PREDEFINITE],
    ["valid entries laid over the defaults", '{"nome": 300, "pct": 20}', { ...PREDEFINITE, nome: 300, pct: 20 }],
    ["invalid entries ignored one by one", '{"nome": "wide", "wbs": -5, "fine": null, "pred": 90}', { ...PREDEFINITE, pred: 90 }],
    ["unknown ids ignored", '{"colore": 99}', PREDEFINITE],
  ])("%s", (_caso, salvato, atteso) => {
    if (salvato !== null) archivio.setItem(CHIAVE_COLONNE, salvato);
    expect(leggiLarghezzeColonne()).toEqual(atteso);
  });

  test("writing keeps the ids the table does not know", () => {
    archivio.setItem(CHIAVE_COLONNE, '{"colore": 99, "nome": 10}');
    scriviLarghezzeColonne({ ...PREDEFINITE, nome: 250 });
    expect(archivio.json(CHIAVE_COLONNE)).toEqual({ colore: 99, ...PREDEFINITE, nome: 250 });
  });

  test("a storage that fails is ignored", () => {
    archivio.guasto = "lettura";
    expect(leggiLarghezzeColonne()).toEqual(PREDEFINITE);
    archivio.guasto = "scrittura";
    expect(() => scriviLarghezzeColonne(PREDEFINITE)).not.toThrow();
  });
});

test("dragging never goes below the column's minimum", () => {
  const nome = COLONNE_GANTT.find((c) => c.id === "nome")!;
  expect(larghezzaTrascinata(nome, 230, 40)).toBe(270);
  expect(larghezzaTrascinata(nome, 230, -200)).toBe(120);
  // A width below the minimum that came from storage grows back on the first drag.
  expect(larghezzaTrascinata(nome, 50, 10)).toBe(120);
});

describe("the widths drawn in a narrow pane", () => {
  test.each([
    ["a pane wide enough keeps every width", 700, 230],
    ["a pane not measured yet keeps every width", 0, 230],
    ["the name gives up what is missing", 554, 180],
    ["but never below its minimum", 300, 120],
  ])("%s", (_caso, vista, nome) => {
    const larghezze = larghezzeInVista(PREDEFINITE, vista);
    expect(larghezze.nome).toBe(nome);
    expect({ ...larghezze, nome: 0 }).toEqual({ ...PREDEFINITE, nome: 0 });
  });
});
