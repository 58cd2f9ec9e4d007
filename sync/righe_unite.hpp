#pragma once
// Some rows mean one thing by their key: a user by the login, a baseline's
// scope of a WBS node by the baseline and the node, an assignment by the
// task and the resource. Two copies that each made such a row meet in a
// pull: the row that reached the hub first is the one, and this copy's own
// row, not yet pushed, becomes it. It takes the hub's identity, keeping its
// local id, so that what names it here names the hub's row, and its own
// identity is committed as deleted. As on one database, where the second
// row would have been refused, the hub's values stand (they may have been
// edited since); this copy's fill the fields the hub's row leaves empty,
// and a user keeps the roles given on both copies. The merged values are
// committed, so that the hub and the other copies end with them.
#include <string>
#include <vector>

#include "db/core/connessione.hpp"
#include "sync/package.hpp"

namespace orvanta {

/// Inside the pull's transaction, before the incoming rows are written:
/// the incoming row's last image takes the merged values, so that the list
/// only writes them again. A row the user left out of the pull (`lasciate`)
/// is still the one row: this copy's takes its identity with all its own
/// values, which the hub then takes from it. Answers one note per row merged.
std::vector<std::string> unisci_righe_contese(Connessione& conn, std::vector<RigaPackage>& entranti,
                                              std::vector<RigaPackage>& lasciate);

/// Once the pull has put back what it keeps and takes back: two
/// assignments of one resource to one task that met all the same (rows
/// brought back with a task kept over a deletion) become one, the one of
/// the lower identity, so that every copy keeps the same; the other is
/// deleted and committed. Answers one note per assignment deleted.
std::vector<std::string> togli_assegnazioni_doppie(Connessione& conn);

}  // namespace orvanta
