#pragma once
// Two copies that each created a task get the same next key, and two that
// each added a column to a board the same next place on it. In a pull the
// key or the place goes to the row that reached the hub first: this copy's
// own row, not yet pushed, moves to a free one, and the move is committed
// so the hub and the other copies learn it with the row.
#include <string>
#include <vector>

#include "db/core/connessione.hpp"
#include "sync/package.hpp"

namespace orvanta {

/// Inside the pull's transaction, before the incoming rows are written.
/// Answers one note per task moved.
std::vector<std::string> libera_chiavi_contese(Connessione& conn, const std::vector<RigaPackage>& entranti);

/// As above, for the places of the columns on their boards. Answers one
/// note per column moved.
std::vector<std::string> libera_posizioni_contese(Connessione& conn, const std::vector<RigaPackage>& entranti);

}  // namespace orvanta
