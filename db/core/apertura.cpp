#include "db/core/apertura.hpp"

#include "db/core/identita.hpp"
#include "db/core/migrations/migrazioni.hpp"
#include "db/core/progetto.hpp"
#include "db/core/utente_default.hpp"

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
