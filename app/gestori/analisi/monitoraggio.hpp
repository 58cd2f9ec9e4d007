#pragma once
// Earned-value analysis: the dashboard summary and the monitoring dataset,
// both read-only.
#include "app/comandi/tabella_comandi.hpp"

namespace orvanta::comandi {

Json dashboard(ContestoComando& ctx);
Json dati_monitoraggio(ContestoComando& ctx);

}  // namespace orvanta::comandi
