#pragma once
// JSON as the page sees it: objects keep the order in which keys are
// written, so every answer lists its keys in the order its record declares.
#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace orvanta {
using Json = nlohmann::ordered_json;

/// The compact JSON text of `valore`, UTF-8 as it stands. A stored text
/// that is not valid UTF-8 has its bad bytes written as U+FFFD: one damaged
/// row never stops an answer or a journal line from being written.
inline std::string testo_json(const Json& valore) {
    return valore.dump(-1, ' ', false, Json::error_handler_t::replace);
}

/// An optional column value as the page receives it: the value, or null.
template <typename T>
Json valore_o_null(const std::optional<T>& valore) {
    return valore ? Json(*valore) : Json(nullptr);
}
}  // namespace orvanta
