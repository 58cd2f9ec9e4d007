// Column moves and card drops: what they ask of the back end.
import { describe, expect, test } from "vitest";
import type { ColonnaKanban, SottotaskKanban } from "../../servizi/risultati";
import { carteDellaColonna, cartePerColonna, ordineDopoSpostamento, quotaCompletata, spostamentoDelRilascio } from "./disposizione";

const colonna = (id: number, posizione: number): ColonnaKanban => ({ id, nome: `C${id}`, posizione, isDone: false, colore: null, wipLimit: null });
const carta = (id: number, colonnaId: number, posizione: number): SottotaskKanban => ({
  id,
  taskUid: "1",
  taskNome: "T",
  colonnaId,
  nome: `S${id}`,
  puntiEffort: 0,
  posizione,
  colore: null,
  numeroNote: 0,
});

describe("column moves", () => {
  // Columns A=1, B=2, C=3 listed out of order, with a gap in the positions.
  const colonne = [colonna(3, 7), colonna(1, 0), colonna(2, 2)];
  test.each([
    [1, 1, [2, 1, 3]],
    [1, -1, null],
    [3, 1, null],
    [3, -1, [1, 3, 2]],
    [9, 1, null],
  ] as const)("column %i moved %i gives %j", (id, verso, atteso) => {
    expect(ordineDopoSpostamento(colonne, id, verso)).toEqual(atteso);
  });
});

describe("card drops", () => {
  // Column 1: A=10, B=11, C=12, D=13 in display order (positions tie for
  // 11 and 12, broken by id); column 2: E=20; column 3 empty.
  const carte = [carta(13, 1, 5), carta(12, 1, 2), carta(10, 1, 0), carta(11, 1, 2), carta(20, 2, 0)];

  test("display order is by position, then id, for one column or all at once", () => {
    expect(carteDellaColonna(carte, 1).map((c) => c.id)).toEqual([10, 11, 12, 13]);
    const perColonna = cartePerColonna(carte);
    expect([...perColonna].map(([colonna, proprie]) => [colonna, proprie.map((c) => c.id)])).toEqual([
      [1, [10, 11, 12, 13]],
      [2, [20]],
    ]);
  });

  test.each([
    ["A onto C", 10, "sub-12", { colonnaId: 1, indice: 2 }],
    ["D onto B", 13, "sub-11", { colonnaId: 1, indice: 1 }],
    ["A onto a card of another column", 10, "sub-20", { colonnaId: 2, indice: 0 }],
    ["A onto another column's body", 10, "col-3", { colonnaId: 3, indice: null }],
    ["A onto its own column's body", 10, "col-1", null],
    ["A onto itself", 10, "sub-10", null],
    ["A onto nothing", 10, null, null],
    ["A onto a card no longer listed", 10, "sub-99", null],
  ])("%s", (_, trascinata, bersaglio, atteso) => {
    expect(spostamentoDelRilascio(carte, trascinata, bersaglio)).toEqual(atteso);
  });
});

test.each([
  [4, 0, 0],
  [5, 5, 100],
  [8, 2, 25],
  [0, 0, null],
])("completed share of %f total hours with %f done is %s", (totali, completati, atteso) => {
  expect(quotaCompletata(totali, completati)).toBe(atteso);
});
