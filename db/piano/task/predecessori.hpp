#pragma once
// Replacing all predecessors of a task from its predecessor text: cycles and
// links between a summary and a task inside it refused, the edit recorded in
// the local commit log, then the scheduling walk, all in one transaction.
#include <cstdint>
#include <string_view>

#include "db/core/connessione.hpp"

namespace orvanta {

/// An empty or blank text removes every predecessor.
void task_imposta_predecessori(Connessione& conn, int64_t progetto_id, int64_t id, std::string_view testo);

}  // namespace orvanta
