#pragma once
// Daily reports: the site journal of a project, one row per calendar day.
// A progress proposal belongs to the daily report of the UTC date on which
// it is recorded, when that day already has one.
#include <cstdint>
#include <optional>
#include <string_view>

#include "db/core/connessione.hpp"

namespace orvanta {

/// The id of the project's daily report for `data` (YYYY-MM-DD); none when
/// that day has no report. Never creates one.
std::optional<int64_t> trova_daily_report(Connessione& conn, int64_t progetto_id, std::string_view data);

}  // namespace orvanta
