#pragma once
// Project governance: baselines, WBS budgets and the cost-governance
// figures, and user scopes.
#include "app/comandi/tabella_comandi.hpp"

namespace orvanta::comandi {

Json baseline_elenco(ContestoComando& ctx);
Json blocca_baseline_budget(ContestoComando& ctx);
Json archivia_baseline(ContestoComando& ctx);

Json imposta_budget_wbs(ContestoComando& ctx);
Json governance(ContestoComando& ctx);

Json perimetri_elenco(ContestoComando& ctx);
Json crea_perimetro(ContestoComando& ctx);

}  // namespace orvanta::comandi
