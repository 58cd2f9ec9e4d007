#pragma once
// What an approved proposal does to status snapshots. The latest snapshot
// always shows the latest approved value of each task: an approval lands in
// the snapshots from the day its proposal was recorded on, up to the day of
// a later approved proposal for that task, and from that day on a
// re-synchronisation never replaces what the team approved. Snapshots of
// days before the proposal keep what they held.
#include <cstdint>
#include <optional>
#include <string>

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

/// Undoes what approving proposal `voce_id` wrote, once it no longer stands
/// (the decision of another copy kept over it): its task's rows in the
/// snapshots dated on or after the proposal's start again from the row of
/// the latest snapshot dated before (none when that holds none), and every
/// entry of the task still applied is written again, the re-sync entries
/// first and then the approvals by date, as if this one had never been
/// approved. Runs inside the caller's transaction.
void ritira_voce_approvata(Connessione& conn, int64_t voce_id);

/// The snapshots follow the decision proposal `voce_id` now holds, after it
/// held `stato_prima` (none for a row new here): an entry that became
/// "applicato" is written as its kind is, a proposal that stopped being so
/// is withdrawn. Whatever order a decision and its reversal reach a copy in,
/// its snapshots end as the decision that stands gives them.
void segui_decisione(Connessione& conn, int64_t voce_id, const std::optional<std::string>& stato_prima);

}  // namespace orvanta
