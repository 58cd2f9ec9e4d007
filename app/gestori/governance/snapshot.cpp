/*
 * Lists the status snapshots of the context's project from the database layer.
 */
#include "app/gestori/governance/snapshot.hpp"

#include "db/piano/snapshot.hpp"

namespace orvanta::comandi {

Json snapshot_elenco(ContestoComando& ctx) { return orvanta::snapshot_elenco(ctx.conn(), ctx.progetto_id); }

}  // namespace orvanta::comandi
