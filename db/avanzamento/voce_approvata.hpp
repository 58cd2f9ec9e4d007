#pragma once
// What an approved proposal does to status snapshots. The latest snapshot
// always shows the latest approved value of each task: an approval lands in
// the snapshots from the day its proposal was recorded on, up to the day of
// a later approved proposal for that task, and from that day on a
// re-synchronisation never replaces what the team approved. Snapshots of
// days before the proposal keep what they held.
#include <cstdint>

#include "db/core/connessione.hpp"

namespace orvanta {

/// Writes the values of proposal `voce_id` (whatever its state) into its
/// task's row of every snapshot of the project dated on or after the
/// proposal's own, value by value: the percent (a NULL too) up to the date
/// of the next approved proposal for that task, each date and the AC, when
/// the proposal gives it, up to the date of the next approved proposal
/// giving that value; an approval never clears one. A missing row is
/// inserted with the proposal's values. The file's values a re-sync laid
/// there give way. An entry a re-sync made is no proposal: it is written by
/// `scrivi_voce_da_file`. Runs inside the caller's transaction; writes
/// nothing when there is no such proposal.
void scrivi_voce_approvata(Connessione& conn, int64_t voce_id);

}  // namespace orvanta
