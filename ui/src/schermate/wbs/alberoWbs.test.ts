import { describe, expect, test } from "vitest";
import type { NodoWbs } from "../../servizi/trasporto/risultati";
import {
  codiciEspansiIniziali,
  confrontaCodiciWbsNumerico,
  costruisciAlberoWbs,
  righePerScostamento,
  righeVisibiliAlbero,
} from "./alberoWbs";

const nodo = (codice: string, genitore: string | null = codice.includes(".") ? codice.slice(0, codice.lastIndexOf(".")) : null): NodoWbs => ({
  id: 0,
  codice,
  nome: `N ${codice}`,
  genitore,
  task: 0,
  budget: null,
});
const codici = (righe: { nodo: NodoWbs; profondita: number }[]) => righe.map((r) => `${r.nodo.codice}@${r.profondita}`);

describe("WBS tree", () => {
  test.each([
    ["1.2", "1.10", -1],
    ["1", "1.0", 0],
    ["1.", "1", 0],
    ["2", "10", -1],
    ["1.a", "1.b", 0],
  ])("%s against %s", (a, b, segno) => {
    expect(Math.sign(confrontaCodiciWbsNumerico(a, b))).toBe(segno);
  });

  test("siblings in numeric order; a node whose parent is not listed becomes a root; all parents start open", () => {
    // The back end answers in text order.
    const nodi = ["1", "1.10", "1.2", "1.2.1", "1.9", "10", "2"].map((c) => nodo(c));
    const radici = costruisciAlberoWbs(nodi);
    expect(codici(righeVisibiliAlbero(radici, codiciEspansiIniziali(nodi)))).toEqual([
      "1@0", "1.2@1", "1.2.1@2", "1.9@1", "1.10@1", "2@0", "10@0",
    ]);
    expect(codici(righeVisibiliAlbero(radici, new Set(["1"])))).toEqual(["1@0", "1.2@1", "1.9@1", "1.10@1", "2@0", "10@0"]);

    const ambito = ["1.2", "1.2.1", "1.2.10"].map((c) => nodo(c));
    expect(codici(righeVisibiliAlbero(costruisciAlberoWbs(ambito), codiciEspansiIniziali(ambito)))).toEqual([
      "1.2@0", "1.2.1@1", "1.2.10@1",
    ]);
  });

  test("sorted by deviation: flat, largest |CV| first, nodes without measures as 0", () => {
    const nodi = ["1", "1.1", "1.2"].map((c) => nodo(c));
    const misura = (cv: number) => ({ input: { bac: 0, pv: 0, ev: 0, ac: 0 }, output: { cv } }) as never;
    expect(codici(righePerScostamento(nodi, { "1": misura(-50), "1.2": misura(80) }))).toEqual(["1.2@0", "1@0", "1.1@0"]);
  });
});
