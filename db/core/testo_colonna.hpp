#pragma once
// Texts read from TEXT columns strictly: a number or a blob where a text is
// stored, or bytes that are not UTF-8, mean a damaged file, and a read that
// meets one fails instead of passing it on.
#include <optional>
#include <string>

#include "db/core/connessione.hpp"

namespace orvanta {

/// Null, or the column's text; another stored type or invalid UTF-8 is an
/// error naming the column.
std::optional<std::string> leggi_testo_opz(const Istruzione& st, int col);

/// The same for a column that must hold a text: null is an error too.
std::string leggi_testo(const Istruzione& st, int col);

}  // namespace orvanta
