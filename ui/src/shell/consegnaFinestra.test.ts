// The hand-over of a detached window: what the main window gives and what
// the new window takes, refusing anything malformed.
import { beforeEach, describe, expect, test } from "vitest";
import { statoProgetto, statoProgettoIniziale } from "../servizi/stato/statoProgetto";
import { applicaConsegna, consegnaCorrente } from "./consegnaFinestra";

beforeEach(() => statoProgetto.setState({ ...statoProgettoIniziale }));

function apriProgettoConContesto() {
  const s = statoProgetto.getState();
  s.impostaProgetto({
    projectName: "Impianto",
    percorso: "/p/impianto.orvanta",
    statusDate: "2026-03-31",
    dataInizio: "2026-01-05",
    dataFinePrevista: null,
  });
  s.setSnapshot(4, "2026-03-31", "finale");
  s.setScope(2, "Opere civili");
  s.setBaseline(3, "Rebaseline 1");
  s.setEvBaseMode("bac_con_contingency");
  s.setAttore(7, "Rossi", ["coordinatore_piano", "approvatore"]);
}

describe("detached window hand-over", () => {
  test("nothing to hand over without a project", () => {
    expect(consegnaCorrente()).toBeNull();
  });

  test("the new window takes the project, the signed-in user and every context choice", () => {
    apriProgettoConContesto();
    const consegna = JSON.parse(JSON.stringify(consegnaCorrente()));
    expect(JSON.stringify(consegna)).not.toMatch(/password/i);
    const attesi = statoProgetto.getState();
    statoProgetto.setState({ ...statoProgettoIniziale });
    expect(applicaConsegna(consegna)).toBe(true);
    const s = statoProgetto.getState();
    for (const chiave of [
      "percorso", "projectName", "dataInizio", "dataFinePrevista", "statusDate", "statusDateState", "snapshotId",
      "perimetro", "scopeId", "baseline", "baselineId", "evBaseMode", "attoreId", "userName", "userRole", "userRuoli",
    ] as const) {
      expect(s[chiave], chiave).toEqual(attesi[chiave]);
    }
  });

  test.each([
    ["nothing", null],
    ["a text", "x"],
    ["no path", { projectName: "P" }],
    ["a role that is not a text", { ...{ percorso: "/p", userRuoli: [1] } }],
  ])("a malformed hand-over (%s) changes nothing", (_, consegna) => {
    expect(applicaConsegna(consegna)).toBe(false);
    expect(statoProgetto.getState().percorso).toBeNull();
  });
});
