// The commands this area runs, one function each: its components call
// these and only render and dispatch.
import { comandoProgetto } from "../../servizi/trasporto/comandi";

export const accettaProblema = comandoProgetto("accetta_problema");
export const riapriProblema = comandoProgetto("riapri_problema");
export const ricalcolaProblemi = comandoProgetto("ricalcola_problemi");
