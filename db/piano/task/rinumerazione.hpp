#pragma once
// Putting the tasks in a new order by giving them the UIDs 1, 2, 3… in that
// order. The key a task had before its first renumbering stays in
// `uid_import`, so a newer plan file still recognises it.
#include <cstdint>
#include <vector>

#include "db/core/connessione.hpp"

namespace orvanta {

/// `ordine` must hold every task of the project exactly once; answers how
/// many tasks got a new UID.
int64_t task_rinumera(Connessione& conn, int64_t progetto_id, const std::vector<int64_t>& ordine);

}  // namespace orvanta
