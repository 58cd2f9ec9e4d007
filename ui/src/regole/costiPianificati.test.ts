import { describe, expect, test } from "vitest";
import { calendarioInVigore, CALENDARIO_STANDARD, contaGiorniLavorativi } from "./giorniLavorativi";
import { taskDiProva as t } from "../prove/taskDiProva";
import { leggiNumeroFacoltativo } from "../servizi/formati/numeri";
import type { RigaRisorsa } from "../servizi/trasporto/risultati";
import { leggiUnita, orePianificate, righeAssegnazioni, righeRisorse } from "./costiPianificati";

const risorsa = (campi: Partial<RigaRisorsa> & { id: number }): RigaRisorsa => ({
  nome: `R${campi.id}`,
  tipo: "lavoro",
  tariffa: null,
  tariffaStraordinario: null,
  costoPerUso: null,
  costoOrarioReale: null,
  fonte: "importata",
  task: 0,
  unita: 0,
  ...campi,
});

// Monday 2026-03-02 to Friday 2026-03-13: twelve calendar days, ten working days.
const dueSettimane = t({ id: 1, uid: "1", inizioPianificato: "2026-03-02", finePianificata: "2026-03-13" });

describe("planned hours", () => {
  test("count the working days of the calendar in force, 8 hours each: two working weeks are 80 hours, not 96", () => {
    expect(orePianificate(dueSettimane, CALENDARIO_STANDARD)).toBe(80);
  });

  test("holidays and the weekday mask of the default calendar count; the lowest default id is in force", () => {
    const cal = calendarioInVigore([
      { id: 3, nome: "Altro", predefinito: true, maschera: 127, festivi: [] },
      { id: 2, nome: "Cantiere", predefinito: true, maschera: 0b0111111, festivi: ["2026-03-04", "2026-03-07"] },
      { id: 1, nome: "Non predefinito", predefinito: false, maschera: 1, festivi: [] },
    ]);
    // Monday to Saturday works: 11 days, less a Wednesday and a Saturday off.
    expect(orePianificate(dueSettimane, cal)).toBe(9 * 8);
    expect(calendarioInVigore([])).toBe(CALENDARIO_STANDARD);
  });

  test.each([
    ["a finish before the start", "2026-03-10", "2026-03-09", 0],
    ["one Saturday", "2026-03-07", "2026-03-07", 0],
    ["one Monday", "2026-03-02", "2026-03-02", 1],
    ["dates before 1970", "1969-12-29", "1970-01-04", 5],
    ["an unreadable date", "2026-02-30", "2026-03-02", null],
  ])("working days over %s", (_, inizio, fine, attesi) => {
    expect(contaGiorniLavorativi(inizio, fine, CALENDARIO_STANDARD)).toBe(attesi);
  });

  test("without both dates the task's working days count; without either, no hours", () => {
    expect(orePianificate(t({ id: 2, inizioPianificato: "2026-03-02", durataGiorni: 2.5 }), CALENDARIO_STANDARD)).toBe(20);
    expect(orePianificate(t({ id: 3, finePianificata: "2026-03-02" }), CALENDARIO_STANDARD)).toBeNull();
    expect(orePianificate(undefined, CALENDARIO_STANDARD)).toBeNull();
  });
});

describe("planned cost", () => {
  const tasks = [dueSettimane, t({ id: 2, uid: "2", inizioPianificato: "2026-03-02" })];
  const assegnazioni = [
    { id: 1, taskUid: "1", taskNome: "A", risorsaId: 1, risorsaNome: "R1", unita: 0.5 },
    { id: 2, taskUid: "2", taskNome: "B", risorsaId: 1, risorsaNome: "R1", unita: 1 },
    { id: 3, taskUid: "1", taskNome: "A", risorsaId: 2, risorsaNome: "R2", unita: 0.3333 },
  ];

  test("units × hours × the real cost when verified, else the imported rate; none without hours or rate", () => {
    const risorse = [risorsa({ id: 1, tariffa: 40, costoOrarioReale: 50 }), risorsa({ id: 2 })];
    expect(righeAssegnazioni(assegnazioni, risorse, tasks, CALENDARIO_STANDARD)).toMatchObject([
      { id: "1", percentuale: 50, orePianificate: 80, costoPianificato: 2000 },
      { id: "2", percentuale: 100, orePianificate: null, costoPianificato: null },
      { id: "3", percentuale: 33.33, orePianificate: 80, costoPianificato: null },
    ]);
    const senzaReale = [risorsa({ id: 1, tariffa: 40 }), risorsa({ id: 2 })];
    expect(righeAssegnazioni(assegnazioni, senzaReale, tasks, CALENDARIO_STANDARD)[0].costoPianificato).toBe(1600);
  });

  test("a resource adds its assignments that have a cost; one without a rate shows 0", () => {
    const risorse = [risorsa({ id: 1, tariffa: 40, fonte: "costo_reale", costoOrarioReale: 50 }), risorsa({ id: 2 })];
    expect(righeRisorse(risorse, assegnazioni, tasks, CALENDARIO_STANDARD)).toMatchObject([
      { id: "1", fonte: "verified real cost", costoPianificato: 2000 },
      { id: "2", fonte: "imported rate", costoPianificato: 0 },
    ]);
  });
});

describe("typed amounts and percentages", () => {
  test.each([
    ["45,50", 45.5],
    ["1.250,75", 1250.75],
    ["  ", null],
    ["", null],
    ["-3", -3],
    ["abc", undefined],
    ["12 euro", undefined],
  ])("amount %j reads %j: a text that is not a number is refused, never sent as a cleared value", (testo, atteso) => {
    expect(leggiNumeroFacoltativo(testo)).toBe(atteso);
  });

  test.each([
    ["50 %", 0.5],
    ["50,5", 0.505],
    ["1000", 10],
    ["0", null],
    ["1001", null],
    ["abc", null],
  ])("percentage %j gives units %j", (testo, atteso) => {
    expect(leggiUnita(testo)).toBe(atteso);
  });
});
