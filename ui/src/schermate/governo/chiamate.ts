// The commands this area runs, one function each: its components call
// these and only render and dispatch.
import { chiamaComando, comandoProgetto, type ArgomentiProgetto } from "../../servizi/trasporto/comandi";

export const aggiornaParametri = comandoProgetto("aggiorna_parametri");
export const approvaConsumoRiserva = comandoProgetto("approva_consumo_riserva");
export const archiviaBaseline = comandoProgetto("archivia_baseline");
export const bloccaBaselineBudget = comandoProgetto("blocca_baseline_budget");
export const creaChangeRequest = comandoProgetto("crea_change_request");
export const creaRischio = comandoProgetto("crea_rischio");
export const impostaBaselineScope = comandoProgetto("imposta_baseline_scope");
export const registraConsumo = comandoProgetto("registra_consumo");
/** Approves or rejects a change request: the two decisions take the same arguments. */
export const decidiChangeRequest = (
  percorso: string,
  comando: "approva_change_request" | "rifiuta_change_request",
  argomenti: ArgomentiProgetto<"approva_change_request">,
) => chiamaComando(percorso, comando, argomenti);
