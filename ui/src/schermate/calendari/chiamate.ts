// The commands this area runs, one function each: its components call
// these and only render and dispatch.
import { chiamaComando, type ArgomentiProgetto } from "../../servizi/trasporto/comandi";

export const creaCalendario = (percorso: string, argomenti: ArgomentiProgetto<"crea_calendario">) =>
  chiamaComando(percorso, "crea_calendario", argomenti);
export const impostaCalendarioPredefinito = (percorso: string, argomenti: ArgomentiProgetto<"imposta_calendario_predefinito">) =>
  chiamaComando(percorso, "imposta_calendario_predefinito", argomenti);
export const ricalcolaDurate = (percorso: string) => chiamaComando(percorso, "ricalcola_durate");
