#pragma once
// Opening a project database: the connection settings, then the schema
// brought up to date and the initial administrator seeded.
#include <memory>
#include <string>

#include "db/connessione.hpp"

namespace orvanta {

/// Opens (creating when missing) the database at `percorso` and migrates it.
std::unique_ptr<Connessione> apri_database(const std::string& percorso);

}  // namespace orvanta
