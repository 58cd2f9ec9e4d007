// The commands this area runs, one function each: its components call
// these and only render and dispatch.
import { chiamaComando, type ArgomentiProgetto } from "../../servizi/trasporto/comandi";

export const accedi = (percorso: string, argomenti: ArgomentiProgetto<"accedi">) =>
  chiamaComando(percorso, "accedi", argomenti);
export const cambiaPassword = (percorso: string, argomenti: ArgomentiProgetto<"cambia_password">) =>
  chiamaComando(percorso, "cambia_password", argomenti);
