#pragma once
// Links a pull left out because their predecessor had been deleted on this
// copy. The hub and the other copies still hold them; if this copy later
// takes the predecessor back, they are made again here too.
#include <cstdint>
#include <vector>

#include "db/core/connessione.hpp"
#include "sync/applica.hpp"

namespace orvanta {

/// Keeps for later, inside the pull's transaction, the links left out
/// whose predecessor this copy deleted and has not yet sent: the keys are
/// read against this copy's pending deletions. A predecessor text received
/// for a task replaces whatever was kept for it.
void annota_legami_sospesi(Connessione& conn, const std::vector<RigaPackage>& righe,
                           const std::vector<LegameLasciato>& lasciati);

/// Makes again every kept link whose predecessor is back, where it closes
/// no loop, and forgets it; forgets those whose successor is gone or whose
/// links this copy changed since (its own text goes to the hub).
void ricollega_legami_sospesi(Connessione& conn, int64_t progetto_id);

/// Forgets the links whose successor's text, or whose predecessor's
/// deletion, is among the commits up to `ultimo_seq` going to the hub:
/// after them the hub holds those links no more.
void dimentica_legami_inviati(Connessione& conn, int64_t ultimo_seq);

}  // namespace orvanta
