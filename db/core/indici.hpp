#pragma once
// Indexes that every open makes sure of, outside the numbered schema: they
// change no table, so a file that has them still opens in older builds and a
// file made by one gets them at its next open here.
#include "db/core/connessione.hpp"

namespace orvanta {

/// Creates the indexes the file lacks; a file opened read-only is left as
/// it is.
void assicura_indici(Connessione& conn);

}  // namespace orvanta
