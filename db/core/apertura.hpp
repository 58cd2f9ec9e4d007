#pragma once
// Opening a project database: the connection settings, then the schema
// brought up to date, the initial administrator seeded, the project's
// synchronisation secret and fingerprint filled in and the indexes every
// open makes sure of.
#include <memory>
#include <string>

#include "db/core/connessione.hpp"

namespace orvanta {

/// Opens the database at `percorso` and migrates it. A missing file is
/// created only when `creazione` allows it, and is "il file {} non esiste"
/// otherwise. A file that is not a database, holds another program's tables
/// or comes from a newer version is refused untouched.
std::unique_ptr<Connessione> apri_database(const std::string& percorso, Creazione creazione);

}  // namespace orvanta
