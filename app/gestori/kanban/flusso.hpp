#pragma once
// Flow periods of the project's kanban flow.
#include "app/comandi/tabella_comandi.hpp"

namespace orvanta::comandi {

Json flusso_elenco(ContestoComando& ctx);
Json crea_periodo_flusso(ContestoComando& ctx);
Json elimina_periodo_flusso(ContestoComando& ctx);

}  // namespace orvanta::comandi
