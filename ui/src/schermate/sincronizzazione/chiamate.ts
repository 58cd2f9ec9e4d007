// The commands this area runs, one function each: its components call
// these and only render and dispatch.
import { comandoProgetto } from "../../servizi/trasporto/comandi";

export const syncAnteprimaPull = comandoProgetto("sync_anteprima_pull");
export const syncApplicaPull = comandoProgetto("sync_applica_pull");
export const syncConfiguraHub = comandoProgetto("sync_configura_hub");
export const syncPush = comandoProgetto("sync_push");
