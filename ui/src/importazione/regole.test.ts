import { describe, expect, test } from "vitest";
import {
  descrizioneImportazione,
  descrizioneRisincronizzazione,
  importiBaseline,
  nomeFileProgetto,
  opzioniBac,
  opzioniCommit,
  type SceltePiano,
} from "./regole";
import { nomeDaPercorso } from "../servizi/stato/progetto";

const scelte = (parte: Partial<SceltePiano> = {}): SceltePiano => ({
  baselineKind: "startup",
  lockBaseline: false,
  applyOverhead: false,
  overheadPct: "0",
  applyContingency: false,
  contingencyPct: "0",
  statusDate: "",
  ...parte,
});

describe("the first baseline's amounts", () => {
  test.each([
    ["both applied on the direct cost", 1500, scelte({ applyOverhead: true, overheadPct: "10", applyContingency: true, contingencyPct: "5" }), [1500, 150, 82.5, 1732.5]],
    ["no estimate counts as 0", null, scelte({ applyOverhead: true, overheadPct: "10", applyContingency: true, contingencyPct: "5" }), [0, 0, 0, 0]],
    ["a cleared overhead box counts 0 whatever its percent", 1000, scelte({ overheadPct: "10", applyContingency: true, contingencyPct: "20" }), [1000, 0, 200, 1200]],
    ["contingency on direct plus indirect", 200, scelte({ applyOverhead: true, overheadPct: "50", applyContingency: true, contingencyPct: "10" }), [200, 100, 30, 330]],
    ["a decimal comma", 1000, scelte({ applyOverhead: true, overheadPct: "10,5" }), [1000, 105, 0, 1105]],
    ["negative costs as they are", -100, scelte({ applyOverhead: true, overheadPct: "10" }), [-100, -10, 0, -110]],
  ])("%s", (_caso, stima, s, [diretto, indiretto, contingenza, totale]) => {
    const bac = opzioniCommit(s)!.bac!;
    expect(importiBaseline(stima, bac)).toEqual({ diretto, indiretto, contingenza, totale });
  });
});

describe("the options sent with the import", () => {
  test("a cleared overhead box keeps its percent and sends applyOverhead false; an empty date sends null", () => {
    expect(opzioniCommit(scelte({ overheadPct: "12,5", contingencyPct: "3", applyContingency: true, lockBaseline: true, baselineKind: "altra" }))).toEqual({
      bac: { overheadPct: 12.5, applyOverhead: false, contingencyPct: 3, applyContingency: true },
      baselineKind: "altra",
      lockBaseline: true,
      statusDate: null,
    });
    expect(opzioniCommit(scelte({ statusDate: "2025-03-31" }))?.statusDate).toBe("2025-03-31");
  });

  test("an emptied percent counts as 0, ticked or not", () => {
    expect(opzioniBac(scelte({ overheadPct: "", contingencyPct: " ", applyContingency: true }))).toEqual({
      overheadPct: 0,
      applyOverhead: false,
      contingencyPct: 0,
      applyContingency: true,
    });
  });

  test.each(["abc", "10%", "1,2,3", "NaN", "1e3"])("the percent %j is no number: no options while its box is ticked", (testo) => {
    expect(opzioniCommit(scelte({ overheadPct: testo, applyOverhead: true }))).toBeNull();
    expect(opzioniCommit(scelte({ contingencyPct: testo, applyContingency: true }))).toBeNull();
    expect(opzioniBac(scelte({ overheadPct: testo, contingencyPct: testo }))).toMatchObject({ overheadPct: 0, contingencyPct: 0 });
  });
});

describe("names from paths", () => {
  test.each([
    ["/piani/plan.final.xml", "plan.final.orvanta"],
    ["C:\\Piani\\Cantiere Sud.xlsx", "Cantiere Sud.orvanta"],
    ["/piani/senza-estensione", "senza-estensione.orvanta"],
    ["piano.csv", "piano.orvanta"],
  ])("the plan %s proposes %s", (piano, proposto) => {
    expect(nomeFileProgetto(piano)).toBe(proposto);
  });

  test.each([
    ["/tmp/Site A.orvanta", "Site A"],
    ["/tmp/plan.final.orvanta", "plan.final"],
    ["C:\\progetti\\alfa.orvanta", "alfa"],
    ["/tmp/senza punto", "senza punto"],
  ])("saving as %s names the project %j", (destinazione, nome) => {
    expect(nomeDaPercorso(destinazione)).toBe(nome);
  });
});

describe("notice texts", () => {
  test.each([
    [["PLAN_LINEAR_PV: costo distribuito", "b", "c"], "3 warnings, for example: PLAN_LINEAR_PV: costo distribuito"],
    [["solo"], "1 warnings, for example: solo"],
    [[], "Site A"],
  ])("an import with warnings %j reads %j", (avvisi, testo) => {
    expect(descrizioneImportazione(avvisi, "Site A")).toBe(testo);
  });

  test("a re-sync counts the file's new tasks, which it does not add, and the removed and moved ones", () => {
    const esito = { added: ["7", "8"], removed: ["3"], moved: [], baselineChangedLocked: false, warnings: ["x"] };
    expect(descrizioneRisincronizzazione(esito)).toBe("2 new in the file (not added), 1 removed, 0 moved");
  });
});
