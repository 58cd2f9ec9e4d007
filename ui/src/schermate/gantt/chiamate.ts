// The commands this area runs, one function each: its components call
// these and only render and dispatch.
import { chiamaComando, type ArgomentiProgetto } from "../../servizi/trasporto/comandi";

export const taskImpostaPianificazione = (percorso: string, argomenti: ArgomentiProgetto<"task_imposta_pianificazione">) =>
  chiamaComando(percorso, "task_imposta_pianificazione", argomenti);
export const taskImpostaPredecessori = (percorso: string, argomenti: ArgomentiProgetto<"task_imposta_predecessori">) =>
  chiamaComando(percorso, "task_imposta_predecessori", argomenti);
