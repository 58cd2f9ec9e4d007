#pragma once
// Status snapshots, as the context bar offers them.
#include "app/comandi/tabella_comandi.hpp"

namespace orvanta::comandi {

Json snapshot_elenco(ContestoComando& ctx);

}  // namespace orvanta::comandi
