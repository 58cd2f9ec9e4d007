#pragma once
// The whole plan in one call: the task grid and the Gantt data.
#include "app/comandi/tabella_comandi.hpp"

namespace orvanta::comandi {

Json task_evm_elenco(ContestoComando& ctx);
Json gantt_elenco(ContestoComando& ctx);

}  // namespace orvanta::comandi
