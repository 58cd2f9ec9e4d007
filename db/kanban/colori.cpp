/*
 * Checks an optional colour key against a fixed list.
 */
#include "db/kanban/colori.hpp"

#include <algorithm>
#include <array>
#include <string_view>

#include "db/core/errore.hpp"
#include "db/core/testo.hpp"

namespace orvanta {
namespace {

// The size must match the list: a larger one would add empty entries, and the empty text would
// then pass as a colour.
constexpr std::array<std::string_view, 8> kColori = {"rosso", "arancione", "giallo", "verde",
                                                     "teal",  "blu",       "viola",  "grigio"};

}  // namespace

void valida_colore(const std::optional<std::string>& colore) {
    if (!colore) return;
    if (std::find(kColori.begin(), kColori.end(), *colore) == kColori.end())
        throw ErroreComando("colore non valido: " + cita(*colore));
}

}  // namespace orvanta
