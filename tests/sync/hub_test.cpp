// Pointing a project at a hub folder, and making the project the hub.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "db/core/apertura.hpp"
#include "db/core/file_sistema.hpp"
#include "db/core/giornale.hpp"
#include "db/versioni/impostazioni.hpp"
#include "sync/hub.hpp"
#include "tests/supporto/cartella_temporanea.hpp"
#include "tests/supporto/chiamata.hpp"
#include "tests/supporto/guasto_sqlite.hpp"
#include "tests/supporto/progetto_prova.hpp"
#include "tests/supporto/programmi.hpp"

namespace orvanta {
namespace {

namespace fs = std::filesystem;
using test::esito_errore;
using test::esito_ok;

// Lists the direct entries of a folder, temporaries included, so a leftover file makes a
// comparison fail. Names are sorted because directory_iterator promises no order. A missing folder
// gives an empty list, as an empty one does: the iterator would throw on it, and callers can't
// tell the two apart.
std::vector<std::string> contenuto(const std::string& cartella) {
    std::vector<std::string> nomi;
    if (!fs::exists(cartella)) return nomi;
    for (const auto& voce : fs::directory_iterator(cartella)) nomi.push_back(voce.path().filename().string());
    std::sort(nomi.begin(), nomi.end());
    return nomi;
}

// Goes through the named command, as a user's request would, and fails the test if the command
// reports an error; the return value is the command's result.
Json configura(const test::ProgettoProva& p, const std::string& cartella) {
    return esito_ok("sync_configura_hub", p.argomenti({{"cartella", cartella}}));
}

TEST(Hub, CartellaNuovaDiventaHub) {
    test::ProgettoProva p;
    test::CartellaTemporanea dir;
    // Neither level of this path exists yet, and the names hold a space and an accented letter:
    // the folders must be created and the path kept unaltered in the settings.
    const std::string cartella = dir.percorso("rete condivisa/è hub");
    ::chmod(p.percorso().c_str(), 0640);
    EXPECT_EQ(configura(p, cartella), nullptr);
    EXPECT_EQ(contenuto(cartella), std::vector<std::string>{"hub.orvanta"});

    auto progetto = apri_database(p.percorso(), Creazione::Vietata);
    auto hub = apri_database(percorso_hub(cartella), Creazione::Vietata);
    EXPECT_EQ(leggi_hub_folder(*progetto), cartella);
    // The hub is a copy of the project but must not point to a hub itself. The fingerprint and the
    // secret, on the other hand, have to be equal on both sides.
    EXPECT_EQ(leggi_hub_folder(*hub), std::nullopt);
    EXPECT_EQ(leggi_sync_fingerprint(*hub), leggi_sync_fingerprint(*progetto));
    // Compared inside EXPECT_TRUE, so a failure doesn't print the secret as EXPECT_EQ would.
    EXPECT_TRUE(leggi_sync_secret(*hub) == leggi_sync_secret(*progetto));
    struct stat info {};
    ASSERT_EQ(::stat(percorso_hub(cartella).c_str(), &info), 0);
    // The mask drops the file type bits and leaves the permissions: the hub has taken the 0640 set
    // on the project above.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
}

// A folder typed relative to the working directory is recorded whole: a
// push or a pull run from anywhere else reaches the same hub.
TEST(Hub, CartellaRelativaRegistrataAssoluta) {
    test::ProgettoProva p;
    test::CartellaTemporanea dir;
    const std::string cartella = dir.percorso("hub");
    // fs::relative works on a folder that does not exist yet, so the path can be computed before
    // the hub is created.
    const std::string relativa = fs::relative(cartella, fs::current_path()).string();
    ASSERT_TRUE(fs::path(relativa).is_relative());
    EXPECT_EQ(configura(p, relativa), nullptr);
    EXPECT_EQ(contenuto(cartella), std::vector<std::string>{"hub.orvanta"});
    auto conn = apri_database(p.percorso(), Creazione::Vietata);
    const auto registrata = leggi_hub_folder(*conn);
    ASSERT_TRUE(registrata);
    EXPECT_TRUE(fs::path(*registrata).is_absolute()) << *registrata;
    // equivalent asks whether both paths lead to the same folder, whatever their spelling, since
    // an absolute path may still contain ".." parts. It needs the folder to exist, which the
    // command has ensured by now.
    EXPECT_TRUE(fs::equivalent(*registrata, cartella));
    // No folder at all is never taken for the working directory.
    EXPECT_EQ(esito_errore("sync_configura_hub", p.argomenti({{"cartella", ""}})), "la cartella di sync non è indicata");
}

// Joining depends on a file being present at the hub's name, not on its content: plain text would
// fail if opened as a database, yet the command succeeds and leaves it byte for byte as it was.
TEST(Hub, HubEsistenteSoloRegistrato) {
    test::ProgettoProva p;
    test::CartellaTemporanea dir;
    const std::string cartella = dir.percorso("hub");
    fs::create_directories(cartella);
    { std::ofstream(percorso_hub(cartella)) << "non un database"; }
    EXPECT_EQ(configura(p, cartella), nullptr);
    EXPECT_EQ(test::leggi_tutto(percorso_hub(cartella)), "non un database");
    auto conn = apri_database(p.percorso(), Creazione::Vietata);
    EXPECT_EQ(leggi_hub_folder(*conn), cartella);
}

TEST(Hub, ProgettoMancanteNonCreaNulla) {
    test::CartellaTemporanea dir;
    const std::string mancante = dir.percorso("nessuno.orvanta");
    // The project is checked before anything is written: the error names the missing file, and not
    // even the hub folder is left behind.
    EXPECT_EQ(esito_errore("sync_configura_hub", {{"percorso", mancante}, {"cartella", dir.percorso("hub")}}),
              file_non_esiste(mancante));
    EXPECT_EQ(contenuto(dir.radice().string()), std::vector<std::string>{});
}

// The copy fails while it is emptied of local state: nothing appears at the
// hub's name, no temporary stays, and the project is not bound to the folder.
TEST(Hub, CopiaInterrottaNonLasciaHub) {
    test::ProgettoProva p;
    test::CartellaTemporanea dir;
    const std::string cartella = dir.percorso("hub");
    {
        // Refuses deletions from hub_sync_state, one of the tables emptied in the copy. The braces
        // end the fault before the project is opened again for the checks.
        test::GuastoSqlite guasto(SQLITE_DELETE, "hub_sync_state", test::Guasto::Rifiuto);
        EXPECT_FALSE(esito_errore("sync_configura_hub", p.argomenti({{"cartella", cartella}})).empty());
    }
    EXPECT_EQ(contenuto(cartella), std::vector<std::string>{});
    auto conn = apri_database(p.percorso(), Creazione::Vietata);
    EXPECT_EQ(leggi_hub_folder(*conn), std::nullopt);
}

// Two workstations creating the same hub at once: one hub, whole; the other
// either joined it or was told it now exists.
TEST(Hub, DueProcessiUnSoloHub) {
    test::ProgettoProva a, b;
    test::CartellaTemporanea dir;
    const std::string cartella = dir.percorso("hub");
    // Each thread writes its own element and the array is read after both joins, so no lock is
    // needed. The commands run as separate processes, which share nothing but the file system.
    test::Uscita uscite[2];
    std::thread t1([&] {
        uscite[0] = test::esegui_programma("orvanta-cmd", {"sync_configura_hub", a.argomenti({{"cartella", cartella}}).dump()});
    });
    std::thread t2([&] {
        uscite[1] = test::esegui_programma("orvanta-cmd", {"sync_configura_hub", b.argomenti({{"cartella", cartella}}).dump()});
    });
    t1.join();
    t2.join();
    int riusciti = 0;
    // Both may succeed, when the second finds the hub already complete and joins it. If one fails,
    // its error output must be exactly the "already exists" message, not a database error or a
    // half-read file.
    for (const auto& u : uscite) {
        if (u.codice == 0)
            ++riusciti;
        else
            EXPECT_EQ(u.errori, file_esiste_gia(percorso_hub(cartella)) + "\n");
    }
    EXPECT_GE(riusciti, 1);
    EXPECT_EQ(contenuto(cartella), std::vector<std::string>{"hub.orvanta"});
    auto hub = apri_database(percorso_hub(cartella), Creazione::Vietata);
    auto fa = apri_database(a.percorso(), Creazione::Vietata);
    auto fb = apri_database(b.percorso(), Creazione::Vietata);
    const std::string fp = leggi_sync_fingerprint(*hub);
    // Which project wins is left to timing, so either fingerprint is accepted; opening the hub
    // above already shows that it is a usable database.
    EXPECT_TRUE(fp == leggi_sync_fingerprint(*fa) || fp == leggi_sync_fingerprint(*fb));
}

// The known revision counts pushes on one particular hub. Kept at 7 against a newly created hub,
// it would claim revisions that hub has never had, so it returns to 0, while the record of the
// last push survives.
TEST(Hub, NuovaCartellaAzzeraLaRevisioneNota) {
    test::ProgettoProva p;
    test::CartellaTemporanea dir;
    {
        auto conn = apri_database(p.percorso(), Creazione::Vietata);
        aggiorna_stato_sync(*conn, leggi_sync_fingerprint(*conn), 7, true, false);
    }
    configura(p, dir.percorso("primo"));
    auto conn = apri_database(p.percorso(), Creazione::Vietata);
    EXPECT_EQ(leggi_stato_sync(*conn)->revisione_nota, 0);
    EXPECT_TRUE(leggi_stato_sync(*conn)->ultimo_push.has_value());
    // Joining an existing hub keeps what the project knows of it.
    aggiorna_stato_sync(*conn, leggi_sync_fingerprint(*conn), 5, false, true);
    // The same folder as before, but now it holds a hub, so this call joins instead of creating
    // and revision 5 must remain.
    configura(p, dir.percorso("primo"));
    EXPECT_EQ(leggi_stato_sync(*conn)->revisione_nota, 5);
}

// A copy of the hub must never send this workstation's pending work again.
TEST(Hub, CopiaSenzaStatoLocale) {
    test::ProgettoProva p;
    test::CartellaTemporanea dir;
    {
        auto conn = apri_database(p.percorso(), Creazione::Vietata);
        const std::string fp = leggi_sync_fingerprint(*conn);
        // Two packages that differ in hub_revision: 'confermato' has revision 3 from the hub,
        // while 'in_volo' has NULL, sent or prepared but not confirmed.
        conn->modifica(
            "INSERT INTO progress_package (package_uid, project_id, project_fingerprint, created_at, content_hash, "
            "signature, hub_revision) VALUES ('confermato', 1, ?1, 'x', 'h', 's', 3), "
            "('in_volo', 1, ?1, 'x', 'h', 's', NULL)",
            fp);
        // Three saved changes, one for each state: row 1 goes into the confirmed package, row 2
        // into the unconfirmed one, row 3 into none. The updates that assign the packages must
        // follow these calls, as they act on the log rows created here.
        registra_commit(*conn, "locale", "wbs", 1, "crea", std::nullopt, Json{{"a", 1}});
        registra_commit(*conn, "locale", "wbs", 2, "crea", std::nullopt, Json{{"a", 2}});
        registra_commit(*conn, "locale", "wbs", 3, "crea", std::nullopt, Json{{"a", 3}});
        conn->modifica("UPDATE audit_log SET pushed_in_package = 'confermato' WHERE entity_id = 1");
        conn->modifica("UPDATE audit_log SET pushed_in_package = 'in_volo' WHERE entity_id = 2");
        // A fourth state, earlier than the others: marked as modified but not yet saved, so it has
        // no row in audit_log.
        segna_modifica(*conn, "wbs", 4);
        aggiorna_stato_sync(*conn, fp, 3, true, false);
    }
    configura(p, dir.percorso("hub"));
    auto hub = apri_database(percorso_hub(dir.percorso("hub")), Creazione::Vietata);
    // Of the three log rows just entity 1 survives, the one the hub had confirmed. Rows 2 and 3
    // would otherwise look like work to be sent from the copy.
    EXPECT_EQ(hub->testo_opz("SELECT group_concat(entity_id) FROM audit_log"), "1");
    EXPECT_EQ(hub->intero("SELECT COUNT(*) FROM progress_package WHERE package_uid <> 'confermato'"), 0);
    EXPECT_EQ(conta_modifiche_non_salvate(*hub), 0);
    EXPECT_FALSE(leggi_stato_sync(*hub).has_value());
    auto progetto = apri_database(p.percorso(), Creazione::Vietata);
    // The cleaning touches the copy alone: the project still has its three log rows and its one
    // unsaved change, so nothing pending is lost by creating a hub.
    EXPECT_EQ(progetto->intero("SELECT COUNT(*) FROM audit_log"), 3);
    EXPECT_EQ(conta_modifiche_non_salvate(*progetto), 1);
}

}  // namespace
}  // namespace orvanta
