#pragma once
// Writing a plan record into a new, empty project database: the project and
// its parameters, the standard calendar, the WBS, tasks, links, resources,
// assignments, the first status snapshot and baseline, the source record
// and the import log, all in one transaction. Nothing is journalled: the
// project is born with these rows.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "db/core/connessione.hpp"
#include "formati/piani/piano_importato.hpp"

namespace orvanta {

/// Overhead and contingency of the first baseline, percentages of 100.
struct OpzioniBac {
    double overhead_pct = 0;
    bool applica_overhead = false;
    double contingency_pct = 0;
    bool applica_contingency = false;
};

struct OpzioniCommit {
    OpzioniBac bac;
    std::string tipo_baseline = "startup";  // "startup", "stima" or "altra"
    bool blocca_baseline = false;
    std::optional<std::string> data_di_stato;  // YYYY-MM-DD; none: today (UTC)
};

struct EsitoScritturaPiano {
    std::vector<std::string> avvisi;  // the plan's own, then the writer's, as they arose
    int64_t progetto_id = 0;
};

/// Writes `piano` as the project `nome` read from the file `nome_file`.
/// The plan's task UIDs must be unique. Any failure rolls everything back.
EsitoScritturaPiano scrivi_piano_importato(Connessione& conn, const PianoImportato& piano, const std::string& nome,
                                           const std::string& nome_file, const OpzioniCommit& opzioni);

}  // namespace orvanta
