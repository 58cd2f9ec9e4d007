#pragma once
// Reading result columns into the JSON values of list answers. Numbers and
// flags are read strictly: a text where a number belongs, or a NULL in a
// flag, is a damaged row and fails the whole list instead of showing as 0.
#include "db/connessione.hpp"
#include "db/json.hpp"

namespace orvanta {

/// TEXT as a string, NULL as null.
Json testo_o_nullo(const Istruzione& st, int col);

/// INTEGER as an integer, NULL as null.
Json intero_o_nullo(const Istruzione& st, int col);

/// REAL or INTEGER as a floating-point number, NULL as null.
Json numero_o_nullo(const Istruzione& st, int col);

/// A 0/1 flag: any integer other than 0 reads as true.
bool leggi_flag(const Istruzione& st, int col);

}  // namespace orvanta
