#pragma once
// Two baselines side by side, WBS node by WBS node: the baseline cost of each
// node's own tasks, their earliest start and latest finish, and the
// differences in money, percent and calendar days.
#include <cstdint>
#include <string>

#include "db/core/connessione.hpp"

namespace orvanta {

/// One `RigaConfrontoBaseline` per WBS node of the project, by code in byte
/// order, as JSON text. Reads only.
std::string confronta_baseline(Connessione& conn, int64_t progetto_id, int64_t baseline_a, int64_t baseline_b);

}  // namespace orvanta
