/*
 * Builds a database at a chosen schema version by running the migration chain that far, and turns
 * an expected command error into text that a test can compare.
 */
#include "tests/supporto/database_di_prova.hpp"

#include "db/core/identita.hpp"
#include "db/core/migrations/migrazioni.hpp"

namespace orvanta::test {

std::unique_ptr<Connessione> crea_file_alla_versione(const std::string& percorso, uint64_t versione) {
    auto conn = std::make_unique<Connessione>(percorso, Creazione::Consentita);
    registra_uuid_v7(*conn);
    migrate(*conn, versione);
    return conn;
}

// Catches ErroreComando alone; another kind of exception passes through to the test.
std::string errore_di(const std::function<void()>& azione) {
    try {
        azione();
    } catch (const ErroreComando& e) {
        return e.what();
    }
    return "(nessun errore)";
}

}  // namespace orvanta::test
