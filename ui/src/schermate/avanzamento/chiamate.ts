// The commands this area runs, one function each: its components call
// these and only render and dispatch.
import { comandoProgetto } from "../../servizi/trasporto/comandi";

export const allegatiElenco = comandoProgetto("allegati_elenco");
export const allegatoAggiungi = comandoProgetto("allegato_aggiungi");
export const allegatoRimuovi = comandoProgetto("allegato_rimuovi");
export const allegatoSalva = comandoProgetto("allegato_salva");
export const approvaVoce = comandoProgetto("approva_voce");
export const registraAvanzamento = comandoProgetto("registra_avanzamento");
export const respingiVoce = comandoProgetto("respingi_voce");
export const storicoAvanzamento = comandoProgetto("storico_avanzamento");
