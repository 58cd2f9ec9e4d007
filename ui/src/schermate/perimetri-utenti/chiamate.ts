// The commands this area runs, one function each: its components call
// these and only render and dispatch.
import { comandoProgetto } from "../../servizi/trasporto/comandi";

export const creaPerimetro = comandoProgetto("crea_perimetro");
export const creaUtente = comandoProgetto("crea_utente");
export const reimpostaPassword = comandoProgetto("reimposta_password");
