// The commands this area runs, one function each: its components call
// these and only render and dispatch.
import { comandoProgetto } from "../../servizi/trasporto/comandi";

export const taskImpostaPianificazione = comandoProgetto("task_imposta_pianificazione");
export const taskImpostaPredecessori = comandoProgetto("task_imposta_predecessori");
