import { describe, expect, it } from "vitest";
import { costruisciVista, type DatiMonitoraggio, scegliTestata, type SnapshotMonitoraggio } from "./index";

function snapshot(data: string, etichetta: string | null, campi: Partial<SnapshotMonitoraggio> = {}): SnapshotMonitoraggio {
  return { data, etichetta, sorgente: "manuale", righe: [{ uid: "1", pct: 0.5, ac: 10 }], ...campi };
}

function dati(snapshots: SnapshotMonitoraggio[]): DatiMonitoraggio {
  return {
    wbs: [
      { codice: "1.1", budget: 1000 },
      { codice: "1", budget: null },
    ],
    task: [{ uid: "1", wbs: "1.1", filone: null, riepilogo: false, inizio: "2024-01-01", fine: "2024-01-11", costoBaseline: 0 }],
    snapshot: snapshots,
    checkpoint: [],
  };
}

describe("costruisciVista", () => {
  it("names each point's fields for the screens, with the snapshot's source and label", () => {
    const vista = costruisciVista(
      dati([
        snapshot("2024-01-11", "S2"),
        snapshot("2024-01-06", null, { sorgente: undefined as unknown as string, righe: [] }),
      ]),
    );
    expect(vista.bac).toBe(1000);
    expect(vista.avvisi).toEqual([]);
    expect(vista.punti.map((p) => [p.data, p.sorgente, p.etichetta, p.pv, p.ev])).toEqual([
      ["2024-01-06", "", null, 500, 0],
      ["2024-01-11", "manuale", "S2", 1000, 500],
    ]);
    expect(Object.keys(vista.punti[0])).toEqual([
      "data",
      "sorgente",
      "etichetta",
      "pv",
      "ev",
      "ac",
      "evm",
      "perWbs",
      "perWbsMisure",
      "perTask",
      "perTaskMisure",
      "rigaTask",
      "misureTask",
      "perFilone",
      "perFiloneMisure",
    ]);
  });

  it("maps every WBS node to its own budget", () => {
    expect(Object.entries(costruisciVista(dati([])).budgetPerWbs)).toEqual([
      ["1", null],
      ["1.1", 1000],
    ]);
  });

  it("colours with the fixed thresholds 0.95 and 0.85", () => {
    const vista = costruisciVista(dati([snapshot("2024-01-11", null, { righe: [{ uid: "1", pct: 0.9, ac: 1000 }] })]));
    expect(vista.punti[0].evm).toMatchObject({ cpi: 0.9, cpiLight: "giallo", spi: 0.9, spiLight: "giallo" });
  });

  it("gives BAC 0, no points and no warnings for an empty dataset", () => {
    const vista = costruisciVista({ wbs: [], task: [], snapshot: [], checkpoint: [] });
    expect(vista).toMatchObject({ bac: 0, punti: [], avvisi: [] });
    expect(scegliTestata(vista, { snapshotId: null, statusDate: null })).toBeUndefined();
    expect(scegliTestata(vista, { snapshotId: 3, statusDate: "2024-01-01" })).toBeUndefined();
  });
});

describe("scegliTestata", () => {
  // Snapshot ids 4 and 7 share 2024-03-01; the points carry only their labels.
  const vista = costruisciVista(
    dati([snapshot("2024-03-01", "id 4"), snapshot("2024-03-01", "id 7"), snapshot("2024-03-08", "id 9")]),
  );

  it.each([
    ["Latest", null, "2024-03-01", "id 9"],
    ["snapshot 4", 4, "2024-03-01", "id 4"],
    ["snapshot 7", 7, "2024-03-01", "id 4"],
    ["snapshot 9", 9, "2024-03-08", "id 9"],
    ["a snapshot without a point", 5, "2024-03-05", "id 9"],
    ["a snapshot without status date", 5, null, "id 9"],
  ])("shows for %s the point labelled %s", (_nome, snapshotId, statusDate, etichetta) => {
    expect(scegliTestata(vista, { snapshotId, statusDate })?.etichetta).toBe(etichetta);
  });
});
