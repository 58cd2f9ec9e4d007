// The commands this area runs, one function each: its components call
// these and only render and dispatch.
import { comandoProgetto } from "../../servizi/trasporto/comandi";

export const creaWbs = comandoProgetto("crea_wbs");
export const eliminaWbs = comandoProgetto("elimina_wbs");
export const impostaBudgetWbs = comandoProgetto("imposta_budget_wbs");
export const modificaWbs = comandoProgetto("modifica_wbs");
