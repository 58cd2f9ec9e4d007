#pragma once
// Summary tasks: a task with children takes its dates and duration from
// them. The roll-up recomputes every summary deepest first and then moves
// the successors of the summaries whose dates changed.
#include <cstdint>
#include <optional>
#include <string>

#include "db/core/connessione.hpp"

namespace orvanta {

void ricalcola_riepiloghi(Connessione& conn, int64_t progetto_id);

/// Sets or clears (null or blank UID) the parent of a task, refusing a
/// parent that is the task itself or one of its descendants, then rolls up.
void task_imposta_padre(Connessione& conn, int64_t progetto_id, int64_t id,
                        const std::optional<std::string>& padre_uid);

}  // namespace orvanta
