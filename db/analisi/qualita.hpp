#pragma once
// The data-quality register: the issues a producer (the page's engine) finds
// for one source and one status snapshot, kept across recomputations so that
// an issue found again keeps its row, its state and its acceptance.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "db/core/connessione.hpp"
#include "db/core/json.hpp"

namespace orvanta {

/// One issue as a producer hands it over.
struct NuovoProblema {
    std::string code;
    std::string severity;
    std::string category;
    std::optional<std::string> task_uid;
    std::optional<std::string> wbs_codice;
    std::optional<int64_t> scope_id;
    std::string message;
    std::optional<std::string> suggestion;
};

struct EsitoRicalcolo {
    int64_t nuove = 0;
    int64_t riaperte = 0;
    int64_t risolte = 0;
};

/// Every stored issue of the project as `Problema`, newest first.
Json elenco_problemi(Connessione& conn, int64_t progetto_id);

/// `ConteggioProblemi` {critici, avvisi, info} of the open issues.
Json conteggio_problemi(Connessione& conn, int64_t progetto_id);

/// Reconciles the complete list of `fonte` for one snapshot (or none) with the
/// stored issues, in one transaction: found again → texts updated, resolved
/// and found again → reopened, new → inserted, no longer found → resolved.
EsitoRicalcolo riconcilia_problemi(Connessione& conn, int64_t progetto_id, std::optional<int64_t> snapshot_id,
                                   const std::string& fonte, const std::vector<NuovoProblema>& problemi);

/// An open issue becomes accepted with the reason; supervisor or plan coordinator.
void accetta_problema(Connessione& conn, int64_t progetto_id, std::optional<int64_t> attore_id, int64_t id,
                      const std::string& motivo);

/// An accepted or resolved issue becomes open again, its acceptance forgotten.
void riapri_problema(Connessione& conn, int64_t progetto_id, int64_t id);

}  // namespace orvanta
