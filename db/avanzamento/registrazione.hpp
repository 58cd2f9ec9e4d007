#pragma once
// Progress proposals for leaf tasks. A proposal changes no progress by
// itself: it waits in the day's manual snapshot until it is approved into
// that snapshot or rejected.
#include <cstdint>
#include <optional>
#include <string>

#include "db/core/connessione.hpp"

namespace orvanta {

/// What a person proposes for one task, as typed.
struct NuovaVoceAvanzamento {
    std::string uid;
    double pct = 0;  // percent complete, 0 to 100
    std::optional<std::string> inizio;
    std::optional<std::string> fine;
    std::optional<double> ac;
    std::optional<double> ore;
    std::optional<std::string> nota;
};

/// Checks the values (hours, percent, AC, start, finish, in that order)
/// before anything is written, then in one transaction finds the leaf task,
/// finds or creates the manual snapshot of today's UTC date (seeded from the
/// latest snapshot), links today's daily report when there is one and
/// stores the proposal as "inviato", noted in the change journal. Its id.
int64_t registra_avanzamento(Connessione& conn, int64_t progetto_id, const NuovaVoceAvanzamento& voce);

/// The manual snapshot of the day `oggi` (YYYY-MM-DD), created when the day
/// has none yet. A new one starts as a copy of the rows of the latest
/// snapshot up to that day (`snapshot_del_giorno`), so that approving one
/// task leaves every other task's progress as it was.
int64_t snapshot_manuale(Connessione& conn, int64_t progetto_id, const std::string& oggi);

}  // namespace orvanta
