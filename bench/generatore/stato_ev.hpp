#pragma once
// The earned-value state of a generated plan, for measuring the analysis,
// progress and governance screens on large projects: project dates and
// reserve parameters, WBS budgets, an estimate baseline and a locked startup
// baseline with per-task dates and costs, status snapshots with a row per
// leaf, the analysis workbook's inputs (an estimate row per leaf, weekly
// checkpoints), risks, reserve usages, two workstreams with a gate, and
// progress proposals waiting for approval.
#include <cstdint>
#include <vector>

#include "db/core/connessione.hpp"

namespace orvanta::bench {

struct OpzioniStatoEv {
    int snapshot = 20;   // at least 1
    int proposte = 1000;  // waiting proposals; at most one per leaf
    uint64_t seme = 1;
};

/// Writes the state over the scheduled plan of `progetto`, whose leaves are
/// `foglie`, inside the caller's transaction.
void scrivi_stato_ev(Connessione& conn, int64_t progetto, const std::vector<int64_t>& foglie,
                     const OpzioniStatoEv& opzioni);

}  // namespace orvanta::bench
