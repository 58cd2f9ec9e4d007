#pragma once
// The status date a plan import or re-synchronisation dates its snapshot
// with: a typed date in any form the date reader knows, stored as
// YYYY-MM-DD so that snapshots sort by it.
#include <optional>
#include <string>

namespace orvanta {

/// The date in `testo` as YYYY-MM-DD, today's UTC date when there is none;
/// "data di stato non valida: {}" when the text is not a date.
std::string data_di_stato(const std::optional<std::string>& testo);

}  // namespace orvanta
