#pragma once
// The JSON text of a call, as every transport hands it to the frame.
#include <string_view>

#include "db/core/json.hpp"

namespace orvanta {

/// Nesting deeper than this is refused while parsing, before anything that
/// walks the value (the reader, the writer, a copy) could recurse into it.
inline constexpr int kAnnidamentoMassimo = 256;

/// The value in `testo`. Throws ErroreComando saying what is wrong: bytes
/// that are not UTF-8, text that is not JSON (with the byte where it breaks),
/// a number out of range, nesting deeper than kAnnidamentoMassimo, a key
/// given twice in one object.
Json leggi_corpo(std::string_view testo);

}  // namespace orvanta
