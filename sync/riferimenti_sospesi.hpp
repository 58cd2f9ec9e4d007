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

/// Forgets the references of the rows whose commits up to `ultimo_seq`
/// go to the hub (they leave as they are here, the reference cleared), and
/// those naming a row not here (its deletion goes to the hub, which clears
/// them): after them the hub holds those references no more.
void dimentica_riferimenti_inviati(Connessione& conn, int64_t ultimo_seq);

/// Points every kept reference whose row is back at it again, where the
/// reference is still null, and forgets those and the ones whose own row
/// is gone. Answers the rows written, as (table, id).
std::vector<std::pair<std::string, int64_t>> ricollega_riferimenti_sospesi(Connessione& conn);

}  // namespace orvanta
