#pragma once
// Replacing all predecessors of a task from its predecessor text: cycles and
// links between a summary and a task inside it refused, the edit recorded in
// the local commit log, then the scheduling walk, all in one transaction.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "db/core/connessione.hpp"
#include "db/piano/task/programmazione.hpp"
#include "db/piano/task/testo_predecessori.hpp"

namespace orvanta {

/// An empty or blank text removes every predecessor.
void task_imposta_predecessori(Connessione& conn, int64_t progetto_id, int64_t id, std::string_view testo);

/// Records in the local commit log that the links of task `id` went from
/// the text `prima` to `dopo`: the dependency table is not synchronised,
/// its edits travel as these commits.
void registra_commit_predecessori(Connessione& conn, int64_t id, const std::string& prima, const std::string& dopo);
/// The links' text such a commit's image holds; none when it holds none.
std::optional<std::string> predecessori_dell_immagine(const std::optional<std::string>& immagine);

/// The keys of a received predecessor text left out.
struct LegamiLasciati {
    std::vector<VocePredecessore> mancanti;  // naming no task here, or the task itself
    std::vector<std::string> in_ciclo;  // closing a loop of links with those already here
};

/// A predecessor edit made on another copy of the project: the links of the
/// text whose keys name a task here and close no loop replace the task's
/// links, in the database and in `piano`, with no commit and no walk (the
/// caller settles the plan once).
LegamiLasciati imposta_predecessori_ricevuti(Connessione& conn, Programmazione& piano, int64_t progetto_id,
                                             int64_t id, std::string_view testo);

}  // namespace orvanta
