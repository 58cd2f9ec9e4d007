import { describe, expect, test } from "vitest";
import { leggiVista, paginaStaccata } from "./vista";

describe("leggiVista", () => {
  test.each([
    ["", { tipo: "principale" }],
    ["?screen=", { tipo: "principale" }],
    ["?titolo=X", { tipo: "principale" }],
    ["?screen=gantt", { tipo: "staccata", screenId: "gantt", titolo: "gantt", etichetta: null }],
    ["?screen=gantt&titolo=Gantt%20chart", { tipo: "staccata", screenId: "gantt", titolo: "Gantt chart", etichetta: null }],
    ["?screen=wbs&finestra=scheda-wbs-1", { tipo: "staccata", screenId: "wbs", titolo: "wbs", etichetta: "scheda-wbs-1" }],
  ])("%s", (query, atteso) => {
    expect(leggiVista(query)).toEqual(atteso);
  });

  test("a detached page address carries any title and its window label back unchanged", () => {
    const titolo = "R&D: 50% + \"più\" #1 / ?";
    const pagina = paginaStaccata("baseline-cr", titolo, "scheda-baseline-cr-7");
    expect(pagina.startsWith("index.html?")).toBe(true);
    expect(leggiVista(pagina.slice("index.html".length))).toEqual({
      tipo: "staccata",
      screenId: "baseline-cr",
      titolo,
      etichetta: "scheda-baseline-cr-7",
    });
  });
});
