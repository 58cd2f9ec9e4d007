#pragma once
// Which WBS nodes belong to a baseline, with a note per node. A node without
// a row counts as included: rows exist only where someone set something.
#include <cstdint>
#include <optional>
#include <string>

#include "db/core/connessione.hpp"

namespace orvanta {

/// One `VoceScopeBaseline` per WBS node of the project, by code in byte
/// order, as JSON text.
std::string baseline_scope_elenco(Connessione& conn, int64_t progetto_id, int64_t baseline_id);

/// Sets the inclusion and the note (none clears it) of one node in a
/// baseline's scope; plan coordinator only. Locked and archived baselines
/// included: no trigger guards their scope.
void imposta_baseline_scope(Connessione& conn, int64_t progetto_id, std::optional<int64_t> attore_id,
                            int64_t baseline_id, int64_t wbs_id, bool incluso, const std::optional<std::string>& nota);

}  // namespace orvanta
