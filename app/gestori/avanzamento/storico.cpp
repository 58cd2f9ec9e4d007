/*
 * Reads progress history and returns each result directly as JsonScritto. One query is narrowed by
 * task uid, one covers the project, and one takes the bounds da and a as text.
 */
#include "app/gestori/avanzamento/storico.hpp"

#include "db/avanzamento/storico.hpp"

namespace orvanta::comandi {

JsonScritto storico_avanzamento(ContestoComando& ctx) {
    return {orvanta::storico_avanzamento(ctx.conn(), ctx.progetto_id, ctx.arg.testo("uid"))};
}

JsonScritto storico_avanzamento_progetto(ContestoComando& ctx) {
    return {orvanta::storico_avanzamento_progetto(ctx.conn(), ctx.progetto_id)};
}

JsonScritto storico_avanzamento_senza_giorno(ContestoComando& ctx) {
    return {orvanta::storico_avanzamento_senza_giorno(ctx.conn(), ctx.progetto_id, ctx.arg.testo("da"),
                                                      ctx.arg.testo("a"))};
}

}  // namespace orvanta::comandi
