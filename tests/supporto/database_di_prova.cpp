#include "tests/supporto/database_di_prova.hpp"

#include <stdlib.h>

#include <stdexcept>

#include "db/identita.hpp"
#include "db/migrations/migrazioni.hpp"

namespace orvanta::prova {

CartellaTemporanea::CartellaTemporanea() {
    std::string modello = (std::filesystem::temp_directory_path() / "orvanta-prova-XXXXXX").string();
    if (::mkdtemp(modello.data()) == nullptr) throw std::runtime_error("mkdtemp non riuscito");
    percorso_ = modello;
}

CartellaTemporanea::~CartellaTemporanea() {
    std::error_code ignorato;
    std::filesystem::remove_all(percorso_, ignorato);
}

std::string CartellaTemporanea::file(const std::string& nome) const { return (percorso_ / nome).string(); }

std::unique_ptr<Connessione> crea_file_alla_versione(const std::string& percorso, uint64_t versione) {
    auto conn = std::make_unique<Connessione>(percorso);
    registra_uuid_v7(*conn);
    migrate(*conn, versione);
    return conn;
}

}  // namespace orvanta::prova
