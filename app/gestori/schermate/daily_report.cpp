/*
 * Carries the daily report commands to the database layer, for the report days and for the extra
 * fields that can be filled in on them. Every call is bound to the context's project. Queries,
 * creations and the linking of progress return a result, while edits and the deletion answer null.
 */
#include "app/gestori/schermate/daily_report.hpp"

#include "db/rapporti/campi_daily_report.hpp"
#include "db/rapporti/daily_report.hpp"

namespace orvanta::comandi {

Json daily_report_elenco_giorni(ContestoComando& ctx) {
    return orvanta::daily_report_elenco_giorni(ctx.conn(), ctx.progetto_id);
}

Json daily_report_crea_giorno(ContestoComando& ctx) {
    // The date is required; the acting user and the note are optional.
    return orvanta::daily_report_crea_giorno(ctx.conn(), ctx.progetto_id, ctx.arg.intero_opz("attoreId"),
                                             ctx.arg.testo("data"), ctx.arg.testo_opz("nota"));
}

Json daily_report_modifica_nota(ContestoComando& ctx) {
    // The note is optional here too, so the command can be sent without a text.
    orvanta::daily_report_modifica_nota(ctx.conn(), ctx.progetto_id, ctx.arg.intero("id"), ctx.arg.testo_opz("nota"));
    return nullptr;
}

Json daily_report_elimina_giorno(ContestoComando& ctx) {
    orvanta::daily_report_elimina_giorno(ctx.conn(), ctx.progetto_id, ctx.arg.intero("id"));
    return nullptr;
}

Json daily_report_dati_giorno(ContestoComando& ctx) {
    return orvanta::daily_report_dati_giorno(ctx.conn(), ctx.progetto_id, ctx.arg.intero("id"));
}

Json daily_report_dati_periodo(ContestoComando& ctx) {
    // Both bounds are required and are passed on as received, da first; nothing here compares
    // them.
    return orvanta::daily_report_dati_periodo(ctx.conn(), ctx.progetto_id, ctx.arg.testo("da"), ctx.arg.testo("a"));
}

Json daily_report_aggancia_avanzamenti(ContestoComando& ctx) {
    // Works on a single existing day, given by its id, and returns the database function's result.
    return orvanta::daily_report_aggancia_avanzamenti(ctx.conn(), ctx.progetto_id, ctx.arg.intero("id"));
}

Json daily_report_elenco_campi(ContestoComando& ctx) {
    return orvanta::daily_report_elenco_campi(ctx.conn(), ctx.progetto_id);
}

Json daily_report_crea_campo(ContestoComando& ctx) {
    return orvanta::daily_report_crea_campo(ctx.conn(), ctx.progetto_id, ctx.arg.testo("nome"), ctx.arg.testo("tipo"));
}

Json daily_report_imposta_attivo_campo(ContestoComando& ctx) {
    orvanta::daily_report_imposta_attivo_campo(ctx.conn(), ctx.progetto_id, ctx.arg.intero("id"),
                                               ctx.arg.booleano("attivo"));
    return nullptr;
}

Json daily_report_imposta_valore_campo(ContestoComando& ctx) {
    // A value is addressed by the pair of day and field, both required, while the value itself is
    // optional.
    orvanta::daily_report_imposta_valore_campo(ctx.conn(), ctx.progetto_id, ctx.arg.intero("giornoId"),
                                               ctx.arg.intero("campoId"), ctx.arg.testo_opz("valore"));
    return nullptr;
}

}  // namespace orvanta::comandi
