#pragma once
// Two copies that each created a task get the same next key. In a pull the
// key goes to the task that reached the hub first: this copy's own task,
// not yet pushed, moves to a free key, and the move is committed so the
// hub and the other copies learn it with the task.
#include <string>
#include <vector>

#include "db/core/connessione.hpp"
#include "sync/package.hpp"

namespace orvanta {

/// Inside the pull's transaction, before the incoming rows are written.
/// Answers one note per task moved.
std::vector<std::string> libera_chiavi_contese(Connessione& conn, const std::vector<RigaPackage>& entranti);

}  // namespace orvanta
