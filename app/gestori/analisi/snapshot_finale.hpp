#pragma once
// Declaring a status snapshot final.
#include "app/comandi/tabella_comandi.hpp"

namespace orvanta::comandi {

Json marca_snapshot_finale(ContestoComando& ctx);

}  // namespace orvanta::comandi
