// The commands this area runs, one function each: its components call
// these and only render and dispatch.
import { comandoProgetto } from "../../servizi/trasporto/comandi";

export const dailyReportAgganciaAvanzamenti = comandoProgetto("daily_report_aggancia_avanzamenti");
export const dailyReportCreaCampo = comandoProgetto("daily_report_crea_campo");
export const dailyReportCreaGiorno = comandoProgetto("daily_report_crea_giorno");
export const dailyReportEliminaGiorno = comandoProgetto("daily_report_elimina_giorno");
export const dailyReportImpostaAttivoCampo = comandoProgetto("daily_report_imposta_attivo_campo");
export const dailyReportImpostaValoreCampo = comandoProgetto("daily_report_imposta_valore_campo");
export const dailyReportModificaNota = comandoProgetto("daily_report_modifica_nota");
