import { describe, expect, test } from "vitest";
import { SCHERMATE } from "../../shell/schermate";
import { capitoli, titoliCapitoli } from "./manuale";

// Words with which a text tells the reader that something is not there yet.
const ASSENZA = /not available|not (yet )?built|later (version|phase|release)|will be added|when (those|these|the) features arrive|comes? in a later|coming soon/i;

// What the page itself says is quoted ("Available in a later phase of
// development." when the shell is missing) and is no claim of the Guide's.
const senzaCitazioni = (testo: string) => testo.replace(/"[^"\n]*"|“[^”\n]*”/g, "");

describe("the Guide matches the built screens", () => {
  test.each(capitoli.map((testo, i) => [titoliCapitoli[i], testo]))("%s says no built feature is missing", (_titolo, testo) => {
    expect(senzaCitazioni(testo)).not.toMatch(ASSENZA);
  });

  test("every screen of the sidebar has its words in the Guide", () => {
    const manuale = capitoli.join("\n").toLowerCase();
    const assenti = SCHERMATE.filter((s) => s.gruppo !== null && !manuale.includes(s.label.toLowerCase())).map((s) => s.label);
    expect(assenti).toEqual([]);
  });
});
