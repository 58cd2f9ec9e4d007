/*
 * Serves two registers with one set of helpers. Each public handler passes its context and a
 * register constant to a helper, which reads the arguments and calls the registro_ function for
 * that register. A change in a helper therefore reaches both registers, and the register's
 * con_categoria flag alone decides which argument names are read.
 */
#include "app/gestori/registri/registri.hpp"

#include "db/registri/registro.hpp"
#include "db/registri/stati_registro.hpp"

namespace orvanta::comandi {
namespace {

// The punch list sends its classification as `gravita` with a `categoria`;
// the open points send `priorita` alone.
DatiVoce dati_voce(const ContestoComando& ctx, const Registro& r) {
    // The values are matched by position, so their order must stay as it is. With con_categoria
    // true, categoria is read and the required text comes from gravita; with it false, categoria
    // is nullopt even if the caller sent one, and the text comes from priorita.
    return {ctx.arg.testo("descrizione"),
            ctx.arg.testo_opz("taskUid"),
            r.con_categoria ? ctx.arg.testo_opz("categoria") : std::nullopt,
            ctx.arg.testo(r.con_categoria ? "gravita" : "priorita"),
            ctx.arg.testo_opz("ownerUid"),
            ctx.arg.testo_opz("scadenza")};
}

Json elenco(ContestoComando& ctx, const Registro& r) { return registro_elenco(ctx.conn(), r, ctx.progetto_id); }

Json crea(ContestoComando& ctx, const Registro& r) {
    // Creation passes the optional attoreId along; modification does not read it.
    return registro_crea(ctx.conn(), r, ctx.progetto_id, ctx.arg.intero_opz("attoreId"), dati_voce(ctx, r));
}

Json modifica(ContestoComando& ctx, const Registro& r) {
    registro_modifica(ctx.conn(), r, ctx.progetto_id, ctx.arg.intero("id"), dati_voce(ctx, r));
    return nullptr;
}

// A step of the item's life that needs nothing but its id.
Json passo(ContestoComando& ctx, const Registro& r,
           void (*passaggio)(Connessione&, const Registro&, int64_t, int64_t)) {
    // Starting, closing, reopening and deleting all come through here, since their functions share
    // this signature.
    passaggio(ctx.conn(), r, ctx.progetto_id, ctx.arg.intero("id"));
    return nullptr;
}

Json verifica(ContestoComando& ctx, const Registro& r) {
    // Verification also takes the optional attoreId, which the function pointer in passo has no
    // place for, hence a helper of its own.
    registro_verifica(ctx.conn(), r, ctx.progetto_id, ctx.arg.intero_opz("attoreId"), ctx.arg.intero("id"));
    return nullptr;
}

}  // namespace

Json punch_list_elenco(ContestoComando& ctx) { return elenco(ctx, kPunchList); }
Json punch_list_crea(ContestoComando& ctx) { return crea(ctx, kPunchList); }
Json punch_list_modifica(ContestoComando& ctx) { return modifica(ctx, kPunchList); }
Json punch_list_avvia(ContestoComando& ctx) { return passo(ctx, kPunchList, registro_avvia); }
Json punch_list_chiudi(ContestoComando& ctx) { return passo(ctx, kPunchList, registro_chiudi); }
Json punch_list_verifica(ContestoComando& ctx) { return verifica(ctx, kPunchList); }
Json punch_list_riapri(ContestoComando& ctx) { return passo(ctx, kPunchList, registro_riapri); }
Json punch_list_elimina(ContestoComando& ctx) { return passo(ctx, kPunchList, registro_elimina); }

Json open_point_elenco(ContestoComando& ctx) { return elenco(ctx, kOpenPoint); }
Json open_point_crea(ContestoComando& ctx) { return crea(ctx, kOpenPoint); }
Json open_point_modifica(ContestoComando& ctx) { return modifica(ctx, kOpenPoint); }
Json open_point_avvia(ContestoComando& ctx) { return passo(ctx, kOpenPoint, registro_avvia); }
Json open_point_chiudi(ContestoComando& ctx) { return passo(ctx, kOpenPoint, registro_chiudi); }
Json open_point_verifica(ContestoComando& ctx) { return verifica(ctx, kOpenPoint); }
Json open_point_riapri(ContestoComando& ctx) { return passo(ctx, kOpenPoint, registro_riapri); }
Json open_point_elimina(ContestoComando& ctx) { return passo(ctx, kOpenPoint, registro_elimina); }

}  // namespace orvanta::comandi
