#pragma once
// Task dates as a baseline recorded them, for the views that draw or list
// them beside the current plan. A NULL date stays null.

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

#include "db/core/connessione.hpp"

namespace orvanta {

struct DateBaseline {
    std::optional<std::string> inizio;
    std::optional<std::string> fine;
};

using DateBaselinePerTask = std::unordered_map<int64_t, DateBaseline>;

/// The task dates of one baseline; none when there is no baseline.
DateBaselinePerTask date_baseline(Connessione& conn, std::optional<int64_t> baseline_id);

/// Each task's dates in the newest startup baseline that holds it (locked,
/// unlocked and archived alike): a newer baseline's row replaces an older
/// one, NULL dates included.
DateBaselinePerTask date_baseline_avvio(Connessione& conn, int64_t progetto_id);

}  // namespace orvanta
