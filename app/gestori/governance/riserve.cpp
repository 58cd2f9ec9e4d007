/*
 * Reads reserve data, sets the reserve parameters, adds risks, and records and approves reserve
 * usage. Recording and approving are separate commands, and only approval passes an actor id.
 */
#include "app/gestori/governance/riserve.hpp"

#include "db/governance/riserve.hpp"

namespace orvanta::comandi {

Json riserve_dati(ContestoComando& ctx) { return orvanta::riserve_dati(ctx.conn(), ctx.progetto_id); }

Json aggiorna_parametri(ContestoComando& ctx) {
    // Both percentages are read as integers, while the time buffer is read with numero, as amounts
    // are.
    orvanta::aggiorna_parametri(ctx.conn(), ctx.progetto_id, ctx.arg.intero("contingencyPct"),
                                ctx.arg.intero("mgmtReservePct"), ctx.arg.numero("timeBufferDays"));
    return nullptr;
}

Json crea_rischio(ContestoComando& ctx) {
    // Probability, impact and contingency are each optional; only the description is read as
    // required.
    orvanta::crea_rischio(ctx.conn(), ctx.progetto_id, ctx.arg.testo("descrizione"),
                          ctx.arg.intero_opz("probabilitaPct"), ctx.arg.numero_opz("impatto"),
                          ctx.arg.numero_opz("contingenza"));
    return nullptr;
}

Json registra_consumo(ContestoComando& ctx) {
    orvanta::registra_consumo(ctx.conn(), ctx.progetto_id, ctx.arg.testo("tipo"), ctx.arg.numero("importo"),
                              ctx.arg.testo("data"), ctx.arg.testo_opz("nota"));
    return nullptr;
}

Json approva_consumo_riserva(ContestoComando& ctx) {
    orvanta::approva_consumo_riserva(ctx.conn(), ctx.progetto_id, ctx.arg.intero_opz("attoreId"), ctx.arg.intero("id"));
    return nullptr;
}

}  // namespace orvanta::comandi
