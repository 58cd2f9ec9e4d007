#pragma once
// Earned-value analysis: the dashboard summary and the monitoring dataset,
// both read-only; the dataset is written straight to JSON text.
#include "app/comandi/tabella_comandi.hpp"

namespace orvanta::comandi {

Json dashboard(ContestoComando& ctx);
JsonScritto dati_monitoraggio(ContestoComando& ctx);

}  // namespace orvanta::comandi
