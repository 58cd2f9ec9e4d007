/*
 * Saves a version and lists the local log, with an optional limit; neither passes a project id.
 */
#include "app/gestori/sync/versioni.hpp"

#include "db/versioni/commit_log.hpp"

namespace orvanta::comandi {

Json salva_versione(ContestoComando& ctx) { return in_json(crea_versione(ctx.conn())); }

Json cronologia_locale(ContestoComando& ctx) {
    return orvanta::cronologia_locale(ctx.conn(), ctx.arg.intero_opz("limite"));
}

}  // namespace orvanta::comandi
