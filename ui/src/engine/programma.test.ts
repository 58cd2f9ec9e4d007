import { describe, expect, it } from "vitest";
import {
  checkGate,
  computeProgramme,
  opzioniProgramma,
  type ProgrammeGate,
  type ProgrammeRow,
  type ProgrammeWorkstream,
  programmaDaFiloni,
} from "./index";

function riga(bac: number, pv: number, ev: number, ac: number, loe = false): ProgrammeRow {
  return { bac, pv, ev, ac, loe };
}

function filone(name: string, rows: ProgrammeRow[], variableScope = false): ProgrammeWorkstream {
  return { name, kind: "costruzione", variableScope, rows };
}

const gate: ProgrammeGate = { fromWorkstream: "Civile", toWorkstream: "Impianti", dueDate: "2024-05-10", bufferDays: 3 };

describe("checkGate", () => {
  it.each([
    ["2024-05-15", true, 5],
    ["2024-05-13", true, null],
    ["2024-05-14", true, 4],
    ["2024-05-09", true, null],
    ["2024-05-15", false, null],
  ])("forecast %s, variable scope %s: delay warning %s", (prevista, variabile, ritardo) => {
    const avviso = checkGate(gate, prevista, variabile);
    if (ritardo === null) expect(avviso).toBeUndefined();
    else {
      expect(avviso).toEqual({
        code: "GATE_NO_BUFFER",
        message: `Gate Civile → Impianti: consegna prevista ${prevista}, ritardo ${ritardo} gg oltre un buffer di 3 gg`,
        ref: "§3.9.7",
      });
    }
  });

  it("raises the input error on a malformed date", () => {
    expect(() => checkGate(gate, "15/05/2024", true)).toThrow("data non in formato YYYY-MM-DD: 15/05/2024");
    expect(() => checkGate({ ...gate, dueDate: "2024-05-32" }, "2024-05-15", true)).toThrow(
      "data non valida: 2024-05-32",
    );
  });
});

describe("computeProgramme", () => {
  it("takes SPI without LOE when LOE weighs above the threshold", () => {
    const r = computeProgramme(
      [filone("Civile", [riga(80, 40, 20, 25), riga(20, 10, 10, 10, true)])],
      [],
      opzioniProgramma,
    );
    expect(r.workstreams[0]).toMatchObject({ loeShare: 0.2, spiExLoe: 0.5, spi: 30 / 50 });
    expect(r.warnings).toEqual([
      {
        code: "LOE_SHARE",
        message: "Filone Civile: quota LOE 20.0% oltre la soglia, SPI calcolato senza LOE",
        ref: "§3.5",
      },
    ]);
  });

  it.each([
    ["at the threshold", 15, 35 / 50],
    ["below it", 10, 30 / 45],
  ])("keeps LOE in the SPI %s", (_nome, loeBac, spi) => {
    const r = computeProgramme(
      [filone("Civile", [riga(100 - loeBac, 35, 20, 20), riga(loeBac, loeBac, loeBac, loeBac, true)])],
      [],
      opzioniProgramma,
    );
    expect(r.workstreams[0].spiExLoe).toBeCloseTo(spi, 12);
    expect(r.warnings).toEqual([]);
  });

  it("adds the workstreams into the programme and gives each its shares", () => {
    const r = computeProgramme(
      [filone("Civile", [riga(600, 300, 300, 200)]), filone("Impianti", [riga(400, 200, 100, 200)]), filone("Vuoto", [])],
      [],
      opzioniProgramma,
    );
    expect(r).toMatchObject({
      bacProgram: 1000,
      pvProgram: 500,
      evProgram: 400,
      acProgram: 400,
      cpiProgram: 1,
      spiProgram: 0.8,
      warnings: [],
    });
    expect(r.workstreams.map((w) => [w.name, w.evShare, w.acShare, w.cpiLight, w.spiLight])).toEqual([
      ["Civile", 0.75, 0.5, "verde", "verde"],
      ["Impianti", 0.25, 0.5, "rosso", "rosso"],
      ["Vuoto", 0, 0, "nd", "nd"],
    ]);
    expect(Object.keys(r.workstreams[0])).toEqual([
      "name",
      "kind",
      "bac",
      "pv",
      "ev",
      "ac",
      "cpi",
      "spi",
      "loeShare",
      "spiExLoe",
      "evShare",
      "acShare",
      "cpiLight",
      "spiLight",
    ]);
  });

  it("prefixes the programme's measure warnings when everything is zero", () => {
    const r = computeProgramme([filone("Civile", [riga(0, 0, 0, 0)])], [], opzioniProgramma);
    expect(r).toMatchObject({ cpiProgram: null, spiProgram: null });
    expect(r.workstreams[0]).toMatchObject({ loeShare: 0, spiExLoe: null, evShare: 0, acShare: 0 });
    expect(r.warnings).toEqual([
      { code: "EVM_CPI_UNDEFINED", message: "Programma: CPI non definito: EV = 0", ref: "§3.6" },
      { code: "EVM_NO_CPI", message: "Programma: ETC stimato a ritmo di piano: CPI non definito", ref: "§3.7" },
    ]);
  });

  it("checks the gates of workstreams that have a forecast, after the other warnings", () => {
    const gates: ProgrammeGate[] = [
      gate,
      { ...gate, fromWorkstream: "Impianti", toWorkstream: "Civile" },
      { ...gate, fromWorkstream: "Ignoto" },
      { ...gate, fromWorkstream: "constructor" },
    ];
    const r = computeProgramme(
      [
        filone("Civile", [riga(70, 10, 10, 10), riga(30, 10, 10, 10, true)], true),
        filone("Impianti", [riga(100, 10, 10, 10)], true),
      ],
      gates,
      opzioniProgramma,
      { Civile: "2024-05-15", Ignoto: "2024-06-30" },
    );
    expect(r.warnings.map((w) => w.code)).toEqual(["LOE_SHARE", "GATE_NO_BUFFER"]);
    expect(r.warnings[1].message).toContain("Gate Civile → Impianti");
  });

  it("needs a variable scope that is exactly true", () => {
    const senza = { ...filone("Civile", [riga(1, 1, 1, 1)]), variableScope: "sì" as unknown as boolean };
    const r = computeProgramme([senza], [gate], opzioniProgramma, { Civile: "2024-06-30" });
    expect(r.warnings).toEqual([]);
  });
});

describe("programmaDaFiloni", () => {
  const punto = {
    perFiloneMisure: {
      Civile: { bac: 600, pv: 300, ev: 300, ac: 200 },
      Orfano: { bac: 50, pv: 50, ev: 50, ac: 50 },
    },
  };

  it("gives each listed workstream its sums at the point, zero when it has none there", () => {
    const r = programmaDaFiloni(
      [
        { nome: "Civile", tipo: "costruzione", scopeVariabile: false },
        { nome: "Impianti", tipo: "impianti", scopeVariabile: true },
        { nome: "valueOf", tipo: "altro", scopeVariabile: false },
      ],
      punto,
    );
    expect(r.workstreams.map((w) => [w.name, w.kind, w.bac, w.ev])).toEqual([
      ["Civile", "costruzione", 600, 300],
      ["Impianti", "impianti", 0, 0],
      ["valueOf", "altro", 0, 0],
    ]);
    expect(r).toMatchObject({ bacProgram: 600, cpiProgram: 1.5, spiProgram: 1, warnings: [] });
  });
});
