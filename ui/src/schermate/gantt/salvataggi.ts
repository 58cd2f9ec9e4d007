// Edits made in the Gantt table. Each one goes to the back end, which moves
// the dependent tasks; on success every list of every screen reloads.
import { chiamaComando, eseguiAzione } from "../../servizi/comandi";
import { versioneDati } from "../../servizi/versioneDati";
import type { RigaGantt } from "./tipi";

const data10 = (d: string | null) => (d ? d.slice(0, 10) : null);

async function dopo(riuscito: Promise<boolean>): Promise<boolean> {
  const ok = await riuscito;
  if (ok) versioneDati.getState().aggiorna();
  return ok;
}

/** Saves a new start or finish (the empty text clears it) with the other date as the task has it. */
export function salvaData(percorso: string, riga: RigaGantt, campo: "inizio" | "fine", valore: string): Promise<boolean> {
  const nuovo = valore === "" ? null : valore;
  const argomenti = {
    id: riga.id,
    inizio: campo === "inizio" ? nuovo : data10(riga.inizio),
    fine: campo === "fine" ? nuovo : data10(riga.fine),
  };
  return dopo(eseguiAzione("Dates not saved", () => chiamaComando(percorso, "task_imposta_pianificazione", argomenti)));
}

/** Saves the predecessor text as typed. */
export function salvaPredecessori(percorso: string, riga: RigaGantt, testo: string): Promise<boolean> {
  return dopo(
    eseguiAzione("Predecessors not saved", () =>
      chiamaComando(percorso, "task_imposta_predecessori", { id: riga.id, predecessori: testo }),
    ),
  );
}
