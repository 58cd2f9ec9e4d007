// The page's date reader against the table of cases that the back end's
// normaliser is tested against too.
import { readFileSync } from "node:fs";
import { describe, expect, it } from "vitest";
import { leggiDataDigitata } from "./date";

interface CasoData {
  testo: string;
  data: string | null;
  solo?: "normalizza_data" | "leggiDataDigitata";
}

const casi = JSON.parse(readFileSync(new URL("../../../../tests/casi_date.json", import.meta.url), "utf8")) as {
  date_digitate: Record<string, CasoData[]>;
};

describe("leggiDataDigitata", () => {
  for (const [gruppo, elenco] of Object.entries(casi.date_digitate)) {
    const perLaPagina = elenco.filter((caso) => (caso.solo ?? "leggiDataDigitata") === "leggiDataDigitata");
    it.each(perLaPagina.map((caso) => [JSON.stringify(caso.testo), caso] as const))(
      `${gruppo}: %s`,
      (_, caso) => {
        expect(leggiDataDigitata(caso.testo)).toBe(caso.data);
      },
    );
  }
});
