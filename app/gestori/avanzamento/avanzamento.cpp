/*
 * Records progress, lists it, and approves or rejects entries, passing the context's project id
 * each time. The two decisions name an entry by voceId and answer null; only a rejection carries a
 * note.
 */
#include "app/gestori/avanzamento/avanzamento.hpp"

#include "db/avanzamento/approvazioni.hpp"
#include "db/avanzamento/elenco.hpp"
#include "db/avanzamento/registrazione.hpp"

namespace orvanta::comandi {

Json registra_avanzamento(ContestoComando& ctx) {
    const auto& a = ctx.arg;
    // The braces fill the record by position: ac and ore are both optional numbers, so swapping
    // them would compile and mix up the two values.
    return orvanta::registra_avanzamento(
        ctx.conn(), ctx.progetto_id,
        {a.testo("uid"), a.numero("pct"), a.testo_opz("inizio"), a.testo_opz("fine"), a.numero_opz("ac"),
         a.numero_opz("ore"), a.testo_opz("nota")});
}

JsonScritto avanzamento_elenco(ContestoComando& ctx) {
    return {orvanta::avanzamento_elenco(ctx.conn(), ctx.progetto_id)};
}

Json approvazioni_elenco(ContestoComando& ctx) { return orvanta::approvazioni_elenco(ctx.conn(), ctx.progetto_id); }

Json approva_voce(ContestoComando& ctx) {
    orvanta::approva_voce(ctx.conn(), ctx.progetto_id, ctx.arg.intero("voceId"));
    return nullptr;
}

Json respingi_voce(ContestoComando& ctx) {
    orvanta::respingi_voce(ctx.conn(), ctx.progetto_id, ctx.arg.intero("voceId"), ctx.arg.testo("nota"));
    return nullptr;
}

}  // namespace orvanta::comandi
