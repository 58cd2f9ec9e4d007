#pragma once
// The values the page's earned-value engine computed for a workbook export:
// each becomes the stored result of one formula cell. Every map holds only
// numbers (the command's argument reader refuses anything else); a missing
// map, element or key leaves its cells without a stored result.
#include <cstddef>
#include <optional>

#include "db/core/json.hpp"

namespace orvanta {

struct CacheExport {
    Json righe = Json::array();       // one map per estimate activity, in dataset order
    Json sintesi = Json::object();    // estimate totals
    Json checkpoint = Json::array();  // one map per checkpoint, before any status-date filter
    Json buffer = Json::object();     // contingency totals of the risks
};

/// The number under `chiave` of a map, when there is one.
inline std::optional<double> valore_cache(const Json& mappa, const char* chiave) {
    const auto it = mappa.find(chiave);
    if (it == mappa.end() || !it->is_number()) return std::nullopt;
    return it->get<double>();
}

/// Element `i` of a list of maps, or an empty map past its end.
inline const Json& mappa_cache(const Json& lista, std::size_t i) {
    static const Json vuota = Json::object();
    return i < lista.size() ? lista[i] : vuota;
}

/// The stored result of a formula over rows that may be none: over no row
/// every sum is 0, which a spreadsheet program would show too, so a file read
/// back finds a number where the engine had nothing to send.
inline std::optional<double> cache_su_righe(std::optional<double> cache, bool nessuna_riga) {
    if (!cache && nessuna_riga) return 0.0;
    return cache;
}

/// The budgeted contingency of the estimate totals, when the page sent it.
inline std::optional<double> leggi_cache_contingency(const CacheExport& cache) {
    return valore_cache(cache.sintesi, "contingency");
}

}  // namespace orvanta
