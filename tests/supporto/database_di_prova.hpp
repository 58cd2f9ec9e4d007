#pragma once
// Project files for the tests built by the real migration chain up to an
// older version.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "db/core/connessione.hpp"
#include "tests/supporto/cartella_temporanea.hpp"

namespace orvanta::test {

/// Opens `percorso` (creating it) and runs the chain up to `versione` only,
/// with no seeding: the file an older program would have left.
std::unique_ptr<Connessione> crea_file_alla_versione(const std::string& percorso, uint64_t versione);

/// The text of the ErroreComando that `azione` throws; "(nessun errore)" when none.
std::string errore_di(const std::function<void()>& azione);

}  // namespace orvanta::test
