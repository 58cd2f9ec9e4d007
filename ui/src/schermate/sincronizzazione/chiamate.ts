// The commands this area runs, one function each: its components call
// these and only render and dispatch.
import { chiamaComando, type ArgomentiProgetto } from "../../servizi/trasporto/comandi";

export const syncAnteprimaPull = (percorso: string) => chiamaComando(percorso, "sync_anteprima_pull");
export const syncApplicaPull = (percorso: string, argomenti: ArgomentiProgetto<"sync_applica_pull">) =>
  chiamaComando(percorso, "sync_applica_pull", argomenti);
export const syncConfiguraHub = (percorso: string, argomenti: ArgomentiProgetto<"sync_configura_hub">) =>
  chiamaComando(percorso, "sync_configura_hub", argomenti);
export const syncPush = (percorso: string) => chiamaComando(percorso, "sync_push");
