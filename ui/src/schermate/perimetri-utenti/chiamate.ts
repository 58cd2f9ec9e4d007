// The commands this area runs, one function each: its components call
// these and only render and dispatch.
import { chiamaComando, type ArgomentiProgetto } from "../../servizi/trasporto/comandi";

export const creaPerimetro = (percorso: string, argomenti: ArgomentiProgetto<"crea_perimetro">) =>
  chiamaComando(percorso, "crea_perimetro", argomenti);
export const creaUtente = (percorso: string, argomenti: ArgomentiProgetto<"crea_utente">) =>
  chiamaComando(percorso, "crea_utente", argomenti);
export const reimpostaPassword = (percorso: string, argomenti: ArgomentiProgetto<"reimposta_password">) =>
  chiamaComando(percorso, "reimposta_password", argomenti);
