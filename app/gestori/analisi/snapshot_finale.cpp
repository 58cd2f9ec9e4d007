/*
 * Passes the optional actor id, the snapshot id and an optional override reason to the database
 * layer, then answers null.
 */
#include "app/gestori/analisi/snapshot_finale.hpp"

#include "db/analisi/snapshot_finale.hpp"

namespace orvanta::comandi {

Json marca_snapshot_finale(ContestoComando& ctx) {
    orvanta::marca_snapshot_finale(ctx.conn(), ctx.progetto_id, ctx.arg.intero_opz("attoreId"),
                                   ctx.arg.intero("snapshotId"), ctx.arg.testo_opz("motivoOverride"));
    return nullptr;
}

}  // namespace orvanta::comandi
