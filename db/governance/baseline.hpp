#pragma once
// Baselines: frozen budget references. A locked baseline is guarded by
// triggers in the database itself; the only change they let through is
// archiving, and a new locked baseline comes from the WBS budgets or from an
// approved change request.
#include <cstdint>
#include <optional>
#include <string>

#include "db/core/connessione.hpp"
#include "db/core/json.hpp"

namespace orvanta {

/// Every baseline of the project, archived ones included, as `VoceBaseline`
/// records by id.
Json baseline_elenco(Connessione& conn, int64_t progetto_id);

/// Refuses an id that names no baseline of the project with "baseline non
/// trovata nel progetto".
void richiedi_baseline_del_progetto(Connessione& conn, int64_t progetto_id, int64_t id);

/// The sum of the project's WBS budgets, every node counted.
double totale_budget_wbs(Connessione& conn, int64_t progetto_id);

/// Locks a new budget-only baseline whose direct BAC is the sum of the WBS
/// budgets; plan coordinator only. Answers the new id.
int64_t blocca_baseline_budget(Connessione& conn, int64_t progetto_id, std::optional<int64_t> attore_id,
                               const std::string& nome, const std::string& tipo, double bac_indiretto,
                               double bac_contingency);

/// Archives a baseline of the project that is not archived yet; plan coordinator only.
void archivia_baseline(Connessione& conn, int64_t progetto_id, std::optional<int64_t> attore_id, int64_t id);

/// The newest locked baseline of the project (highest id, archived ones
/// included); none when no baseline is locked.
std::optional<int64_t> ultima_baseline_bloccata(Connessione& conn, int64_t progetto_id);

}  // namespace orvanta
