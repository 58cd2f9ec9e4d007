#pragma once
// JSON as the page sees it: objects keep the order in which keys are
// written, so every answer lists its keys in the order its record declares.
#include <nlohmann/json.hpp>

namespace orvanta {
using Json = nlohmann::ordered_json;
}  // namespace orvanta
