// The palette's fuzzy match over label and group.
import { describe, expect, test } from "vitest";
import { COMANDI, comando } from "./elencoComandi";
import { punteggioComando } from "./ricercaComandi";

function migliore(ricerca: string): string | undefined {
  const trovati = COMANDI.map((c) => ({ c, p: punteggioComando(c, ricerca) }))
    .filter((x) => x.p > 0)
    .sort((a, b) => b.p - a.p);
  return trovati[0]?.c.id;
}

describe("punteggioComando", () => {
  test.each([
    ["gantt", "vai.gantt"],
    ["gtgantt", "vai.gantt"],
    ["dshbrd", "vai.dashboard"],
    ["eac", "analisi.eac"],
    ["full scr", "vista.schermo-intero"],
    ["diagn", "aiuto.diagnostica"],
    ["sidebar view", "vista.sidebar"],
    ["guide help", "aiuto.guida"],
  ])("%s finds %s first", (ricerca, atteso) => {
    expect(migliore(ricerca)).toBe(atteso);
  });

  test("text that no label and group hold matches nothing; the id itself is not searched", () => {
    expect(migliore("qqq")).toBeUndefined();
    expect(punteggioComando(comando("vista.tema")!, "vista.tema")).toBe(0);
  });
});
