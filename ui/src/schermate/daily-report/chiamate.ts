// The commands this area runs, one function each: its components call
// these and only render and dispatch.
import { chiamaComando, type ArgomentiProgetto } from "../../servizi/trasporto/comandi";

export const dailyReportAgganciaAvanzamenti = (percorso: string, argomenti: ArgomentiProgetto<"daily_report_aggancia_avanzamenti">) =>
  chiamaComando(percorso, "daily_report_aggancia_avanzamenti", argomenti);
export const dailyReportCreaCampo = (percorso: string, argomenti: ArgomentiProgetto<"daily_report_crea_campo">) =>
  chiamaComando(percorso, "daily_report_crea_campo", argomenti);
export const dailyReportCreaGiorno = (percorso: string, argomenti: ArgomentiProgetto<"daily_report_crea_giorno">) =>
  chiamaComando(percorso, "daily_report_crea_giorno", argomenti);
export const dailyReportEliminaGiorno = (percorso: string, argomenti: ArgomentiProgetto<"daily_report_elimina_giorno">) =>
  chiamaComando(percorso, "daily_report_elimina_giorno", argomenti);
export const dailyReportImpostaAttivoCampo = (percorso: string, argomenti: ArgomentiProgetto<"daily_report_imposta_attivo_campo">) =>
  chiamaComando(percorso, "daily_report_imposta_attivo_campo", argomenti);
export const dailyReportImpostaValoreCampo = (percorso: string, argomenti: ArgomentiProgetto<"daily_report_imposta_valore_campo">) =>
  chiamaComando(percorso, "daily_report_imposta_valore_campo", argomenti);
export const dailyReportModificaNota = (percorso: string, argomenti: ArgomentiProgetto<"daily_report_modifica_nota">) =>
  chiamaComando(percorso, "daily_report_modifica_nota", argomenti);
