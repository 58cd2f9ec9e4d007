import { describe, expect, test } from "vitest";
import type { RigaAssegnazione, RigaRisorsa } from "../../servizi/trasporto/risultati";
import { acCalcolato, tariffePerTask } from "./acCalcolato";

const risorsa = (id: number, tariffa: number | null, costoOrarioReale: number | null = null): RigaRisorsa => ({
  id,
  nome: `R${id}`,
  tipo: "lavoro",
  tariffa,
  tariffaStraordinario: null,
  costoPerUso: null,
  costoOrarioReale,
  fonte: "importata",
  task: 1,
  unita: 1,
});
const assegna = (taskUid: string, risorsaId: number, unita: number): RigaAssegnazione => ({
  id: risorsaId,
  taskUid,
  taskNome: "T",
  risorsaId,
  risorsaNome: `R${risorsaId}`,
  unita,
});

const risorse = [risorsa(1, 40), risorsa(2, 99, 70), risorsa(3, null), risorsa(4, 30)];
const tariffe = tariffePerTask(risorse, [
  assegna("10", 1, 1),
  assegna("10", 2, 0.5),
  assegna("20", 3, 1),
  assegna("20", 4, 1),
  assegna("30", 77, 1),
  assegna("40", 1, 0),
]);

describe("computed AC", () => {
  test.each([
    ["units 1 and 0.5 at 40 and 70 (the verified cost before the rate), 10 h", "10", "10", 500],
    ["hours typed with a decimal comma", "10", "2,5", 125],
    ["no assignment", "99", "10", null],
    ["negative hours", "10", "-1", null],
    ["hours left empty", "10", "", null],
    ["hours that are not a number", "10", "dieci", null],
    ["a resource without rate counts at 0 in the mean", "20", "10", 150],
    ["a resource missing from the list counts at 0", "30", "10", 0],
    ["units summing to 0", "40", "10", null],
  ])("%s", (_, uid, ore, atteso) => {
    expect(acCalcolato(ore, tariffe, uid)).toBe(atteso);
  });

  test("nothing is computed before the resources and assignments are in", () => {
    expect(acCalcolato("10", null, "10")).toBeNull();
  });
});
