#include "db/core/apertura.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <latch>
#include <string>
#include <thread>
#include <vector>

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

TEST_F(Apertura, UnFileMancanteEUnFileVuotoDiventanoDatabaseAggiornatiConLAmministratore) {
    const std::string vuoto = cartella.percorso("vuoto.orvanta");
    scrivi(vuoto, "");
    for (const std::string& p : {percorso, vuoto}) {
        auto conn = apri_database(p);
        EXPECT_EQ(conn->intero("PRAGMA user_version"), 36);
        EXPECT_EQ(conn->intero("PRAGMA foreign_keys"), 1);
        EXPECT_EQ(conn->intero("SELECT COUNT(*) FROM project"), 0);
        verifica_amministratore(*conn);
    }
}

TEST_F(Apertura, IlProjectOpenerSuUnPercorsoNuovoLasciaUnFileMigratoSenzaProgetto) {
    EXPECT_EQ(test::errore_di([&] { apri_connessione_progetto(percorso); }), "il file non contiene un progetto");
    Connessione conn(percorso);
    EXPECT_EQ(conn.intero("PRAGMA user_version"), 36);
    EXPECT_EQ(conn.intero("SELECT COUNT(*) FROM user_profile"), 1);
}

TEST_F(Apertura, UnFileCheNonEUnDatabaseFallisceERestaComEra) {
    const std::string testo(4096, 'x');
    scrivi(percorso, testo);
    EXPECT_EQ(test::errore_di([&] { apri_database(percorso); }), "file is not a database");
    EXPECT_TRUE(contenuto(percorso) == testo);
    EXPECT_FALSE(std::filesystem::exists(percorso + "-journal"));
}

TEST_F(Apertura, UnFileDiVersioneSuccessivaSiApreSenzaModifiche) {
    apri_database(percorso)->modifica("INSERT INTO project (name, source_type) VALUES ('P', 'manuale')");
    apri_database(percorso);
    {
        Connessione conn(percorso);
        conn.esegui("CREATE TABLE tabella_futura (x INTEGER); PRAGMA user_version = 37;");
    }
    const std::string prima = contenuto(percorso);
    auto conn = apri_database(percorso);
    EXPECT_EQ(conn->intero("PRAGMA user_version"), 37);
    EXPECT_EQ(sqlite3_total_changes(conn->grezza()), 0);
    conn.reset();
    EXPECT_TRUE(contenuto(percorso) == prima);
}

// An up-to-date file with users and a complete project row is only read.
TEST_F(Apertura, UnFileAggiornatoNonVieneScritto) {
    apri_database(percorso)->modifica("INSERT INTO project (name, source_type) VALUES ('P', 'manuale')");
    apri_database(percorso);
    auto conn = apri_database(percorso);
    EXPECT_EQ(sqlite3_total_changes(conn->grezza()), 0);
}

TEST_F(Apertura, SenzaUtentiLAmministratoreTornaAllaProssimaApertura) {
    apri_database(percorso)->modifica("DELETE FROM user_profile");
    auto conn = apri_database(percorso);
    verifica_amministratore(*conn);
    EXPECT_EQ(conn->intero("SELECT COUNT(*) FROM user_role"), 1);
}

TEST_F(Apertura, SegretoEImprontaSiRiempionoSoloDoveMancano) {
    apri_database(percorso)->modifica("INSERT INTO project (name, source_type) VALUES ('P', 'manuale')");
    std::string segreto, impronta;
    {
        auto conn = apri_database(percorso);
        segreto = *conn->testo_opz("SELECT sync_secret FROM project");
        impronta = *conn->testo_opz("SELECT sync_fingerprint FROM project");
        EXPECT_NE(segreto, impronta);
        conn->modifica("UPDATE project SET sync_fingerprint = NULL");
    }
    auto conn = apri_database(percorso);
    EXPECT_EQ(*conn->testo_opz("SELECT sync_secret FROM project"), segreto);
    const std::string nuova = *conn->testo_opz("SELECT sync_fingerprint FROM project");
    EXPECT_EQ(nuova.size(), 36u);
    EXPECT_NE(nuova, impronta);
}

// Only the first project row, the one a file is read through, gets them.
TEST_F(Apertura, SegretoEImprontaVannoAlPrimoProgetto) {
    apri_database(percorso)->esegui(
        "INSERT INTO project (name, source_type) VALUES ('A', 'manuale'), ('B', 'manuale')");
    auto conn = apri_database(percorso);
    EXPECT_EQ(conn->intero("SELECT COUNT(*) FROM project WHERE sync_secret IS NOT NULL"), 1);
    EXPECT_EQ(*conn->testo_opz("SELECT name FROM project WHERE sync_fingerprint IS NOT NULL"), "A");
}

TEST_F(Apertura, IPercorsiNonApribiliFallisconoConIlPercorsoComeDato) {
    const std::string senza_cartella = cartella.percorso("manca/progetto.orvanta");
    EXPECT_EQ(test::errore_di([&] { apri_database(senza_cartella); }),
              "unable to open database file: " + senza_cartella);

    // A page-supplied path is a file name, never an SQLite URI.
    const std::string uri = "file:" + percorso + "?mode=memory";
    EXPECT_EQ(test::errore_di([&] { apri_database(uri); }), "unable to open database file: " + uri);
    EXPECT_FALSE(std::filesystem::exists(percorso));

    const std::string con_nul = percorso + std::string(1, '\0') + ".altro";
    EXPECT_EQ(test::errore_di([&] { apri_database(con_nul); }), "il percorso contiene un carattere NUL");
    EXPECT_FALSE(std::filesystem::exists(percorso));
}

// A failing migration rolls back alone: the file keeps the versions that
// committed before it, and the next open starts again from there.
TEST_F(Apertura, UnaMigrazioneCheFallisceLasciaLaVersionePrecedente) {
    test::crea_file_alla_versione(percorso, 9)->esegui("CREATE TABLE data_quality_issue (x INTEGER)");
    EXPECT_EQ(test::errore_di([&] { apri_database(percorso); }), "table data_quality_issue already exists");
    Connessione conn(percorso);
    EXPECT_EQ(conn.intero("PRAGMA user_version"), 9);
    EXPECT_EQ(conn.intero("SELECT COUNT(*) FROM pragma_table_info('status_snapshot') WHERE name = 'state'"), 0);
}

TEST_F(Apertura, UnDatabaseAllaVersioneZeroConUnaTabellaOmonimaNonSiMigra) {
    {
        Connessione conn(percorso);
        conn.esegui("CREATE TABLE task (x INTEGER)");
    }
    EXPECT_EQ(test::errore_di([&] { apri_database(percorso); }), "table task already exists");
    Connessione conn(percorso);
    EXPECT_EQ(conn.intero("PRAGMA user_version"), 0);
    EXPECT_EQ(conn.intero("SELECT COUNT(*) FROM sqlite_master WHERE name = 'project'"), 0);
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
            esiti[i] = test::errore_di([&] { apri_database(percorso); });
        });
    }
    for (auto& f : fili) f.join();
    for (const std::string& e : esiti) EXPECT_EQ(e, "(nessun errore)");
    Connessione conn(percorso);
    EXPECT_EQ(conn.intero("PRAGMA user_version"), 36);
    EXPECT_EQ(conn.intero("SELECT COUNT(*) FROM user_profile"), 1);
    EXPECT_EQ(conn.intero("SELECT COUNT(*) FROM user_role"), 1);
}

}  // namespace
}  // namespace orvanta
