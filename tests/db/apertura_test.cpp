#include "db/core/apertura.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <latch>
#include <string>
#include <thread>
#include <vector>

#include "db/core/migrations/migrazioni.hpp"
#include "db/core/password.hpp"
#include "db/core/progetti.hpp"
#include "tests/supporto/database_di_prova.hpp"

namespace orvanta {
namespace {

std::string contenuto(const std::string& percorso) {
    std::ifstream in(percorso, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void scrivi(const std::string& percorso, const std::string& testo) {
    std::ofstream(percorso, std::ios::binary) << testo;
}

// The seeded administrator: the build's settings, one role, a hash that
// verifies the initial password.
void verifica_amministratore(Connessione& conn) {
    auto st = conn.prepara(
        "SELECT u.user_uid, u.display_name, u.active, u.password_hash, u.global_uid, r.role "
        "FROM user_profile u JOIN user_role r ON r.user_profile_id = u.id");
    ASSERT_TRUE(st.passo());
    EXPECT_EQ(st.testo(0), ORVANTA_ADMIN_UID);
    EXPECT_EQ(st.testo(1), "Administrator");
    EXPECT_EQ(st.intero(2), 1);
    EXPECT_TRUE(verifica_password(ORVANTA_ADMIN_PASSWORD, st.testo(3)));
    EXPECT_EQ(st.testo(4).size(), 36u);
    EXPECT_EQ(st.testo(5), "amministratore");
    EXPECT_FALSE(st.passo());
}

class Apertura : public ::testing::Test {
protected:
    test::CartellaTemporanea cartella;
    const std::string percorso = cartella.percorso("progetto.orvanta");
};

TEST_F(Apertura, UnFileMancanteSeConsentitoEUnFileVuotoDiventanoDatabaseAggiornatiConLAmministratore) {
    const std::string vuoto = cartella.percorso("vuoto.orvanta");
    scrivi(vuoto, "");
    for (const auto& [p, creazione] : {std::pair{percorso, Creazione::Consentita}, std::pair{vuoto, Creazione::Vietata}}) {
        auto conn = apri_database(p, creazione);
        EXPECT_EQ(conn->intero("PRAGMA user_version"), 39);
        EXPECT_EQ(conn->intero("PRAGMA foreign_keys"), 1);
        EXPECT_EQ(conn->intero("SELECT COUNT(*) FROM project"), 0);
        verifica_amministratore(*conn);
    }
}

TEST_F(Apertura, SenzaIlPermessoDiCreareUnPercorsoMancanteNonSiCrea) {
    EXPECT_EQ(test::errore_di([&] { apri_connessione_progetto(percorso, Creazione::Vietata); }),
              "il file " + percorso + " non esiste");
    EXPECT_EQ(test::errore_di([&] { apri_database(percorso, Creazione::Vietata); }),
              "il file " + percorso + " non esiste");
    EXPECT_FALSE(std::filesystem::exists(percorso));
}

// With the permission the opener makes an empty database, which holds no
// project yet.
TEST_F(Apertura, IlProjectOpenerChePuoCreareLasciaUnFileMigratoSenzaProgetto) {
    EXPECT_EQ(test::errore_di([&] { apri_connessione_progetto(percorso, Creazione::Consentita); }),
              "il file non contiene un progetto");
    Connessione conn(percorso, Creazione::Vietata);
    EXPECT_EQ(conn.intero("PRAGMA user_version"), 39);
    EXPECT_EQ(conn.intero("SELECT COUNT(*) FROM user_profile"), 1);
}

TEST_F(Apertura, UnFileCheNonEUnDatabaseFallisceERestaComEra) {
    const std::string testo(4096, 'x');
    scrivi(percorso, testo);
    EXPECT_EQ(test::errore_di([&] { apri_database(percorso, Creazione::Vietata); }), "il file non è un progetto di Orvanta");
    EXPECT_TRUE(contenuto(percorso) == testo);
    EXPECT_FALSE(std::filesystem::exists(percorso + "-journal"));
}

// A newer schema may have changed what this build would write: the file is
// refused before anything is written, whatever it lacks.
TEST_F(Apertura, UnFileDiVersioneSuccessivaERifiutatoSenzaModifiche) {
    apri_database(percorso, Creazione::Consentita);
    {
        Connessione conn(percorso, Creazione::Vietata);
        conn.esegui("DELETE FROM user_profile; CREATE TABLE tabella_futura (x INTEGER); PRAGMA user_version = 40;");
    }
    const std::string prima = contenuto(percorso);
    EXPECT_EQ(test::errore_di([&] { apri_database(percorso, Creazione::Vietata); }),
              "il file è stato creato da una versione più recente di Orvanta");
    EXPECT_TRUE(contenuto(percorso) == prima);
    EXPECT_FALSE(std::filesystem::exists(percorso + "-journal"));
}

// An up-to-date file with users and a complete project row is only read.
TEST_F(Apertura, UnFileAggiornatoNonVieneScritto) {
    apri_database(percorso, Creazione::Consentita)->modifica("INSERT INTO project (name, source_type) VALUES ('P', 'manuale')");
    apri_database(percorso, Creazione::Vietata);
    auto conn = apri_database(percorso, Creazione::Vietata);
    EXPECT_EQ(sqlite3_total_changes(conn->grezza()), 0);
}

TEST_F(Apertura, SenzaUtentiLAmministratoreTornaAllaProssimaApertura) {
    apri_database(percorso, Creazione::Consentita)->modifica("DELETE FROM user_profile");
    auto conn = apri_database(percorso, Creazione::Vietata);
    verifica_amministratore(*conn);
    EXPECT_EQ(conn->intero("SELECT COUNT(*) FROM user_role"), 1);
}

TEST_F(Apertura, SegretoEImprontaSiRiempionoSoloDoveMancano) {
    apri_database(percorso, Creazione::Consentita)->modifica("INSERT INTO project (name, source_type) VALUES ('P', 'manuale')");
    std::string segreto, impronta;
    {
        auto conn = apri_database(percorso, Creazione::Vietata);
        segreto = *conn->testo_opz("SELECT sync_secret FROM project");
        impronta = *conn->testo_opz("SELECT sync_fingerprint FROM project");
        EXPECT_NE(segreto, impronta);
        conn->modifica("UPDATE project SET sync_fingerprint = NULL");
    }
    auto conn = apri_database(percorso, Creazione::Vietata);
    EXPECT_EQ(*conn->testo_opz("SELECT sync_secret FROM project"), segreto);
    const std::string nuova = *conn->testo_opz("SELECT sync_fingerprint FROM project");
    EXPECT_EQ(nuova.size(), 36u);
    EXPECT_NE(nuova, impronta);
}

// Only the first project row, the one a file is read through, gets them.
TEST_F(Apertura, SegretoEImprontaVannoAlPrimoProgetto) {
    apri_database(percorso, Creazione::Consentita)->esegui(
        "INSERT INTO project (name, source_type) VALUES ('A', 'manuale'), ('B', 'manuale')");
    auto conn = apri_database(percorso, Creazione::Vietata);
    EXPECT_EQ(conn->intero("SELECT COUNT(*) FROM project WHERE sync_secret IS NOT NULL"), 1);
    EXPECT_EQ(*conn->testo_opz("SELECT name FROM project WHERE sync_fingerprint IS NOT NULL"), "A");
}

TEST_F(Apertura, IPercorsiNonApribiliFallisconoConIlPercorsoComeDato) {
    const std::string senza_cartella = cartella.percorso("manca/progetto.orvanta");
    EXPECT_EQ(test::errore_di([&] { apri_database(senza_cartella, Creazione::Consentita); }),
              "impossibile aprire il file: " + senza_cartella);

    // A page-supplied path is a file name, never an SQLite URI.
    const std::string uri = "file:" + percorso + "?mode=memory";
    EXPECT_EQ(test::errore_di([&] { apri_database(uri, Creazione::Consentita); }), "impossibile aprire il file: " + uri);
    EXPECT_FALSE(std::filesystem::exists(percorso));

    const std::string con_nul = percorso + std::string(1, '\0') + ".altro";
    EXPECT_EQ(test::errore_di([&] { apri_database(con_nul, Creazione::Vietata); }), "il percorso contiene un carattere NUL");
    EXPECT_FALSE(std::filesystem::exists(percorso));
}

// A file as the migration chain alone leaves it (an older build's) gets at
// its next open an index for each table a task's deletion cascades into,
// without a new schema version.
TEST_F(Apertura, LAperturaIndicizzaLeTabelleCheRimandanoAlTask) {
    test::crea_file_alla_versione(percorso, kVersioneSchema);
    auto conn = apri_database(percorso, Creazione::Vietata);
    EXPECT_EQ(conn->intero("PRAGMA user_version"), 39);
    for (const char* tabella :
         {"baseline_timephased", "snapshot_timephased", "feed_batch_item", "scope_task", "data_quality_issue"}) {
        auto st = conn->prepara(std::string("EXPLAIN QUERY PLAN SELECT 1 FROM ") + tabella + " WHERE task_id = 1");
        ASSERT_TRUE(st.passo());
        EXPECT_NE(st.testo(3).find("INDEX"), std::string::npos) << tabella << ": " << st.testo(3);
    }
}

// A failing migration rolls back alone: the file keeps the versions that
// committed before it, and the next open starts again from there.
TEST_F(Apertura, UnaMigrazioneCheFallisceLasciaLaVersionePrecedente) {
    test::crea_file_alla_versione(percorso, 9)->esegui("CREATE TABLE data_quality_issue (x INTEGER)");
    EXPECT_EQ(test::errore_di([&] { apri_database(percorso, Creazione::Vietata); }), "errore interno del database: table data_quality_issue already exists");
    Connessione conn(percorso, Creazione::Vietata);
    EXPECT_EQ(conn.intero("PRAGMA user_version"), 9);
    EXPECT_EQ(conn.intero("SELECT COUNT(*) FROM pragma_table_info('status_snapshot') WHERE name = 'state'"), 0);
}

// Another program's database is not a project, whatever its version number
// says: it is refused and left byte for byte as it was.
TEST_F(Apertura, UnDatabaseDiUnAltroProgrammaERifiutatoSenzaModifiche) {
    const char* const schemi[] = {
        "CREATE TABLE task (x INTEGER)",
        "CREATE TABLE note (testo TEXT); INSERT INTO note VALUES ('ciao'); PRAGMA user_version = 5",
        "CREATE VIEW uno AS SELECT 1",
        "CREATE TABLE t (x); PRAGMA user_version = -3",
    };
    for (const char* schema : schemi) {
        std::filesystem::remove(percorso);
        Connessione(percorso, Creazione::Consentita).esegui(schema);
        const std::string prima = contenuto(percorso);
        EXPECT_EQ(test::errore_di([&] { apri_database(percorso, Creazione::Vietata); }),
                  "il file non contiene un progetto")
            << schema;
        EXPECT_TRUE(contenuto(percorso) == prima) << schema;
    }
}

// Several connections (as several processes would) opening one new file at
// once: the write lock and the version read again under it let each
// migration and the seed run exactly once, and every open succeeds.
TEST_F(Apertura, AperturePareggiateDiUnFileNuovoRiesconoTutte) {
    constexpr int kConnessioni = 4;
    std::latch via(kConnessioni);
    std::vector<std::string> esiti(kConnessioni);
    std::vector<std::thread> fili;
    for (int i = 0; i < kConnessioni; ++i) {
        fili.emplace_back([&, i] {
            via.arrive_and_wait();
            esiti[i] = test::errore_di([&] { apri_database(percorso, Creazione::Consentita); });
        });
    }
    for (auto& f : fili) f.join();
    for (const std::string& e : esiti) EXPECT_EQ(e, "(nessun errore)");
    Connessione conn(percorso, Creazione::Vietata);
    EXPECT_EQ(conn.intero("PRAGMA user_version"), 39);
    EXPECT_EQ(conn.intero("SELECT COUNT(*) FROM user_profile"), 1);
    EXPECT_EQ(conn.intero("SELECT COUNT(*) FROM user_role"), 1);
}

}  // namespace
}  // namespace orvanta
