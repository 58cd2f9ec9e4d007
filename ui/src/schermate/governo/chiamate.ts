// The commands this area runs, one function each: its components call
// these and only render and dispatch.
import { chiamaComando, type ArgomentiProgetto } from "../../servizi/trasporto/comandi";

export const aggiornaParametri = (percorso: string, argomenti: ArgomentiProgetto<"aggiorna_parametri">) =>
  chiamaComando(percorso, "aggiorna_parametri", argomenti);
export const approvaConsumoRiserva = (percorso: string, argomenti: ArgomentiProgetto<"approva_consumo_riserva">) =>
  chiamaComando(percorso, "approva_consumo_riserva", argomenti);
export const archiviaBaseline = (percorso: string, argomenti: ArgomentiProgetto<"archivia_baseline">) =>
  chiamaComando(percorso, "archivia_baseline", argomenti);
export const bloccaBaselineBudget = (percorso: string, argomenti: ArgomentiProgetto<"blocca_baseline_budget">) =>
  chiamaComando(percorso, "blocca_baseline_budget", argomenti);
export const creaChangeRequest = (percorso: string, argomenti: ArgomentiProgetto<"crea_change_request">) =>
  chiamaComando(percorso, "crea_change_request", argomenti);
export const creaRischio = (percorso: string, argomenti: ArgomentiProgetto<"crea_rischio">) =>
  chiamaComando(percorso, "crea_rischio", argomenti);
export const impostaBaselineScope = (percorso: string, argomenti: ArgomentiProgetto<"imposta_baseline_scope">) =>
  chiamaComando(percorso, "imposta_baseline_scope", argomenti);
export const registraConsumo = (percorso: string, argomenti: ArgomentiProgetto<"registra_consumo">) =>
  chiamaComando(percorso, "registra_consumo", argomenti);
/** Approves or rejects a change request: the two decisions take the same arguments. */
export const decidiChangeRequest = (
  percorso: string,
  comando: "approva_change_request" | "rifiuta_change_request",
  argomenti: ArgomentiProgetto<"approva_change_request">,
) => chiamaComando(percorso, comando, argomenti);
