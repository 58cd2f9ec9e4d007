#pragma once
// Replacing all predecessors of a task from its predecessor text: cycles and
// links between a summary and a task inside it refused, the edit recorded in
// the local commit log, then the scheduling walk, all in one transaction.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "db/core/connessione.hpp"

namespace orvanta {

/// An empty or blank text removes every predecessor.
void task_imposta_predecessori(Connessione& conn, int64_t progetto_id, int64_t id, std::string_view testo);

/// A predecessor edit made on another copy of the project: the links of the
/// text whose keys name a task here replace the task's links, with no
/// commit and no walk (the caller settles the plan once). Answers the keys
/// left out, that name no task here or the task itself.
std::vector<std::string> imposta_predecessori_ricevuti(Connessione& conn, int64_t progetto_id, int64_t id,
                                                        std::string_view testo);

}  // namespace orvanta
