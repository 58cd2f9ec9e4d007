/*
 * Hands the hub's path and folder to configura_hub, and reads the sync status through the
 * context's connection.
 */
#include "app/gestori/sync/hub.hpp"

#include "sync/hub.hpp"
#include "sync/stato.hpp"

namespace orvanta::comandi {

Json sync_configura_hub(ContestoComando& ctx) {
    configura_hub(ctx.arg.testo("percorso"), ctx.arg.testo("cartella"));
    return nullptr;
}

Json sync_stato(ContestoComando& ctx) { return stato_sync(ctx.conn()); }

}  // namespace orvanta::comandi
