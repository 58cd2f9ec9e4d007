// The commands this area runs, one function each: its components call
// these and only render and dispatch.
import { comandoProgetto } from "../../servizi/trasporto/comandi";

export const accedi = comandoProgetto("accedi");
export const cambiaPassword = comandoProgetto("cambia_password");
