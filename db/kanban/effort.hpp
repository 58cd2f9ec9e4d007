#pragma once
// The effort of a board's cards per task: all of it, and the part that sits
// in columns flagged as done.
#include <cstdint>

#include "db/core/connessione.hpp"
#include "db/core/json.hpp"

namespace orvanta {

/// `EffortTask` {taskUid, taskNome, puntiTotali, puntiCompletati} of every
/// task with a card on the board, in task-list order. The task's current
/// board plays no part; an unknown board has none.
Json kanban_riepilogo_effort(Connessione& conn, int64_t progetto_id, int64_t lavagna_id);

}  // namespace orvanta
