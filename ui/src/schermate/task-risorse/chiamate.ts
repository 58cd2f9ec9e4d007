// The commands this area runs, one function each: its components call
// these and only render and dispatch.
import { comandoProgetto } from "../../servizi/trasporto/comandi";

// The grid's edits, whose command each edit picks as it runs (modificheTask.ts).
export { eseguiChiamata } from "../../servizi/trasporto/comandi";

export const creaAssegnazione = comandoProgetto("crea_assegnazione");
export const creaRisorsa = comandoProgetto("crea_risorsa");
export const creaTask = comandoProgetto("crea_task");
export const eliminaAssegnazione = comandoProgetto("elimina_assegnazione");
export const impostaUnitaAssegnazione = comandoProgetto("imposta_unita_assegnazione");
export const taskRinumera = comandoProgetto("task_rinumera");
