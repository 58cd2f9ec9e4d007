// Column moves and card drops: what they ask of the back end.
import { describe, expect, test } from "vitest";
import type { ColonnaKanban, SottotaskKanban } from "../../servizi/trasporto/risultati";
import { carteDellaColonna, cartePerColonna, ordineDopoSpostamento, quotaCompletata, spostamentoAlSegno } from "./disposizione";
import { colonnaPiuVicina, indiceAllaQuota, indiceTraLeAltre } from "./trascinamento";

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

  // The marker's place: a column and the index among its cards other than
  // the dragged one; the end of a column is sent as no index.
  test.each([
    ["A below C", 10, [1, 2], { colonnaId: 1, indice: 2 }],
    ["D above C", 13, [1, 2], { colonnaId: 1, indice: 2 }],
    ["D above B", 13, [1, 1], { colonnaId: 1, indice: 1 }],
    ["A at the end of its own column", 10, [1, 3], { colonnaId: 1, indice: null }],
    ["A above another column's only card", 10, [2, 0], { colonnaId: 2, indice: 0 }],
    ["A below another column's last card", 10, [2, 1], { colonnaId: 2, indice: null }],
    ["A into an empty column", 10, [3, 0], { colonnaId: 3, indice: null }],
    ["A where it already stands", 10, [1, 0], null],
    ["D where it already stands, the end", 13, [1, 3], null],
    ["a card no longer listed", 99, [1, 0], null],
  ] as const)("%s", (_, trascinata, [colonnaId, indice], atteso) => {
    expect(spostamentoAlSegno(carte, trascinata, { colonnaId, indice })).toEqual(atteso);
  });
});

describe("the drop marker's place under the pointer", () => {
  // Cards whose middles stand at 20, 60 and 100 pixels.
  const mezzerie = [20, 60, 100];
  test.each([
    [0, 0],
    [20, 0],
    [21, 1],
    [59, 1],
    [99, 2],
    [101, 3],
    [5000, 3],
  ])("a pointer at %i px is in gap %i", (y, atteso) => {
    expect(indiceAllaQuota(mezzerie.length, (i) => mezzerie[i], y)).toBe(atteso);
  });
  test("an empty column has one gap", () => {
    expect(indiceAllaQuota(0, () => 0, 50)).toBe(0);
  });
  // A column draws only the cards in view: the gaps count from the first
  // drawn card's place among the column's cards but the dragged one, here
  // the card at index 3 of column 1.
  test.each([
    ["in another column", 2, 70, 70],
    ["after the dragged card in its column", 1, 70, 69],
    ["right after it", 1, 4, 3],
    ["before it", 1, 2, 2],
  ])("a drawn card %s (column %i, index %i) counts as %i", (_, colonnaId, indice, atteso) => {
    expect(indiceTraLeAltre(colonnaId, indice, { carta: 9, colonnaId: 1, indice: 3 })).toBe(atteso);
  });
  test.each([
    [150, 1],
    [10, 0],
    [260, 1],
    [900, 2],
    [-40, 0],
  ])("a pointer at x %i is over column %i, or nearest to it", (x, atteso) => {
    const spanne = [
      { left: 0, right: 100 },
      { left: 120, right: 220 },
      { left: 340, right: 440 },
    ];
    expect(colonnaPiuVicina(spanne, x)).toBe(atteso);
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
