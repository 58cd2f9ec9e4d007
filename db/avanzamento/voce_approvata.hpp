#pragma once
// What an approved proposal does to status snapshots. The latest snapshot
// always shows the latest approved value of each task: an approval lands in
// the proposal's own snapshot and in every later one up to the first that
// holds an approved proposal of its own for that task, and a
// re-synchronisation never replaces what the team approved.
#include <cstdint>

#include "db/core/connessione.hpp"

namespace orvanta {

/// Writes the values of proposal `voce_id` (whatever its state) into its
/// task's row of its snapshot and of every later snapshot of the project
/// (by status date, then id) before the first later one holding another
/// approved proposal for that task. In each row the percent is replaced
/// (a NULL too), while the dates and the AC are replaced only when the
/// proposal gives them: an approval never clears one. A missing row is
/// inserted with the proposal's values. The file's values a re-sync laid
/// in between give way. An entry a re-sync made is no proposal: it is
/// written by `scrivi_voce_da_file`. Runs inside the caller's transaction;
/// writes nothing when there is no such proposal.
void scrivi_voce_approvata(Connessione& conn, int64_t voce_id);

}  // namespace orvanta
