#pragma once
// The weekdays a plan task spans, over which its cost is spread when the
// file carries no time-phased values.
#include <string>
#include <string_view>
#include <vector>

namespace orvanta {

/// Every Monday-to-Friday date from `inizio` to `fine` inclusive, as
/// YYYY-MM-DD in date order; empty when either text is not a date or the
/// finish comes before the start. Calendars and holidays are not consulted.
std::vector<std::string> giorni_feriali_tra(std::string_view inizio, std::string_view fine);

}  // namespace orvanta
