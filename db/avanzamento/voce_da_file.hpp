#pragma once
// Progress a plan re-sync reads from its file, kept as entries of the
// snapshot it lands in: they travel to the other copies as recorded progress
// does and land there in the snapshot of their day, by the same rule as
// here. Approved progress always wins over the file's, whatever arrives
// first.
#include <cstdint>
#include <optional>
#include <string>

#include "db/core/connessione.hpp"

namespace orvanta {

/// What the file gives for one task; an absent value is none given.
struct ValoriDaFile {
    std::optional<double> pct;  // a fraction from 0 to 1
    std::optional<std::string> inizio;
    std::optional<std::string> fine;
};

/// Stores the values as an applied entry of snapshot `snapshot_id` for task
/// `task_id`, recorded at `registrata_il` (its day is the snapshot's date),
/// noted in the change journal, and writes them as `scrivi_voce_da_file`.
/// Its id.
int64_t registra_voce_da_file(Connessione& conn, int64_t snapshot_id, int64_t task_id,
                              const std::string& registrata_il, const ValoriDaFile& valori);

/// Writes the values of re-sync entry `voce_id` into its task's row of its
/// snapshot and of every later snapshot of the project (by status date, then
/// id) up to the first one that holds, or comes after, a newer re-sync entry
/// for the task (recorded later; of two recorded in the same second, the
/// greater identity); nothing when the task has approved progress. Only the
/// values the entry gives replace the row's; a missing row is inserted when
/// it gives any. Runs inside the caller's transaction.
void scrivi_voce_da_file(Connessione& conn, int64_t voce_id);

}  // namespace orvanta
