// Project files: creating, opening, and what every project command's opener refuses.
#include <gtest/gtest.h>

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

    auto conn = apri_database(p);
    EXPECT_EQ(conn->intero("SELECT COUNT(*) FROM project"), 1);
    EXPECT_EQ(conn->intero("SELECT green_threshold * 1000 + yellow_threshold FROM project_params"), 95085);
    EXPECT_EQ(conn->testo_opz("SELECT name FROM calendar WHERE is_default = 1"), "Standard");
    EXPECT_EQ(conn->intero("SELECT COUNT(*) FROM task") + conn->intero("SELECT COUNT(*) FROM dirty_entity"), 0);
    EXPECT_EQ(esito_ok("modifiche_non_salvate", {{"percorso", p}}), 0);

    EXPECT_EQ(esito_errore("nuovo_progetto", {{"percorso", p}, {"nome", "Altro"}}), "il file " + p + " esiste già");
    EXPECT_EQ(esito_ok("apri_progetto", {{"percorso", p}})["nome"], " Ponte Nord ");
}

TEST(Progetti, PercorsoMancante) {
    CartellaTemporanea dir;
    const auto p = dir.percorso("manca.orvanta");
    EXPECT_EQ(esito_errore("apri_progetto", {{"percorso", p}}), "il file " + p + " non esiste");
    EXPECT_FALSE(std::filesystem::exists(p));
    // A project command with the opener leaves an empty migrated database there.
    EXPECT_EQ(esito_errore("modifiche_non_salvate", {{"percorso", p}}), "il file non contiene un progetto");
    EXPECT_TRUE(std::filesystem::exists(p));
    EXPECT_EQ(esito_errore("apri_progetto", {{"percorso", p}}), "il file non contiene un progetto");
}

TEST(Progetti, FileCheNonEUnDatabase) {
    CartellaTemporanea dir;
    const auto p = dir.percorso("note.orvanta");
    std::ofstream(p) << "questo non è un database, solo testo abbastanza lungo da avere una pagina";
    EXPECT_EQ(esito_errore("apri_progetto", {{"percorso", p}}), "file is not a database");
    EXPECT_EQ(test::leggi_tutto(p), "questo non è un database, solo testo abbastanza lungo da avere una pagina");
}

// Every connection opened while this is installed refuses inserts into
// `calendar`: the creation's last insert fails after the file exists.
int rifiuta_calendario(void*, int azione, const char* tabella, const char*, const char*, const char*) {
    return azione == SQLITE_INSERT && tabella && std::string(tabella) == "calendar" ? SQLITE_DENY : SQLITE_OK;
}
int installa_rifiuto(sqlite3* db, char**, const sqlite3_api_routines*) {
    sqlite3_set_authorizer(db, rifiuta_calendario, nullptr);
    return SQLITE_OK;
}

TEST(Progetti, CreazioneFallitaRimuoveIlFile) {
    CartellaTemporanea dir;
    const auto p = dir.percorso("rotto.orvanta");
    auto ingresso = reinterpret_cast<void (*)()>(installa_rifiuto);
    sqlite3_auto_extension(ingresso);
    const auto errore = esito_errore("nuovo_progetto", {{"percorso", p}, {"nome", "Rotto"}});
    sqlite3_cancel_auto_extension(ingresso);
    EXPECT_EQ(errore, "creazione del progetto: not authorized");
    EXPECT_FALSE(std::filesystem::exists(p));
}

}  // namespace
}  // namespace orvanta
