// The commands this area runs, one function each: its components call
// these and only render and dispatch.
import { chiamaComando, type ArgomentiProgetto } from "../../servizi/trasporto/comandi";

export const allegatiElenco = (percorso: string, argomenti: ArgomentiProgetto<"allegati_elenco">) =>
  chiamaComando(percorso, "allegati_elenco", argomenti);
export const allegatoAggiungi = (percorso: string, argomenti: ArgomentiProgetto<"allegato_aggiungi">) =>
  chiamaComando(percorso, "allegato_aggiungi", argomenti);
export const allegatoRimuovi = (percorso: string, argomenti: ArgomentiProgetto<"allegato_rimuovi">) =>
  chiamaComando(percorso, "allegato_rimuovi", argomenti);
export const allegatoSalva = (percorso: string, argomenti: ArgomentiProgetto<"allegato_salva">) =>
  chiamaComando(percorso, "allegato_salva", argomenti);
export const approvaVoce = (percorso: string, argomenti: ArgomentiProgetto<"approva_voce">) =>
  chiamaComando(percorso, "approva_voce", argomenti);
export const registraAvanzamento = (percorso: string, argomenti: ArgomentiProgetto<"registra_avanzamento">) =>
  chiamaComando(percorso, "registra_avanzamento", argomenti);
export const respingiVoce = (percorso: string, argomenti: ArgomentiProgetto<"respingi_voce">) =>
  chiamaComando(percorso, "respingi_voce", argomenti);
export const storicoAvanzamento = (percorso: string, argomenti: ArgomentiProgetto<"storico_avanzamento">) =>
  chiamaComando(percorso, "storico_avanzamento", argomenti);
