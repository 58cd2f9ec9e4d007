#pragma once
// The task commands: creation, the list, the field setters, renumbering,
// predecessors, parents, planning edits and deletion.
#include "app/comandi/tabella_comandi.hpp"

namespace orvanta::comandi {

Json crea_task(ContestoComando& ctx);
JsonScritto elenca_task(ContestoComando& ctx);
Json task_imposta_nome(ContestoComando& ctx);
Json task_imposta_wbs(ContestoComando& ctx);
Json task_imposta_metodo_ev(ContestoComando& ctx);
Json task_imposta_critico(ContestoComando& ctx);
Json task_imposta_milestone(ContestoComando& ctx);
Json task_rinumera(ContestoComando& ctx);
Json task_imposta_predecessori(ContestoComando& ctx);
Json task_imposta_padre(ContestoComando& ctx);
Json task_imposta_pianificazione(ContestoComando& ctx);
Json task_imposta_durata(ContestoComando& ctx);
Json task_elimina(ContestoComando& ctx);

}  // namespace orvanta::comandi
