/*
 * Passes the WBS commands to the database layer within the context's project.
 */
#include "app/gestori/piano/wbs.hpp"

#include "db/piano/wbs.hpp"

namespace orvanta::comandi {

Json wbs_elenco(ContestoComando& ctx) { return orvanta::wbs_elenco(ctx.conn(), ctx.progetto_id); }

Json crea_wbs(ContestoComando& ctx) {
    orvanta::crea_wbs(ctx.conn(), ctx.progetto_id, ctx.arg.testo("codice"), ctx.arg.testo("nome"));
    return nullptr;
}

Json modifica_wbs(ContestoComando& ctx) {
    // An entry is addressed by its code, not by an id. All three texts are required, so a rename
    // that keeps the code must still send nuovoCodice.
    orvanta::modifica_wbs(ctx.conn(), ctx.progetto_id, ctx.arg.testo("codice"), ctx.arg.testo("nuovoCodice"),
                          ctx.arg.testo("nome"));
    return nullptr;
}

Json elimina_wbs(ContestoComando& ctx) {
    orvanta::elimina_wbs(ctx.conn(), ctx.progetto_id, ctx.arg.testo("codice"));
    return nullptr;
}

}  // namespace orvanta::comandi
