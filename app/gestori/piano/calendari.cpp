/*
 * Connects the calendar commands to the database functions: each handler takes the connection and
 * the project id from the context and reads its other arguments by key.
 */
#include "app/gestori/piano/calendari.hpp"

#include "db/piano/schemi_calendario.hpp"

namespace orvanta::comandi {

Json calendari_elenco(ContestoComando& ctx) { return orvanta::calendari_elenco(ctx.conn(), ctx.progetto_id); }

Json crea_calendario(ContestoComando& ctx) {
    return orvanta::crea_calendario(ctx.conn(), ctx.progetto_id, ctx.arg.testo("nome"), ctx.arg.intero("maschera"),
                                    ctx.arg.lista_testi("festivi"));
}

Json imposta_calendario_predefinito(ContestoComando& ctx) {
    // The orvanta:: prefix is needed because this handler's own name hides the database function
    // here.
    orvanta::imposta_calendario_predefinito(ctx.conn(), ctx.progetto_id, ctx.arg.intero("calendarioId"));
    return nullptr;
}

Json ricalcola_durate(ContestoComando& ctx) { return orvanta::ricalcola_durate(ctx.conn(), ctx.progetto_id); }

}  // namespace orvanta::comandi
