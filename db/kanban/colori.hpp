#pragma once
// The colour keys that columns and cards may carry; the page draws each
// with a colour of its own.
#include <optional>
#include <string>

namespace orvanta {

/// Accepts no colour and, byte for byte, rosso, arancione, giallo, verde,
/// teal, blu, viola and grigio; refuses any other text, the empty one
/// included, with "colore non valido: {}".
void valida_colore(const std::optional<std::string>& colore);

}  // namespace orvanta
