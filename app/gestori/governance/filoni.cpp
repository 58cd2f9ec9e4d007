/*
 * Lists and creates workstreams and the gates between them, and assigns tasks to workstreams.
 * Tasks are named by text uid, workstreams by integer id.
 */
#include "app/gestori/governance/filoni.hpp"

#include "db/governance/filoni.hpp"

namespace orvanta::comandi {

Json elenco_filoni(ContestoComando& ctx) { return orvanta::elenco_filoni(ctx.conn(), ctx.progetto_id); }

Json crea_filone(ContestoComando& ctx) {
    return orvanta::crea_filone(ctx.conn(), ctx.progetto_id, ctx.arg.testo("nome"), ctx.arg.testo("tipo"),
                                ctx.arg.testo("metodoMisura"), ctx.arg.numero_opz("plannedUnitValue"),
                                ctx.arg.booleano("scopeVariabile"));
}

Json assegna_task_a_filone(ContestoComando& ctx) {
    // filoneId is optional: when it is absent the database layer is told so, and no default
    // workstream is substituted here.
    orvanta::assegna_task_a_filone(ctx.conn(), ctx.progetto_id, ctx.arg.testo("taskUid"),
                                   ctx.arg.intero_opz("filoneId"));
    return nullptr;
}

Json elenco_gate(ContestoComando& ctx) { return orvanta::elenco_gate(ctx.conn(), ctx.progetto_id); }

Json crea_gate(ContestoComando& ctx) {
    // The gate runs from daFiloneId to aFiloneId; the order of these two integers carries its
    // direction.
    return orvanta::crea_gate(ctx.conn(), ctx.progetto_id, ctx.arg.intero("daFiloneId"), ctx.arg.intero("aFiloneId"),
                              ctx.arg.testo_opz("descrizione"), ctx.arg.testo_opz("dataGate"),
                              ctx.arg.numero("bufferGiorni"));
}

}  // namespace orvanta::comandi
