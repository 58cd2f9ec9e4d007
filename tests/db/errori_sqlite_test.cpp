// What a user reads when the database refuses: Italian messages instead of
// SQLite's texts, through a real connection.
#include <gtest/gtest.h>

#include "db/core/connessione.hpp"
#include "tests/supporto/cartella_temporanea.hpp"
#include "tests/supporto/database_di_prova.hpp"

namespace orvanta {
namespace {

TEST(ErroriSqlite, OgniRifiutoHaIlSuoMessaggio) {
    test::CartellaTemporanea dir;
    Connessione conn(dir.percorso("p.db"), Creazione::Consentita);
    // The rows prepare the refusals: user 1 is referred to by figlia, so it can't be deleted, and
    // altra holds one row because its trigger fires per row and would stay silent on an empty
    // table.
    conn.esegui(
        "CREATE TABLE user_profile (id INTEGER PRIMARY KEY, user_uid TEXT NOT NULL UNIQUE, "
        "  active INTEGER NOT NULL DEFAULT 1 CHECK (active IN (0, 1)));"
        "CREATE TABLE altra (id INTEGER PRIMARY KEY, codice TEXT UNIQUE);"
        "CREATE TABLE figlia (id INTEGER PRIMARY KEY, padre INTEGER REFERENCES user_profile(id));"
        "CREATE TRIGGER blocco BEFORE DELETE ON altra BEGIN SELECT RAISE(ABORT, 'riga bloccata: non eliminabile'); END;"
        "INSERT INTO user_profile (id, user_uid) VALUES (1, 'admin');"
        "INSERT INTO altra (id, codice) VALUES (1, 'A');"
        "INSERT INTO figlia (padre) VALUES (1);");
    // A repeated user_uid has a message of its own, while other repeated values, whether in a
    // UNIQUE column or a primary key, share a general one. The trigger's text passes through
    // unchanged, and an error with no translation keeps SQLite's words after an Italian prefix.
    const struct {
        const char* sql;
        const char* messaggio;
    } casi[] = {
        {"INSERT INTO user_profile (user_uid) VALUES ('admin')", "esiste già un utente con questo identificativo"},
        {"INSERT INTO altra (codice) VALUES ('A')", "esiste già un elemento con gli stessi dati"},
        {"INSERT INTO altra (id) VALUES (1)", "esiste già un elemento con gli stessi dati"},
        {"INSERT INTO figlia (padre) VALUES (99)", "un elemento indicato non esiste nel progetto"},
        {"DELETE FROM user_profile WHERE id = 1", "l'elemento è ancora usato da altri dati e non può essere eliminato"},
        {"INSERT INTO user_profile (user_uid) VALUES (NULL)", "manca un valore obbligatorio"},
        {"UPDATE user_profile SET active = 2", "un valore non è tra quelli ammessi"},
        {"DELETE FROM altra", "riga bloccata: non eliminabile"},
        {"SELECT * FROM inesistente", "errore interno del database: no such table: inesistente"},
    };
    for (const auto& c : casi) {
        // Both ways in: a prepared statement and a script.
        EXPECT_EQ(test::errore_di([&] { conn.modifica(c.sql); }), c.messaggio) << c.sql;
        // The second run meets the same data as the first, because a refused statement leaves the
        // tables as they were.
        EXPECT_EQ(test::errore_di([&] { conn.esegui(c.sql); }), c.messaggio) << c.sql;
    }
}

TEST(ErroriSqlite, FileInSolaLetturaEOccupato) {
    test::CartellaTemporanea dir;
    const std::string percorso = dir.percorso("p.db");
    Connessione conn(percorso, Creazione::Consentita);
    conn.esegui("CREATE TABLE t (x INTEGER)");

    Connessione altra(percorso, Creazione::Vietata);
    // With no waiting time the second connection fails at once instead of waiting for the lock
    // held by this same thread, which could not be released meanwhile.
    sqlite3_busy_timeout(altra.grezza(), 0);
    // An immediate transaction takes the write lock when it begins, before any row is written, and
    // keeps it until conferma below. The temporary one on the other connection therefore fails
    // while it is being built.
    Transazione scrittura(conn, Transazione::Modo::Immediata);
    EXPECT_EQ(test::errore_di([&] { Transazione(altra, Transazione::Modo::Immediata); }),
              "il file di progetto è occupato da un'altra operazione: riprova");
    scrittura.conferma();

    altra.esegui("PRAGMA query_only = 1");
    EXPECT_EQ(test::errore_di([&] { altra.modifica("INSERT INTO t VALUES (1)"); }),
              "il file di progetto è in sola lettura: le modifiche non possono essere salvate");
}

}  // namespace
}  // namespace orvanta
