// The commands this area runs, one function each: its components call
// these and only render and dispatch.
import { chiamaComando, type ArgomentiProgetto } from "../../servizi/trasporto/comandi";

export const creaWbs = (percorso: string, argomenti: ArgomentiProgetto<"crea_wbs">) =>
  chiamaComando(percorso, "crea_wbs", argomenti);
export const eliminaWbs = (percorso: string, argomenti: ArgomentiProgetto<"elimina_wbs">) =>
  chiamaComando(percorso, "elimina_wbs", argomenti);
export const impostaBudgetWbs = (percorso: string, argomenti: ArgomentiProgetto<"imposta_budget_wbs">) =>
  chiamaComando(percorso, "imposta_budget_wbs", argomenti);
export const modificaWbs = (percorso: string, argomenti: ArgomentiProgetto<"modifica_wbs">) =>
  chiamaComando(percorso, "modifica_wbs", argomenti);
