// The commands this area runs, one function each: its components call
// these and only render and dispatch.
import { chiamaComando } from "../servizi/trasporto/comandi";

export const dashboard = (percorso: string) => chiamaComando(percorso, "dashboard");
export const snapshotElenco = (percorso: string) => chiamaComando(percorso, "snapshot_elenco");
export const wbsElenco = (percorso: string) => chiamaComando(percorso, "wbs_elenco");
