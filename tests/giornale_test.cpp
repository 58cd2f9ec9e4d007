// The change journal: notes, captured rows and commits.
#include <gtest/gtest.h>

#include <limits>

#include "db/core/apertura.hpp"
#include "db/core/giornale.hpp"
#include "tests/supporto/cartella_temporanea.hpp"
#include "tests/supporto/progetto_prova.hpp"

namespace orvanta {
namespace {

using test::CartellaTemporanea;

// The captured form of every kind of stored value, on a bare table that
// borrows a synchronised table's name.
TEST(Giornale, RigaCompletaPerTipoDiValore) {
    CartellaTemporanea dir;
    Connessione conn(dir.percorso("nudo.db"), Creazione::Consentita);
    // The columns are deliberately out of alphabetical order, while the expected text lists the
    // keys from dati to zeta.
    conn.esegui("CREATE TABLE wbs (zeta TEXT, id INTEGER PRIMARY KEY, reale REAL, intero INTEGER, nullo TEXT, "
                "dati BLOB, infinito REAL, grande REAL)");
    // The REAL 5.0 must keep its decimal part and the INTEGER 5 must not gain one. Infinity has no
    // JSON form and is captured as null.
    conn.modifica("INSERT INTO wbs VALUES (?1, 7, 5.0, 5, NULL, x'00ff', ?2, 1e300)", "«Scavo» \"A\" \\ ü\n",
                  std::numeric_limits<double>::infinity());
    // C3 needs a continuation byte and 28, an opening parenthesis, is not one. Only C3 turns into
    // the replacement character; the parenthesis survives.
    conn.modifica("UPDATE wbs SET zeta = zeta || CAST(x'c328' AS TEXT)");  // an invalid UTF-8 sequence
    const auto riga = riga_completa(conn, "wbs", 7);
    ASSERT_TRUE(riga.has_value());
    EXPECT_EQ(testo_riga(*riga),
              R"({"dati":"<blob non supportato>","grande":1e+300,"id":7,"infinito":null,"intero":5,"nullo":null,)"
              R"("reale":5.0,"zeta":"«Scavo» \"A\" \\ ü\n�("})");
    EXPECT_FALSE(riga_completa(conn, "wbs", 8).has_value());
}

TEST(Giornale, TabellaNonSincronizzataRifiutata) {
    CartellaTemporanea dir;
    Connessione conn(dir.percorso("nudo.db"), Creazione::Consentita);
    // This database has no tables, so the expected text can only come from a check of the name
    // itself. The match is exact, although SQLite would treat WBS and wbs as the same table.
    for (const char* t : {"calendar", "WBS", "wbs; DROP TABLE x"}) {
        try {
            riga_completa(conn, t, 1);
            ADD_FAILURE() << t;
        } catch (const ErroreComando& e) {
            EXPECT_EQ(e.what(), std::string("tabella «") + t + "» non è tra quelle syncabili conosciute");
        }
    }
}

TEST(Giornale, PasswordMaiNelGiornale) {
    test::ProgettoProva p;
    auto conn = apri_database(p.percorso(), Creazione::Vietata);
    const auto riga = riga_completa(*conn, "user_profile", p.amministratore());
    ASSERT_TRUE(riga.has_value());
    EXPECT_EQ((*riga)["password_hash"], "<redatto>");
    // A NULL password gives the same marker, so the journal does not even reveal whether one is
    // set.
    conn->modifica("UPDATE user_profile SET password_hash = NULL");
    EXPECT_EQ((*riga_completa(*conn, "user_profile", p.amministratore()))["password_hash"], "<redatto>");
    // Keys in ascending byte order, whatever the column order.
    std::vector<std::string> chiavi;
    for (auto& [k, v] : riga->items()) chiavi.push_back(k);
    EXPECT_TRUE(std::is_sorted(chiavi.begin(), chiavi.end()));
}

TEST(Giornale, NoteUnicheECommitInSequenza) {
    test::ProgettoProva p;
    auto conn = apri_database(p.percorso(), Creazione::Vietata);
    // Five notes for one table and row count once. The wbs row has the same id 3 but is a separate
    // entry, hence 2 and not 6.
    for (int i = 0; i < 5; ++i) segna_modifica(*conn, "task", 3);
    segna_modifica(*conn, "wbs", 3);
    EXPECT_EQ(conta_modifiche_non_salvate(*conn), 2);

    const Json prima = {{"predecessori", "1"}};
    const Json dopo = {{"predecessori", "1, 2SS+1g"}};
    const int64_t primo = registra_commit(*conn, "locale", "task", 3, "imposta_predecessori", prima, dopo);
    EXPECT_EQ(conn->intero("SELECT local_seq FROM audit_log WHERE id = ?1", primo), 1);
    // Moving the only number to 41 shows that the next commit continues from the stored value,
    // giving 42; counting rows would give 2.
    conn->modifica("UPDATE audit_log SET local_seq = 41");
    // The two empty forms differ: a JSON null is stored as the text "null", while an absent value
    // becomes SQL NULL.
    const int64_t secondo = registra_commit(*conn, "locale", "task", 3, "elimina", Json(nullptr), std::nullopt);
    auto st = conn->prepara("SELECT local_seq, user, before_json, after_json, ts FROM audit_log WHERE id = ?1");
    st.lega(1, secondo);
    ASSERT_TRUE(st.passo());
    EXPECT_EQ(st.intero(0), 42);
    EXPECT_EQ(st.testo(1), "locale");
    EXPECT_EQ(st.testo_opz(2), "null");
    EXPECT_FALSE(st.testo_opz(3).has_value());
    EXPECT_EQ(st.testo(4).size(), 20u);
    EXPECT_EQ(conn->testo_opz("SELECT after_json FROM audit_log WHERE id = ?1", primo),
              R"({"predecessori":"1, 2SS+1g"})");
}

}  // namespace
}  // namespace orvanta
