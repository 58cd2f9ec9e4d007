#include "db/apertura.hpp"

#include "db/identita.hpp"
#include "db/migrations/migrazioni.hpp"
#include "db/progetto.hpp"
#include "db/utente_default.hpp"

namespace orvanta {

std::unique_ptr<Connessione> apri_database(const std::string& percorso) {
    auto conn = std::make_unique<Connessione>(percorso);
    // Before anything reads the file: migration 20 fills identities with it.
    registra_uuid_v7(*conn);
    migrate(*conn);
    assicura_utente_default(*conn);
    assicura_sync_secret(*conn);
    return conn;
}

}  // namespace orvanta
