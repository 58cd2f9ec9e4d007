#pragma once
// The fields of a task the plan computes on every copy: a plain task's
// finish from its start and duration, a summary's dates, duration and flag
// from its children. What a copy holds in them follows from the rest of
// the plan, so they are never a side to choose in a conflict, and a pull
// that ends with a task's fields from both sides settles its finish from
// the start and duration it ends with.
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "db/core/json.hpp"
#include "db/piano/calendario.hpp"
#include "sync/json_rigoroso.hpp"

namespace orvanta {

/// Whether the plan computes `campo` of a row of `entita` that stands as `riga`.
bool campo_calcolato(std::string_view entita, std::string_view campo, const Json& riga);

/// The fields of `riga`, a row of `entita`, that the plan computes.
std::set<std::string> campi_calcolati(std::string_view entita, const JsonLibero& riga);

/// The finish of the task row `ora`, which a pull made of the
/// incoming row `entrata` with some fields of `locale` (the row as this
/// copy held it) put back: the finish of the side its start and duration
/// both came from, or the one they give on the calendar when they came from
/// different sides. None when the finish stands as it is.
std::optional<Json> fine_dopo_la_fusione(const Json& ora, const Json& entrata, const Json& locale,
                                         const CalendarioLavorativo& cal);

}  // namespace orvanta
