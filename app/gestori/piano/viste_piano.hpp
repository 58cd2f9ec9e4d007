#pragma once
// The whole plan in one call: the task grid and the Gantt data, written
// straight to JSON text.
#include "app/comandi/tabella_comandi.hpp"

namespace orvanta::comandi {

JsonScritto task_evm_elenco(ContestoComando& ctx);
JsonScritto gantt_elenco(ContestoComando& ctx);

}  // namespace orvanta::comandi
