#pragma once
// A row this copy keeps against a deletion from elsewhere: the hub and the
// other copies deleted with it, or detached, every row that refers to it.
// The row and those rows are committed again whole, so everyone gets them
// back as this copy holds them.
#include <cstdint>
#include <string>

#include "db/core/connessione.hpp"

namespace orvanta {

/// Inside the pull's transaction, after the incoming rows are written.
void ricommetti_righe_collegate(Connessione& conn, const std::string& entita, int64_t rowid);

}  // namespace orvanta
