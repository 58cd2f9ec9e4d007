#pragma once
// The hub folder and the sync status.
#include "app/comandi/tabella_comandi.hpp"

namespace orvanta::comandi {

Json sync_configura_hub(ContestoComando& ctx);
Json sync_stato(ContestoComando& ctx);

}  // namespace orvanta::comandi
