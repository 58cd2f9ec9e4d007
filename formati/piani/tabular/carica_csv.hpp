#pragma once
#include <string>
#include <string_view>

#include "formati/piani/tabular/griglia.hpp"

namespace orvanta {

/// The grid of a CSV file's bytes: a leading UTF-8 byte-order mark dropped,
/// bytes that are not UTF-8 read as Windows-1252, the delimiter (";" or ",")
/// chosen from the first line, fields in double quotes with doubled quotes
/// inside, records ending at CR, LF or CRLF, no trimming. A quote opened and
/// never closed answers "CSV non valido: {}".
Griglia carica_csv(std::string dati);

/// The text of bytes in the Windows code page: 80 is €, 92 is ’, E0 is à.
std::string decodifica_windows_1252(std::string_view dati);

}  // namespace orvanta
