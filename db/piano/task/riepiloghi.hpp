#pragma once
// Summary tasks: a task with children takes its dates and duration from
// them. The roll-up is the scheduling walk without an edited task: every
// summary recomputed from its children, and the successors of those whose
// dates changed moved along.
#include <cstdint>
#include <optional>
#include <string>

#include "db/core/connessione.hpp"

namespace orvanta {

void ricalcola_riepiloghi(Connessione& conn, int64_t progetto_id);

/// Sets or clears (null or blank UID) the parent of a task, refusing a
/// parent that is the task itself or one of its descendants, one that would
/// join a task and its ancestor by a link, and one that would close a loop
/// of links; then rolls up. A parent left without children becomes a plain
/// task again, keeping its dates.
void task_imposta_padre(Connessione& conn, int64_t progetto_id, int64_t id,
                        const std::optional<std::string>& padre_uid);

}  // namespace orvanta
