#pragma once
// Pushing the pending commits to the hub.
#include "app/comandi/tabella_comandi.hpp"

namespace orvanta::comandi {

Json sync_push(ContestoComando& ctx);

}  // namespace orvanta::comandi
