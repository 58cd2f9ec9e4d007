#pragma once
// Opening a project database: the connection settings, then the schema
// brought up to date, the initial administrator seeded and the project's
// synchronisation secret and fingerprint filled in.
#include <memory>
#include <string>

#include "db/core/connessione.hpp"

namespace orvanta {

/// Opens (creating when missing) the database at `percorso` and migrates it.
/// A file that is not a database fails with "file is not a database" untouched.
std::unique_ptr<Connessione> apri_database(const std::string& percorso);

}  // namespace orvanta
