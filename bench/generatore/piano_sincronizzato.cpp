#include "bench/generatore/piano_sincronizzato.hpp"

#include <filesystem>

#include "db/core/apertura.hpp"
#include "db/core/entita.hpp"
#include "db/versioni/commit_log.hpp"
#include "sync/hub.hpp"

namespace orvanta::bench {

void annota_righe_sincronizzate(const std::string& progetto) {
    auto conn = apri_database(progetto, Creazione::Vietata);
    Transazione tx(*conn);
    conn->esegui("DELETE FROM dirty_entity");
    // The names are the fixed set of synchronised tables.
    for (auto tabella : ENTITA_SYNCABILI)
        conn->modifica("INSERT INTO dirty_entity (entity, entity_id) SELECT ?1, rowid FROM " + std::string(tabella),
                       tabella);
    tx.conferma();
}

void scrivi_hub_senza_piano(const std::string& progetto, const std::string& hub) {
    std::filesystem::copy_file(progetto, hub);
    auto conn = apri_database(hub, Creazione::Vietata);
    conn->esegui("PRAGMA foreign_keys = OFF");
    Transazione tx(*conn);
    // A copy made before the plan never held a baseline, locked or not: the
    // guard that keeps a locked one stands aside for these deletions and is
    // put back as the schema has it.
    const auto guardia = conn->testo_opz(
        "SELECT sql FROM sqlite_master WHERE type = 'trigger' AND name = 'trg_baseline_no_delete_if_locked'");
    if (guardia) conn->esegui("DROP TRIGGER trg_baseline_no_delete_if_locked");
    // The names are the fixed set of synchronised tables.
    for (auto tabella : ENTITA_SYNCABILI)
        if (tabella != "user_profile") conn->esegui("DELETE FROM " + std::string(tabella));
    if (guardia) conn->esegui(*guardia);
    // The deletions above are noted like any other: the hub keeps none of them.
    conn->esegui("DELETE FROM audit_log; DELETE FROM progress_package; DELETE FROM hub_sync_state; DELETE FROM dirty_entity;");
    tx.conferma();
}

void prepara_primo_push(const std::string& progetto, const std::string& cartella) {
    annota_righe_sincronizzate(progetto);
    {
        auto conn = apri_database(progetto, Creazione::Vietata);
        crea_versione(*conn);
    }
    std::filesystem::create_directories(cartella);
    scrivi_hub_senza_piano(progetto, percorso_hub(cartella));
    configura_hub(progetto, cartella);
}

}  // namespace orvanta::bench
