#pragma once
// Deleting a task. The schema's foreign keys remove or detach what hangs on
// it; a task that a locked baseline holds is refused first.
#include <cstdint>

#include "db/core/connessione.hpp"

namespace orvanta {

void task_elimina(Connessione& conn, int64_t progetto_id, int64_t id);

}  // namespace orvanta
