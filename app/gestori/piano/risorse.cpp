/*
 * Forwards the resource and assignment commands to the database layer, with the connection and
 * project id taken from the context and the rest read by key. Lists and creations return what the
 * database function gives back; setters and the deletion answer null.
 */
#include "app/gestori/piano/risorse.hpp"

#include "db/piano/assegnazioni.hpp"
#include "db/piano/risorse.hpp"

namespace orvanta::comandi {

Json risorse_elenco(ContestoComando& ctx) { return orvanta::risorse_elenco(ctx.conn(), ctx.progetto_id); }

Json crea_risorsa(ContestoComando& ctx) {
    // Only nome is read as required; the type and both rates go through the optional readers.
    return orvanta::crea_risorsa(ctx.conn(), ctx.progetto_id, ctx.arg.testo("nome"), ctx.arg.testo_opz("tipo"),
                                 ctx.arg.numero_opz("tariffa"), ctx.arg.numero_opz("tariffaStraordinario"));
}

Json imposta_tariffa(ContestoComando& ctx) {
    // The rate is optional, and no default is put in its place here.
    orvanta::imposta_tariffa(ctx.conn(), ctx.progetto_id, ctx.arg.intero("id"), ctx.arg.numero_opz("tariffa"));
    return nullptr;
}

Json imposta_costo_reale(ContestoComando& ctx) {
    orvanta::imposta_costo_reale(ctx.conn(), ctx.progetto_id, ctx.arg.intero("id"), ctx.arg.numero_opz("costo"));
    return nullptr;
}

Json assegnazioni_elenco(ContestoComando& ctx) { return orvanta::assegnazioni_elenco(ctx.conn(), ctx.progetto_id); }

Json crea_assegnazione(ContestoComando& ctx) {
    // The task is named by its text uid, the resource by its integer id.
    return orvanta::crea_assegnazione(ctx.conn(), ctx.progetto_id, ctx.arg.testo("taskUid"),
                                      ctx.arg.intero("risorsaId"), ctx.arg.numero("unita"));
}

Json imposta_unita_assegnazione(ContestoComando& ctx) {
    orvanta::imposta_unita_assegnazione(ctx.conn(), ctx.progetto_id, ctx.arg.intero("id"), ctx.arg.numero("unita"));
    return nullptr;
}

Json elimina_assegnazione(ContestoComando& ctx) {
    orvanta::elimina_assegnazione(ctx.conn(), ctx.progetto_id, ctx.arg.intero("id"));
    return nullptr;
}

}  // namespace orvanta::comandi
