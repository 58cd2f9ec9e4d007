import { FORME_NUMERO } from "../../servizi/formati/numeri";
import { describe, expect, test } from "vitest";
import { taskDiProva } from "../../prove/taskDiProva";
import { DURATA_NON_VALIDA, modificaTask } from "./modificheTask";

const riga = taskDiProva({ id: 7, inizioPianificato: "2026-03-02", finePianificata: null });

describe("task grid edits", () => {
  test.each([
    ["nome", " Scavo ", "task_imposta_nome", { id: 7, nome: " Scavo " }],
    ["predecessori", "3, 5SS", "task_imposta_predecessori", { id: 7, predecessori: "3, 5SS" }],
    ["padreUid", "  12 ", "task_imposta_padre", { id: 7, padreUid: "12" }],
    ["padreUid", "  ", "task_imposta_padre", { id: 7, padreUid: null }],
    ["wbs", "   ", "task_imposta_wbs", { id: 7, codiceWbs: null }],
    ["wbs", " 1.2", "task_imposta_wbs", { id: 7, codiceWbs: " 1.2" }],
    ["durataGiorni", "2,5", "task_imposta_durata", { id: 7, durata: 2.5 }],
    ["durataGiorni", " ", "task_imposta_durata", { id: 7, durata: null }],
    ["inizioPianificato", "2026-03-09", "task_imposta_pianificazione", { id: 7, inizio: "2026-03-09", fine: null }],
    ["finePianificata", "2026-03-20", "task_imposta_pianificazione", { id: 7, inizio: "2026-03-02", fine: "2026-03-20" }],
    ["finePianificata", "", "task_imposta_pianificazione", { id: 7, inizio: "2026-03-02", fine: null }],
  ])("%s typed as %j sends %s", (colonna, testo, comando, argomenti) => {
    expect(modificaTask(riga, colonna, testo)).toEqual({ comando, argomenti });
  });

  test.each([
    ["-1", DURATA_NON_VALIDA],
    ["abc", `${DURATA_NON_VALIDA} ${FORME_NUMERO}.`],
    ["1e999", `${DURATA_NON_VALIDA} ${FORME_NUMERO}.`],
  ])("a duration of %s is refused by the page", (testo, rifiuto) => {
    expect(modificaTask(riga, "durataGiorni", testo)).toEqual({ rifiuto });
  });

  test("other columns take no edit", () => {
    expect(modificaTask(riga, "bac", "100")).toBeNull();
  });
});
