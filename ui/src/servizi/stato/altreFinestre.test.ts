// @vitest-environment jsdom
import { afterEach, beforeEach, describe, expect, test } from "vitest";
import { EVENTO_DATI_CAMBIATI, seguiAltreFinestre } from "./altreFinestre";
import { statoProgetto, statoProgettoIniziale } from "./statoProgetto";
import { versioneDati } from "./versioneDati";

let smetti: () => void;

beforeEach(() => {
  statoProgetto.setState(statoProgettoIniziale);
  statoProgetto.getState().impostaProgetto({
    projectName: "Viadotto",
    percorso: "/progetti/viadotto.orvanta",
    statusDate: "2026-03-31",
    dataInizio: null,
    dataFinePrevista: null,
  });
  smetti = seguiAltreFinestre();
});

afterEach(() => smetti());

const annuncia = (detail: unknown) => window.dispatchEvent(new CustomEvent(EVENTO_DATI_CAMBIATI, { detail }));

describe("changes made in another window", () => {
  test.each([
    { caso: "the project shown here", detail: { percorso: "/progetti/viadotto.orvanta" }, aumento: 1 },
    { caso: "another project", detail: { percorso: "/progetti/galleria.orvanta" }, aumento: 0 },
    { caso: "a path differing only in case", detail: { percorso: "/progetti/Viadotto.orvanta" }, aumento: 0 },
    { caso: "no path", detail: {}, aumento: 0 },
    { caso: "a path that is not a text", detail: { percorso: 7 }, aumento: 0 },
    { caso: "no detail", detail: null, aumento: 0 },
  ])("a change to $caso raises the data version by $aumento", ({ detail, aumento }) => {
    const prima = versioneDati.getState().versione;
    annuncia(detail);
    expect(versioneDati.getState().versione - prima).toBe(aumento);
  });

  test("a window without a project, or one no longer following, reloads nothing", () => {
    const prima = versioneDati.getState().versione;
    statoProgetto.setState({ percorso: null });
    annuncia({ percorso: "/progetti/viadotto.orvanta" });
    smetti();
    statoProgetto.setState({ percorso: "/progetti/viadotto.orvanta" });
    annuncia({ percorso: "/progetti/viadotto.orvanta" });
    expect(versioneDati.getState().versione).toBe(prima);
  });
});
