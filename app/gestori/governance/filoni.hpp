#pragma once
// Workstreams, the tasks assigned to them, and the gates between them.
#include "app/comandi/tabella_comandi.hpp"

namespace orvanta::comandi {

Json elenco_filoni(ContestoComando& ctx);
Json crea_filone(ContestoComando& ctx);
Json assegna_task_a_filone(ContestoComando& ctx);
Json elenco_gate(ContestoComando& ctx);
Json crea_gate(ContestoComando& ctx);

}  // namespace orvanta::comandi
