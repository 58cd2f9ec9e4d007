#pragma once
// A day holds one daily report. Two copies that each wrote a report for the
// same date meet in a pull: the report that reached the hub first keeps the
// date, and this copy's own one is merged into it. Its field values move
// there where the hub's report has none; where both have one, texts are
// joined and a number or a yes/no keeps this copy's value, the hub's one
// added to the note. Its note is joined to the hub's, its progress
// entries point there, and the local report goes. Every change is
// committed, so that the hub and the other copies end with the same single
// report.
#include <set>
#include <string>
#include <vector>

#include "db/core/connessione.hpp"
#include "sync/package.hpp"

namespace orvanta {

/// Inside the pull's transaction, before the incoming rows are written.
/// The incoming report's last image, and its values', take the merged
/// values; an incoming report of the day that the list ends deleted is
/// taken out of the list with its values, so that it never meets the local
/// one on the way. Answers one note per report merged.
std::vector<std::string> unisci_rapporti_contesi(Connessione& conn, std::vector<RigaPackage>& entranti);

/// As above, after it, for a report both copies already hold: two copies
/// that each filled the same field of it made a value row each. The hub's
/// row stays, holding the two values merged by the same rule (its last
/// image takes the merged value), and this copy's row goes. The hub's
/// number or yes/no is added to the note the pull leaves the report with:
/// this copy's for the reports of `note_proprie` (global identities: their
/// note changed here and was not given up), else the one the incoming rows
/// bring, else the one here. Answers one note per value merged.
std::vector<std::string> unisci_valori_contesi(Connessione& conn, std::vector<RigaPackage>& entranti,
                                               const std::set<std::string>& note_proprie);

}  // namespace orvanta
