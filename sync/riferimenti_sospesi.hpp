#pragma once
// References a pull wrote as null because the row they name had been
// deleted on this copy. The hub and the other copies still hold them; if
// this copy later takes the row back, they point at it again here too.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "db/core/connessione.hpp"
#include "sync/applica.hpp"

namespace orvanta {

/// Keeps the references for later, inside the pull's transaction: those
/// the rows of `righe` wrote as null replace whatever was kept for those
/// rows, which now hold the hub's later values. A predecessor edit among
/// `righe` writes no reference and leaves what was kept.
void annota_riferimenti_sospesi(Connessione& conn, const std::vector<RigaPackage>& righe,
                                const std::vector<RiferimentoSospeso>& sospesi);

/// Keeps one reference for later: one of this copy's pending commits set
/// it, and a pull's deletion from elsewhere cleared it.
void tieni_riferimento_sospeso(Connessione& conn, const RiferimentoSospeso& s);

/// Forgets the references whose row is gone, and those naming a row whose
/// deletion from this copy goes to the hub with the commits up to
/// `ultimo_seq`: the hub clears them, and a copy that takes that row back
/// keeps them itself. A reference cleared by a deletion from elsewhere
/// stays kept, even once its row leaves without it, until the row it names
/// comes back.
void dimentica_riferimenti_inviati(Connessione& conn, int64_t ultimo_seq);

/// Points every kept reference whose row is back at it again, where the
/// reference is still null, and forgets those and the ones whose own row
/// is gone. Answers the rows written, as (table, id).
std::vector<std::pair<std::string, int64_t>> ricollega_riferimenti_sospesi(Connessione& conn);

}  // namespace orvanta
