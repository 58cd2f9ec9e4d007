#pragma once
// Hand edits of one task's schedule. A date edit keeps the typed dates and
// moves the successors; a duration edit reschedules the task itself from
// its predecessors too. Both refuse tasks with children and end with the
// scheduling walk (successors moved, summaries rolled up), all in one
// transaction on one reading of the plan.
#include <cstdint>
#include <optional>
#include <string>

#include "db/core/connessione.hpp"

namespace orvanta {

/// A null or blank date clears it; the duration follows only when both are given.
void task_imposta_pianificazione(Connessione& conn, int64_t progetto_id, int64_t id,
                                 const std::optional<std::string>& inizio, const std::optional<std::string>& fine);

/// A null duration clears it; otherwise the finish follows from the start.
void task_imposta_durata(Connessione& conn, int64_t progetto_id, int64_t id, std::optional<double> durata);

}  // namespace orvanta
