/*
 * Forwards the dashboard and monitoring reads to the analysis layer, passing the context's open
 * connection and project id.
 */
#include "app/gestori/analisi/monitoraggio.hpp"

#include "db/analisi/monitoraggio.hpp"

namespace orvanta::comandi {

Json dashboard(ContestoComando& ctx) { return riepilogo_dashboard(ctx.conn(), ctx.progetto_id); }

JsonScritto dati_monitoraggio(ContestoComando& ctx) {
    return {orvanta::dati_monitoraggio(ctx.conn(), ctx.progetto_id, ctx.consegna)};
}

}  // namespace orvanta::comandi
