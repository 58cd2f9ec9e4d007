#pragma once
// A new project database made from a plan file. The database is built and
// filled under a temporary name beside the destination and appears there
// only complete, so a failure, a crash or a kill at any moment leaves the
// destination either empty or holding the whole project.
#include <string>
#include <vector>

#include "db/core/progetti.hpp"
#include "db/import/scrivi_piano.hpp"

namespace orvanta {

struct EsitoImportPiano {
    TestataProgetto progetto;
    std::vector<std::string> avvisi;
};

/// Reads the plan at `origine` and makes the project `nome` of it at
/// `destinazione`, which must not exist. `opzioni.data_di_stato` may be any
/// date form the date reader knows.
EsitoImportPiano importa_piano_in_progetto(const std::string& origine, const std::string& destinazione,
                                           const std::string& nome, OpzioniCommit opzioni);

}  // namespace orvanta
