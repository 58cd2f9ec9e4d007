/*
 * Creates, approves and rejects change requests, compares two baselines, and lists or sets a
 * baseline's WBS scope. Creation and approval return what the database layer answers, while
 * rejection and scope setting answer null.
 */
#include "app/gestori/governance/change_request.hpp"

#include "db/governance/change_request.hpp"
#include "db/governance/confronto_baseline.hpp"
#include "db/governance/scope_baseline.hpp"

namespace orvanta::comandi {

Json crea_change_request(ContestoComando& ctx) {
    // The three deltas are optional, so this handler passes on a request that has only a requester
    // and a reason.
    return orvanta::crea_change_request(ctx.conn(), ctx.progetto_id, ctx.arg.testo("richiedente"),
                                        ctx.arg.testo("motivo"), ctx.arg.numero_opz("deltaCosto"),
                                        ctx.arg.numero_opz("deltaDurata"), ctx.arg.testo_opz("deltaScope"));
}

Json approva_change_request(ContestoComando& ctx) {
    return orvanta::approva_change_request(ctx.conn(), ctx.progetto_id, ctx.arg.intero_opz("attoreId"),
                                           ctx.arg.intero("id"));
}

Json rifiuta_change_request(ContestoComando& ctx) {
    orvanta::rifiuta_change_request(ctx.conn(), ctx.progetto_id, ctx.arg.intero_opz("attoreId"), ctx.arg.intero("id"));
    return nullptr;
}

JsonScritto confronta_baseline(ContestoComando& ctx) {
    // baselineA goes first and baselineB second; both are integers, so a swap would compile
    // unnoticed.
    return {orvanta::confronta_baseline(ctx.conn(), ctx.progetto_id, ctx.arg.intero("baselineA"),
                                        ctx.arg.intero("baselineB"))};
}

JsonScritto baseline_scope_elenco(ContestoComando& ctx) {
    return {orvanta::baseline_scope_elenco(ctx.conn(), ctx.progetto_id, ctx.arg.intero("baselineId"))};
}

Json imposta_baseline_scope(ContestoComando& ctx) {
    // Sets one WBS item per call, with incluso choosing in or out; several items need several
    // calls.
    orvanta::imposta_baseline_scope(ctx.conn(), ctx.progetto_id, ctx.arg.intero_opz("attoreId"),
                                    ctx.arg.intero("baselineId"), ctx.arg.intero("wbsId"), ctx.arg.booleano("incluso"),
                                    ctx.arg.testo_opz("nota"));
    return nullptr;
}

}  // namespace orvanta::comandi
