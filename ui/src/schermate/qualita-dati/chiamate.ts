// The commands this area runs, one function each: its components call
// these and only render and dispatch.
import { chiamaComando, type ArgomentiProgetto } from "../../servizi/trasporto/comandi";

export const accettaProblema = (percorso: string, argomenti: ArgomentiProgetto<"accetta_problema">) =>
  chiamaComando(percorso, "accetta_problema", argomenti);
export const riapriProblema = (percorso: string, argomenti: ArgomentiProgetto<"riapri_problema">) =>
  chiamaComando(percorso, "riapri_problema", argomenti);
export const ricalcolaProblemi = (percorso: string, argomenti: ArgomentiProgetto<"ricalcola_problemi">) =>
  chiamaComando(percorso, "ricalcola_problemi", argomenti);
