#include "db/core/apertura.hpp"

#include "db/core/file_sistema.hpp"
#include "db/core/identita.hpp"
#include "db/core/indici.hpp"
#include "db/core/migrations/migrazioni.hpp"
#include "db/core/progetto.hpp"
#include "db/core/utente_default.hpp"

namespace orvanta {

std::unique_ptr<Connessione> apri_database(const std::string& percorso, Creazione creazione) {
    // The connection itself is opened without the create flag too, so a file
    // removed after this look-up is not made again.
    if (creazione == Creazione::Vietata && !esiste_percorso(percorso)) throw ErroreComando(file_non_esiste(percorso));
    auto conn = std::make_unique<Connessione>(percorso, creazione);
    // Before anything reads the file: migration 20 fills identities with it.
    registra_uuid_v7(*conn);
    migrate(*conn);
    assicura_utente_default(*conn);
    assicura_sync_secret(*conn);
    assicura_indici(*conn);
    return conn;
}

}  // namespace orvanta
