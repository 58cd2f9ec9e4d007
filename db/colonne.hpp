#pragma once
// Result columns as the JSON values of list answers, NULL as null.
#include "db/connessione.hpp"
#include "db/json.hpp"

namespace orvanta {

Json testo_o_nullo(const Istruzione& st, int col);

Json intero_o_nullo(const Istruzione& st, int col);

/// A number read strictly (`leggi_numero_opz`): a text where a number
/// belongs is a damaged row and fails the whole list instead of showing as 0.
Json numero_o_nullo(const Istruzione& st, int col);

}  // namespace orvanta
