#pragma once
// Which baseline counts as the newest: the project's BAC, the cost a
// task's planned value is read from, the start of a change request. Every
// copy of a project must pick the same one, whatever order the baselines
// reached it in, so the local id, which follows that order, never decides:
// the moment each was made does, then its global identity.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "db/core/connessione.hpp"

namespace orvanta {

/// The key of an SQL ORDER BY on the baseline table under `alias` (none for
/// the bare table) that puts the newest first.
std::string ordine_baseline_recenti(std::string_view alias = {});

/// The project's BAC: that of its newest baseline still in use, locked or
/// not; none without one, or when it has none.
std::optional<double> bac_del_progetto(Connessione& conn, int64_t progetto_id);

}  // namespace orvanta
