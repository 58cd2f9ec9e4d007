#include "bench/supporto/piano_versionato.hpp"

#include <filesystem>
#include <map>

#include "bench/generatore/generatore_piano.hpp"
#include "db/core/apertura.hpp"
#include "db/sync/commit_log.hpp"
#include "db/sync/entita.hpp"
#include "tests/supporto/cartella_temporanea.hpp"

namespace orvanta::bench {

std::string percorso_temporaneo(const std::string& nome) {
    static test::CartellaTemporanea cartella;
    return cartella.percorso(nome);
}

const std::string& piano_annotato(int task) {
    static std::map<int, std::string> fatti;
    auto [it, nuovo] = fatti.try_emplace(task);
    if (nuovo) {
        it->second = percorso_temporaneo("annotato-" + std::to_string(task) + ".orvanta");
        genera_piano(it->second, {.task = task});
        auto conn = apri_database(it->second, Creazione::Vietata);
        Transazione tx(*conn);
        conn->esegui("DELETE FROM dirty_entity");
        // The names are the fixed set of synchronised tables.
        for (auto tabella : ENTITA_SYNCABILI)
            conn->modifica("INSERT INTO dirty_entity (entity, entity_id) SELECT ?1, rowid FROM " +
                               std::string(tabella),
                           tabella);
        tx.conferma();
    }
    return it->second;
}

const std::string& piano_versionato(int task) {
    static std::map<int, std::string> fatti;
    auto [it, nuovo] = fatti.try_emplace(task);
    if (nuovo) {
        it->second = percorso_temporaneo("versionato-" + std::to_string(task) + ".orvanta");
        std::filesystem::copy_file(piano_annotato(task), it->second);
        auto conn = apri_database(it->second, Creazione::Vietata);
        crea_versione(*conn);
    }
    return it->second;
}

const std::string& hub_vuoto(int task) {
    static std::map<int, std::string> fatti;
    auto [it, nuovo] = fatti.try_emplace(task);
    if (nuovo) {
        it->second = percorso_temporaneo("hub-vuoto-" + std::to_string(task) + ".orvanta");
        std::filesystem::copy_file(piano_versionato(task), it->second);
        auto conn = apri_database(it->second, Creazione::Vietata);
        conn->esegui("PRAGMA foreign_keys = OFF");
        Transazione tx(*conn);
        // The names are the fixed set of synchronised tables.
        for (auto tabella : ENTITA_SYNCABILI)
            if (tabella != "user_profile") conn->esegui("DELETE FROM " + std::string(tabella));
        conn->esegui("DELETE FROM audit_log; DELETE FROM progress_package; DELETE FROM hub_sync_state;");
        tx.conferma();
    }
    return it->second;
}

}  // namespace orvanta::bench
