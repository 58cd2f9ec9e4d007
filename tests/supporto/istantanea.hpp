#pragma once
// The rows of a few tables as one text, taken before and after a command
// that must leave them as they were (refused, or repeated with nothing new).
#include <string>
#include <vector>

#include "db/core/connessione.hpp"

namespace orvanta::test {

/// Every row of each table in `tabelle`, in rowid order, every column as
/// its text or NULL.
std::string istantanea(Connessione& conn, const std::vector<std::string>& tabelle);

}  // namespace orvanta::test
