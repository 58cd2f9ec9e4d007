#pragma once
// WBS budgets and the cost-governance figures: the budget each node received,
// the reserves with what was allocated and used, the baselines and the
// change requests, answered together for the cost and baseline screens.
#include <cstdint>
#include <optional>
#include <string>

#include "db/core/connessione.hpp"
#include "db/core/json.hpp"

namespace orvanta {

/// Sets (or, with no value, clears) the budget of the project's WBS node `codice`.
void imposta_budget_wbs(Connessione& conn, int64_t progetto_id, const std::string& codice,
                        std::optional<double> budget);

/// The `DatiGovernance` record of the project. Reads only.
Json dati_governance(Connessione& conn, int64_t progetto_id);

}  // namespace orvanta
