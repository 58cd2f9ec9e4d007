#pragma once
// The schema a project file has once every migration has run, as one SQL
// text to read: the numbered migrations say how a file got there, this says
// where it is.
#include <string>

#include "db/core/connessione.hpp"

namespace orvanta {

/// Every table of the open database (SQLite's own left out), each followed
/// by its indexes and triggers, then the views: the statements as the file
/// keeps them, in name order, so the same schema always gives the same text.
std::string testo_schema(Connessione& conn);

}  // namespace orvanta
