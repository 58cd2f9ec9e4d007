// The commands this area runs, one function each: its components call
// these and only render and dispatch.
import { chiamaComando, type ArgomentiProgetto } from "../../servizi/trasporto/comandi";

// The grid's edits, whose command each edit picks as it runs (modificheTask.ts).
export { eseguiChiamata } from "../../servizi/trasporto/comandi";

export const creaAssegnazione = (percorso: string, argomenti: ArgomentiProgetto<"crea_assegnazione">) =>
  chiamaComando(percorso, "crea_assegnazione", argomenti);
export const creaRisorsa = (percorso: string, argomenti: ArgomentiProgetto<"crea_risorsa">) =>
  chiamaComando(percorso, "crea_risorsa", argomenti);
export const creaTask = (percorso: string, argomenti: ArgomentiProgetto<"crea_task">) =>
  chiamaComando(percorso, "crea_task", argomenti);
export const eliminaAssegnazione = (percorso: string, argomenti: ArgomentiProgetto<"elimina_assegnazione">) =>
  chiamaComando(percorso, "elimina_assegnazione", argomenti);
export const impostaUnitaAssegnazione = (percorso: string, argomenti: ArgomentiProgetto<"imposta_unita_assegnazione">) =>
  chiamaComando(percorso, "imposta_unita_assegnazione", argomenti);
export const taskRinumera = (percorso: string, argomenti: ArgomentiProgetto<"task_rinumera">) =>
  chiamaComando(percorso, "task_rinumera", argomenti);
