// Project files: creating, opening, and what every project command's opener refuses.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>

#include <sqlite3.h>

#include "db/core/apertura.hpp"
#include "tests/supporto/cartella_temporanea.hpp"
#include "tests/supporto/chiamata.hpp"

namespace orvanta {
namespace {

using test::CartellaTemporanea;
using test::esito_errore;
using test::esito_ok;

// Creates and opens project files through the commands, then looks at the file and its folder from
// outside. The failure tests hook into SQLite with an extension that sets an authorizer on each
// new connection; it acts at the insert into calendar, when the database is built but not yet at
// its final path. Whether that step is denied, kills the process or lets another file appear, the
// path must never hold a half-built project. The full-disk test gets the same result through a
// limit on file size.
TEST(Progetti, CreaPoiApri) {
    CartellaTemporanea dir;
    const auto p = dir.percorso("Ponte Nord.orvanta");
    const Json info = esito_ok("nuovo_progetto", {{"percorso", p}, {"nome", " Ponte Nord "}});
    EXPECT_EQ(info.dump(), Json({{"percorso", p},
                                 {"nome", " Ponte Nord "},
                                 {"origine", "manuale"},
                                 {"dataInizio", nullptr},
                                 {"dataFinePrevista", nullptr},
                                 {"dataDiStato", nullptr}})
                               .dump());
    EXPECT_EQ(esito_ok("apri_progetto", {{"percorso", p}}), info);

    auto conn = apri_database(p, Creazione::Vietata);
    EXPECT_EQ(conn->intero("SELECT COUNT(*) FROM project"), 1);
    // Packs both thresholds into one number: green 95 and yellow 85 give 95 * 1000 + 85 = 95085.
    EXPECT_EQ(conn->intero("SELECT green_threshold * 1000 + yellow_threshold FROM project_params"), 95085);
    EXPECT_EQ(conn->testo_opz("SELECT name FROM calendar WHERE is_default = 1"), "Standard");
    // Neither count can be negative, so a sum of 0 means that both tables are empty.
    EXPECT_EQ(conn->intero("SELECT COUNT(*) FROM task") + conn->intero("SELECT COUNT(*) FROM dirty_entity"), 0);
    EXPECT_EQ(esito_ok("modifiche_non_salvate", {{"percorso", p}}), 0);

    EXPECT_EQ(esito_errore("nuovo_progetto", {{"percorso", p}, {"nome", "Altro"}}), "il file " + p + " esiste già");
    EXPECT_EQ(esito_ok("apri_progetto", {{"percorso", p}})["nome"], " Ponte Nord ");
    // The file was built under another name: nothing else is left in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.radice()), {}), 1);
}

TEST(Progetti, FileCheNonEUnDatabase) {
    CartellaTemporanea dir;
    const auto p = dir.percorso("note.orvanta");
    std::ofstream(p) << "questo non è un database, solo testo abbastanza lungo da avere una pagina";
    EXPECT_EQ(esito_errore("apri_progetto", {{"percorso", p}}), "il file non è un progetto di Orvanta");
    // A refused open must leave a foreign file byte for byte as it was.
    EXPECT_EQ(test::leggi_tutto(p), "questo non è un database, solo testo abbastanza lungo da avere una pagina");
}

// Counts hidden entries as well, so a leftover working file or journal beside the project would
// show.
std::size_t voci(const CartellaTemporanea& dir) {
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(dir.radice()), {}));
}

// Installs `ingresso` on every connection opened while it lives.
class Estensione {
public:
    // SQLite keeps automatic extensions in a list for the whole process and takes them as plain
    // void functions, hence the cast to the type it stores.
    explicit Estensione(int (*ingresso)(sqlite3*, char**, const sqlite3_api_routines*))
        : ingresso_(reinterpret_cast<void (*)()>(ingresso)) {
        sqlite3_auto_extension(ingresso_);
    }
    // Without this, the hook would also reach the connections of later tests.
    ~Estensione() { sqlite3_cancel_auto_extension(ingresso_); }
    // A copy would cancel the registration when destroyed, while the first object still relied on
    // it.
    Estensione(const Estensione&) = delete;
    Estensione& operator=(const Estensione&) = delete;

private:
    void (*ingresso_)();
};

// The last insert of a creation, when the file is built but not yet published.
bool inserisce_calendario(int azione, const char* tabella) {
    // The authorizer is called for many kinds of action, and for some the name is null, so it is
    // tested before a string is built from it.
    return azione == SQLITE_INSERT && tabella && std::string(tabella) == "calendar";
}

// SQLite asks the authorizer while it compiles a statement, so a denial makes the preparation of
// the insert fail before it writes anything.
int rifiuta_calendario(void*, int azione, const char* tabella, const char*, const char*, const char*) {
    return inserisce_calendario(azione, tabella) ? SQLITE_DENY : SQLITE_OK;
}
int installa_rifiuto(sqlite3* db, char**, const sqlite3_api_routines*) {
    sqlite3_set_authorizer(db, rifiuta_calendario, nullptr);
    return SQLITE_OK;
}

TEST(Progetti, CreazioneFallitaNonLasciaFile) {
    CartellaTemporanea dir;
    const auto p = dir.percorso("rotto.orvanta");
    std::string errore;
    {
        // The inner scope removes the hook before the checks run.
        Estensione rifiuto(installa_rifiuto);
        errore = esito_errore("nuovo_progetto", {{"percorso", p}, {"nome", "Rotto"}});
    }
    EXPECT_EQ(errore, "creazione del progetto: accesso al file di progetto negato");
    EXPECT_EQ(voci(dir), 0u);
}

// A process killed while it builds the file leaves nothing at the path, and
// the next creation there succeeds.
int muori(void*, int azione, const char* tabella, const char*, const char*, const char*) {
    // SIGKILL cannot be caught, so neither destructors nor cleanup code run, as in a real sudden
    // end.
    if (inserisce_calendario(azione, tabella)) ::raise(SIGKILL);
    return SQLITE_OK;
}
int installa_morte(sqlite3* db, char**, const sqlite3_api_routines*) {
    sqlite3_set_authorizer(db, muori, nullptr);
    return SQLITE_OK;
}

TEST(Progetti, CreazioneInterrottaNonLasciaUnFileAMeta) {
    CartellaTemporanea dir;
    const auto p = dir.percorso("interrotto.orvanta");
    const pid_t figlio = ::fork();
    ASSERT_GE(figlio, 0);
    if (figlio == 0) {
        // Registered after the fork, so the hook exists only in the child; the parent can create
        // the project normally below.
        Estensione morte(installa_morte);
        // The call should not return. If it does, the child leaves with code 0 and WIFSIGNALED
        // fails in the parent; _exit also keeps the child from running on into the rest of the
        // test program.
        chiama_comando("nuovo_progetto", Json{{"percorso", p}, {"nome", "I"}}.dump());
        ::_exit(0);
    }
    int stato = 0;
    ASSERT_EQ(::waitpid(figlio, &stato, 0), figlio);
    ASSERT_TRUE(WIFSIGNALED(stato));
    EXPECT_FALSE(std::filesystem::exists(p));
    EXPECT_EQ(esito_errore("apri_progetto", {{"percorso", p}}), "il file " + p + " non esiste");
    // Whatever the killed process left under a working name must not stand in the way of a second
    // attempt.
    EXPECT_EQ(esito_ok("nuovo_progetto", {{"percorso", p}, {"nome", "I"}})["nome"], "I");
}

// The file system filling up half-way through the migrations.
TEST(Progetti, CreazioneSuDiscoPienoNonLasciaFile) {
    CartellaTemporanea dir;
    const auto p = dir.percorso("pieno.orvanta");
    rlimit prima{};
    getrlimit(RLIMIT_FSIZE, &prima);
    // Going over the limit raises SIGXFSZ, which by default ends the process; when ignored, the
    // write fails with an error that the command can report.
    auto segnale = std::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit is lowered, to 65536 bytes. The hard limit stays, so the old value can
    // be set again afterwards.
    rlimit stretto = prima;
    stretto.rlim_cur = 64 * 1024;
    setrlimit(RLIMIT_FSIZE, &stretto);
    const auto errore = esito_errore("nuovo_progetto", {{"percorso", p}, {"nome", "Pieno"}});
    // Restored before the checks, since the limit holds for every file this process writes.
    setrlimit(RLIMIT_FSIZE, &prima);
    std::signal(SIGXFSZ, segnale);
    EXPECT_EQ(errore, "errore di lettura o scrittura del file di progetto");
    EXPECT_EQ(voci(dir), 0u);
}

// Another program putting a file at the path while the project is built:
// that file wins, unchanged, and the creation fails.
std::string percorso_conteso;
// SQLite accepts only a plain function here, so the path reaches it through the global, which must
// be set before the command starts.
int crea_concorrente(void*, int azione, const char* tabella, const char*, const char*, const char*) {
    if (inserisce_calendario(azione, tabella)) std::ofstream(percorso_conteso) << "di qualcun altro";
    return SQLITE_OK;
}
int installa_concorrente(sqlite3* db, char**, const sqlite3_api_routines*) {
    sqlite3_set_authorizer(db, crea_concorrente, nullptr);
    return SQLITE_OK;
}

TEST(Progetti, UnFileComparsoDuranteLaCreazioneNonVieneSostituito) {
    CartellaTemporanea dir;
    percorso_conteso = dir.percorso("conteso.orvanta");
    std::string errore;
    {
        Estensione concorrente(installa_concorrente);
        errore = esito_errore("nuovo_progetto", {{"percorso", percorso_conteso}, {"nome", "C"}});
    }
    EXPECT_EQ(errore, "il file " + percorso_conteso + " esiste già");
    EXPECT_EQ(test::leggi_tutto(percorso_conteso), "di qualcun altro");
    // The other program's file is the only entry: the project built under a working name has been
    // removed.
    EXPECT_EQ(voci(dir), 1u);
}

}  // namespace
}  // namespace orvanta
