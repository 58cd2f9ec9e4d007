#pragma once
// Answers checked against what their command declares: every declared key
// present with its kind, no key the declaration does not name.
#include <string>
#include <vector>

#include "app/comandi/risposte.hpp"
#include "db/core/json.hpp"

namespace orvanta::test {

/// Where `valore` differs from `forma`, one line per difference naming its
/// place in the answer ("[3].campi[0].valore: …"); empty when it conforms.
std::vector<std::string> difformita(const Json& valore, const Forma& forma);

}  // namespace orvanta::test
