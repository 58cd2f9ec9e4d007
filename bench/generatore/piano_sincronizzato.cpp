#include "bench/generatore/piano_sincronizzato.hpp"

#include <filesystem>
#include <utility>
#include <vector>

#include "db/core/apertura.hpp"
#include "db/core/entita.hpp"
#include "db/core/progetti.hpp"
#include "db/piano/task/predecessori.hpp"
#include "db/piano/task/testo_predecessori.hpp"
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
    Transazione tx(*conn);
    // The deletions go as the application's own do: a local row that hangs
    // on a plan row (a link, a snapshot's row of a task) goes with it, and
    // whatever only a reference holds is checked when the whole plan is
    // gone, so that the hub is as sound as any project.
    conn->esegui("PRAGMA defer_foreign_keys = ON");
    // A copy made before the plan never held a baseline, locked or not: the
    // guards that keep a locked one and its rows stand aside for these
    // deletions and are put back as the schema has them.
    std::vector<std::pair<std::string, std::string>> guardie;
    {
        auto st = conn->prepara("SELECT name, sql FROM sqlite_master WHERE type = 'trigger' AND sql LIKE '%RAISE(%'");
        while (st.passo()) guardie.emplace_back(st.testo(0), st.testo(1));
    }
    for (const auto& [nome, sql] : guardie) conn->esegui("DROP TRIGGER \"" + nome + "\"");
    // The names are the fixed set of synchronised tables.
    for (auto tabella : ENTITA_SYNCABILI)
        if (tabella != "user_profile") conn->esegui("DELETE FROM " + std::string(tabella));
    for (const auto& [nome, sql] : guardie) conn->esegui(sql);
    // The deletions above are noted like any other: the hub keeps none of them.
    conn->esegui("DELETE FROM audit_log; DELETE FROM progress_package; DELETE FROM hub_sync_state; DELETE FROM dirty_entity;");
    tx.conferma();
}

void salva_versione_del_piano(const std::string& progetto) {
    auto conn = apri_database(progetto, Creazione::Vietata);
    crea_versione(*conn);
    // Links travel as their successor's predecessor text, the commit an
    // edit of the text makes; a version of the rows carries none of them.
    Transazione tx(*conn);
    const VociPerTask voci = voci_predecessori(*conn, carica_testata_progetto(*conn).id);
    std::vector<int64_t> successori;
    {
        auto st = conn->prepara("SELECT DISTINCT succ_id FROM dependency ORDER BY succ_id");
        while (st.passo()) successori.push_back(st.intero(0));
    }
    std::string testo;
    for (int64_t id : successori) {
        scrivi_testo_predecessori(testo, voci, id);
        registra_commit_predecessori(*conn, id, "", testo);
    }
    tx.conferma();
}

void prepara_primo_push(const std::string& progetto, const std::string& cartella) {
    annota_righe_sincronizzate(progetto);
    salva_versione_del_piano(progetto);
    std::filesystem::create_directories(cartella);
    scrivi_hub_senza_piano(progetto, percorso_hub(cartella));
    configura_hub(progetto, cartella);
}

}  // namespace orvanta::bench
