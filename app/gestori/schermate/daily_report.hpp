/*
 * Declares the handlers for report days, then those for the extra fields.
 */
#pragma once
// Daily reports and their ad-hoc fields.
#include "app/comandi/tabella_comandi.hpp"

namespace orvanta::comandi {

Json daily_report_elenco_giorni(ContestoComando& ctx);
Json daily_report_crea_giorno(ContestoComando& ctx);
Json daily_report_modifica_nota(ContestoComando& ctx);
Json daily_report_elimina_giorno(ContestoComando& ctx);
Json daily_report_dati_giorno(ContestoComando& ctx);
Json daily_report_dati_periodo(ContestoComando& ctx);
Json daily_report_aggancia_avanzamenti(ContestoComando& ctx);

// Fields belong to the project, not to a day: only the setter for a value also takes the id of a
// day.
Json daily_report_elenco_campi(ContestoComando& ctx);
Json daily_report_crea_campo(ContestoComando& ctx);
Json daily_report_imposta_attivo_campo(ContestoComando& ctx);
Json daily_report_imposta_valore_campo(ContestoComando& ctx);

}  // namespace orvanta::comandi
