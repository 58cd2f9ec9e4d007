// The commands this area runs, one function each: its components call
// these and only render and dispatch.
import { comandoProgetto } from "../../servizi/trasporto/comandi";

export const documentoCrea = comandoProgetto("documento_crea");
export const documentoDettaglio = comandoProgetto("documento_dettaglio");
export const documentoDuplica = comandoProgetto("documento_duplica");
export const documentoElimina = comandoProgetto("documento_elimina");
export const documentoSalva = comandoProgetto("documento_salva");
