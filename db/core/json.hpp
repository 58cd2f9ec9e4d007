#pragma once
// JSON as the page sees it: objects keep the order in which keys are
// written, so every answer lists its keys in the order its record declares.
#include <nlohmann/json.hpp>

#include <optional>

namespace orvanta {
using Json = nlohmann::ordered_json;

/// An optional column value as the page receives it: the value, or null.
template <typename T>
Json valore_o_null(const std::optional<T>& valore) {
    return valore ? Json(*valore) : Json(nullptr);
}
}  // namespace orvanta
