// The commands this area runs, one function each: its components call
// these and only render and dispatch.
import { comandoProgetto } from "../servizi/trasporto/comandi";

export const dashboard = comandoProgetto("dashboard");
export const snapshotElenco = comandoProgetto("snapshot_elenco");
export const wbsElenco = comandoProgetto("wbs_elenco");
