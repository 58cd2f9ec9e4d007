// The registers' shared rules: labels, counters, filter, actions and the CSV file.
import { describe, expect, test } from "vitest";
import {
  azioniApplicabili,
  contaStati,
  contenutoCsv,
  etichetta,
  filtraPerStato,
  OPEN_POINT,
  PUNCH_LIST,
  type VoceRegistro,
} from "./registri";

const voce = (id: number, state: string, altri: Partial<VoceRegistro> = {}): VoceRegistro => ({
  id,
  taskUid: null,
  taskNome: null,
  description: `Voce ${id}`,
  category: null,
  classe: "minor",
  ownerNome: null,
  dueDate: null,
  state,
  createdByNome: null,
  ...altri,
});

describe("registers", () => {
  test("labels of stored values; an unknown value is shown as stored", () => {
    expect(["minor", "critical", "medium", "in_progress", "verified", "urgente"].map(etichetta)).toEqual([
      "Minor",
      "Critical",
      "Medium",
      "In progress",
      "Verified",
      "urgente",
    ]);
  });

  test("counters ignore the filter and verified items; the filter keeps the list's order", () => {
    const voci = [voce(1, "verified"), voce(2, "closed"), voce(3, "open"), voce(4, "verified"), voce(5, "open")];
    expect(contaStati(voci)).toEqual({ open: 2, inProgress: 0, closed: 1 });
    expect(contaStati([voce(1, "verified")])).toEqual({ open: 0, inProgress: 0, closed: 0 });
    expect(filtraPerStato(voci, "verified").map((v) => v.id)).toEqual([1, 4]);
    expect(filtraPerStato(voci, null).map((v) => v.id)).toEqual([1, 2, 3, 4, 5]);
  });

  test.each([
    ["open", false, { avvia: true, chiudi: true, verifica: false, riapri: false }],
    ["in_progress", true, { avvia: false, chiudi: true, verifica: false, riapri: true }],
    ["closed", true, { avvia: false, chiudi: false, verifica: true, riapri: true }],
    ["closed", false, { avvia: false, chiudi: false, verifica: false, riapri: true }],
    ["verified", true, { avvia: false, chiudi: false, verifica: false, riapri: true }],
  ])("actions of an item %s (may verify: %s)", (stato, puo, attese) => {
    expect(azioniApplicabili(stato, puo)).toEqual(attese);
  });

  test("punch-list CSV: BOM, bare header, every cell quoted with inner quotes doubled, line breaks kept", () => {
    const csv = contenutoCsv(PUNCH_LIST, [
      voce(1, "closed", {
        classe: "major",
        taskUid: "12",
        taskNome: "Scavo",
        category: "Edile",
        description: 'Porta "REI"\nda sostituire',
        ownerNome: "Eva Rossi",
        dueDate: "2026-12-31",
        createdByNome: "Administrator",
      }),
      voce(2, "in_progress"),
    ]);
    expect(csv).toBe(
      "\uFEFFSeverity,Task,Category,Description,Owner,Due date,State,Created by\n" +
        '"Major","12","Edile","Porta ""REI""\nda sostituire","Eva Rossi","2026-12-31","Closed","Administrator"\n' +
        '"Minor","","","Voce 2","","","In progress",""\n',
    );
  });

  test("the CSV holds the filtered rows only, in the list's order", () => {
    const voci = [voce(1, "closed"), voce(2, "open"), voce(3, "closed")];
    const csv = contenutoCsv(PUNCH_LIST, filtraPerStato(voci, "closed"));
    expect(csv.split("\n").slice(1, -1).map((r) => r.split(",")[3])).toEqual(['"Voce 1"', '"Voce 3"']);
    expect(csv.endsWith("\n")).toBe(true);
  });

  test("open-points CSV has a priority and no category; an empty list is the header alone", () => {
    expect(contenutoCsv(OPEN_POINT, [voce(1, "open", { classe: "high" })])).toBe(
      '\uFEFFPriority,Task,Description,Owner,Due date,State,Created by\n"High","","Voce 1","","","Open",""\n',
    );
    expect(contenutoCsv(OPEN_POINT, [])).toBe("\uFEFFPriority,Task,Description,Owner,Due date,State,Created by\n");
  });
});
