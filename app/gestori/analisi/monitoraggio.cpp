#include "app/gestori/analisi/monitoraggio.hpp"

#include "db/analisi/monitoraggio.hpp"

namespace orvanta::comandi {

Json dashboard(ContestoComando& ctx) { return riepilogo_dashboard(ctx.conn(), ctx.progetto_id); }

Json dati_monitoraggio(ContestoComando& ctx) {
    return Json::parse(orvanta::dati_monitoraggio(ctx.conn(), ctx.progetto_id));
}

}  // namespace orvanta::comandi
