// The commands this area runs, one function each: its components call
// these and only render and dispatch.
import { chiamaComando, type ArgomentiProgetto } from "../../servizi/trasporto/comandi";

export const documentoCrea = (percorso: string, argomenti: ArgomentiProgetto<"documento_crea">) =>
  chiamaComando(percorso, "documento_crea", argomenti);
export const documentoDettaglio = (percorso: string, argomenti: ArgomentiProgetto<"documento_dettaglio">) =>
  chiamaComando(percorso, "documento_dettaglio", argomenti);
export const documentoDuplica = (percorso: string, argomenti: ArgomentiProgetto<"documento_duplica">) =>
  chiamaComando(percorso, "documento_duplica", argomenti);
export const documentoElimina = (percorso: string, argomenti: ArgomentiProgetto<"documento_elimina">) =>
  chiamaComando(percorso, "documento_elimina", argomenti);
export const documentoSalva = (percorso: string, argomenti: ArgomentiProgetto<"documento_salva">) =>
  chiamaComando(percorso, "documento_salva", argomenti);
