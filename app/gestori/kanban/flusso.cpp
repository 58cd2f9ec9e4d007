/*
 * Lists, creates and deletes the flow periods of the context's project.
 */
#include "app/gestori/kanban/flusso.hpp"

#include "db/kanban/flusso.hpp"

namespace orvanta::comandi {

Json flusso_elenco(ContestoComando& ctx) { return orvanta::flusso_elenco(ctx.conn(), ctx.progetto_id); }

Json crea_periodo_flusso(ContestoComando& ctx) {
    // Filled by position: start, end, then throughput, cycle time and observed WIP. The last three
    // are optional numbers, so a wrong order among them would still compile.
    return orvanta::crea_periodo_flusso(
        ctx.conn(), ctx.progetto_id,
        {ctx.arg.testo("inizioPeriodo"), ctx.arg.testo("finePeriodo"), ctx.arg.numero_opz("throughput"),
         ctx.arg.numero_opz("cycleTimeGiorni"), ctx.arg.numero_opz("wipOsservato")});
}

Json elimina_periodo_flusso(ContestoComando& ctx) {
    orvanta::elimina_periodo_flusso(ctx.conn(), ctx.progetto_id, ctx.arg.intero("id"));
    return nullptr;
}

}  // namespace orvanta::comandi
