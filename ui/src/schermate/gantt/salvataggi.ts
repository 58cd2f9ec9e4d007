// Edits made in the Gantt table. Each one goes to the back end, which moves
// the dependent tasks; on success every list of every screen reloads.
import { eseguiModifica } from "../../servizi/trasporto/comandi";
import type { RigaGantt } from "../../servizi/trasporto/risultati";
import { parteData } from "./tipi";
import { taskImpostaPianificazione, taskImpostaPredecessori } from "./chiamate";

/** Saves a new start or finish (the empty text clears it) with the other date as the task has it. */
export function salvaData(percorso: string, riga: RigaGantt, campo: "inizio" | "fine", valore: string): Promise<boolean> {
  const nuovo = valore === "" ? null : valore;
  const argomenti = {
    id: riga.id,
    inizio: campo === "inizio" ? nuovo : parteData(riga.inizio),
    fine: campo === "fine" ? nuovo : parteData(riga.fine),
  };
  return eseguiModifica("Dates not saved", () => taskImpostaPianificazione(percorso, argomenti));
}

/** Saves the predecessor text as typed. */
export function salvaPredecessori(percorso: string, riga: RigaGantt, testo: string): Promise<boolean> {
  return eseguiModifica("Predecessors not saved", () =>
    taskImpostaPredecessori(percorso, { id: riga.id, predecessori: testo }),
  );
}
