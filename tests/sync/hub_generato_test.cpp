// The plan generator's hub, which the synchronisation benchmarks push to
// and pull from: a database as sound as any project's, a first push that
// carries the whole plan with its links, later pushes of progress, and a
// byte copy of the generated project that pulls from it, before or after
// the plan was saved for the push.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "bench/generatore/generatore_piano.hpp"
#include "bench/generatore/piano_sincronizzato.hpp"
#include "db/avanzamento/registrazione.hpp"
#include "db/core/apertura.hpp"
#include "db/core/giornale.hpp"
#include "db/core/progetti.hpp"
#include "db/versioni/commit_log.hpp"
#include "db/versioni/impostazioni.hpp"
#include "sync/hub.hpp"
#include "sync/orchestrazione.hpp"
#include "tests/supporto/cartella_temporanea.hpp"
#include "tests/supporto/sync_prova.hpp"

namespace orvanta {
namespace {

namespace fs = std::filesystem;

// Every link by its tasks' global identities, with its type and lag.
std::string legami_per_identita(const std::string& percorso) {
    auto conn = apri_database(percorso, Creazione::Vietata);
    return test::colonna(*conn,
                         "SELECT p.global_uid || '>' || s.global_uid || ' ' || d.type || ' ' || d.lag_minutes "
                         "FROM dependency d JOIN task p ON p.id = d.pred_id JOIN task s ON s.id = d.succ_id "
                         "ORDER BY 1");
}

int64_t conta_righe(const std::string& percorso, const std::string& sql) {
    return apri_database(percorso, Creazione::Vietata)->intero(sql);
}

TEST(HubGenerato, SanoConLegamiAvanzamentiECopie) {
    test::CartellaTemporanea dir;
    const std::string progetto = dir.percorso("piano.orvanta");
    const std::string copia = dir.percorso("copia.orvanta");
    bench::genera_piano(progetto, {.task = 120,
                                   .forma = bench::FormaRete::Catena,
                                   .stato_ev = bench::OpzioniStatoEv{.snapshot = 2, .proposte = 10}});
    // Nothing of the generation is left to save: a byte copy can pull.
    EXPECT_EQ(conta_righe(progetto, "SELECT COUNT(*) FROM dirty_entity"), 0);
    fs::copy_file(progetto, copia);

    // The folder as a user may type it, relative to the working directory.
    const std::string relativa = fs::relative(dir.percorso("hub"), fs::current_path()).string();
    ASSERT_TRUE(fs::path(relativa).is_relative());
    bench::prepara_primo_push(progetto, relativa);
    const std::string salvata = dir.percorso("copia pronta al push.orvanta");
    fs::copy_file(progetto, salvata);
    const std::string cartella = fs::absolute(relativa).string();
    EXPECT_EQ(leggi_hub_folder(*apri_database(progetto, Creazione::Vietata)), cartella);
    const std::string hub = percorso_hub(cartella);
    EXPECT_EQ(conta_righe(hub, "SELECT COUNT(*) FROM pragma_foreign_key_check"), 0);
    EXPECT_EQ(conta_righe(hub, "SELECT COUNT(*) FROM dependency") + conta_righe(hub, "SELECT COUNT(*) FROM task"), 0);

    EXPECT_EQ(sync_push(progetto).nuova_revisione, 1);
    const std::string del_piano = legami_per_identita(progetto);
    EXPECT_GT(conta_righe(progetto, "SELECT COUNT(*) FROM dependency"), 50);
    EXPECT_EQ(legami_per_identita(hub), del_piano);
    // A byte copy of the file as it was ready to push holds the plan's
    // versions as its own: nothing to preview, and a task renamed there is
    // no conflict.
    const Json anteprima = Json::parse(sync_anteprima_pull(salvata));
    EXPECT_EQ(anteprima["righe"].size(), 0u);
    EXPECT_EQ(anteprima["conflitti"], Json::array());
    {
        auto conn = apri_database(salvata, Creazione::Vietata);
        const int64_t id = conn->intero("SELECT id FROM task ORDER BY id LIMIT 1");
        conn->modifica("UPDATE task SET name = 'Rinominato sulla copia' WHERE id = ?1", id);
        segna_modifica(*conn, "task", id);
        crea_versione(*conn);
    }

    // Progress on a leaf, saved and pushed.
    {
        auto conn = apri_database(progetto, Creazione::Vietata);
        const auto foglia = conn->testo_opz("SELECT uid_source FROM task WHERE is_summary = 0 ORDER BY id DESC LIMIT 1");
        ASSERT_TRUE(foglia);
        registra_avanzamento(*conn, carica_testata_progetto(*conn).id, {.uid = *foglia, .pct = 40});
        crea_versione(*conn);
    }
    EXPECT_EQ(sync_push(progetto).nuova_revisione, 2);
    const int64_t avanzamenti = conta_righe(progetto, "SELECT COUNT(*) FROM progress_entry");
    EXPECT_EQ(conta_righe(hub, "SELECT COUNT(*) FROM progress_entry"), avanzamenti);
    EXPECT_EQ(conta_righe(hub, "SELECT COUNT(*) FROM pragma_foreign_key_check"), 0);

    configura_hub(copia, cartella);
    const EsitoPull pull = sync_pull(copia);
    EXPECT_EQ(pull.pacchetti_applicati, 2);
    EXPECT_TRUE(pull.conflitti.empty());
    EXPECT_EQ(conta_righe(copia, "SELECT COUNT(*) FROM progress_entry"), avanzamenti);
    EXPECT_EQ(legami_per_identita(copia), del_piano);

    const EsitoPull pull_salvata = sync_pull(salvata);
    EXPECT_EQ(pull_salvata.pacchetti_applicati, 2);
    EXPECT_TRUE(pull_salvata.conflitti.empty());
    EXPECT_EQ(conta_righe(salvata, "SELECT COUNT(*) FROM progress_entry"), avanzamenti);
    EXPECT_EQ(conta_righe(salvata, "SELECT COUNT(*) FROM task WHERE name = 'Rinominato sulla copia'"), 1);
}

}  // namespace
}  // namespace orvanta
