// A governance write and its journal note land together: when the note
// cannot be written the command fails and leaves nothing behind.
#include <gtest/gtest.h>

#include "db/core/apertura.hpp"
#include "tests/supporto/piano_sql.hpp"
#include "tests/supporto/utenti_prova.hpp"

namespace orvanta {
namespace {

using test::aggiungi_task;
using test::aggiungi_wbs;

// The trigger below raises this text and every case expects it word for word. An argument refused
// earlier, or a row not found, would give another message and fail the test.
constexpr const char* kGuasto = "giornale non disponibile";

TEST(ScrittureAtomiche, GiornaleInErroreNonLasciaNulla) {
    test::ProgettoProva p;
    const int64_t coord = test::aggiungi_coordinatore(p);
    auto conn = apri_database(p.percorso(), Creazione::Vietata);
    const int64_t nodo = aggiungi_wbs(*conn, "1", 10);
    aggiungi_task(*conn, "1", nodo);
    // Seeded by hand with id 1, the id that the change request and the archive and scope cases
    // refer to.
    conn->modifica("INSERT INTO baseline (id, project_id, name, kind, created_at, locked) VALUES (1, ?1, 'B', 'stima',"
                   " 't', 1)",
                   test::id_progetto(*conn));
    conn->modifica("INSERT INTO change_request (id, project_id, baseline_from_id, requested_at, reason) VALUES"
                   " (1, ?1, 1, 't', 'r')",
                   test::id_progetto(*conn));
    // Each query covers what its command would write. The scope case adds two counts, and the
    // approval case joins the baseline count to the request's status, so one half written alone
    // shows too.
    const struct {
        const char* comando;
        Json argomenti;
        const char* stato;  // a query whose answer must not change
    } casi[] = {
        {"blocca_baseline_budget",
         {{"attoreId", coord}, {"nome", "B"}, {"tipo", "stima"}, {"bacIndiretto", 1}, {"bacContingency", 1}},
         "SELECT COUNT(*) FROM baseline"},
        {"archivia_baseline", {{"attoreId", coord}, {"id", 1}}, "SELECT SUM(archiviata) FROM baseline"},
        {"imposta_budget_wbs", {{"codice", "1"}, {"budget", 99}}, "SELECT TOTAL(bac) FROM wbs"},
        {"crea_perimetro", {{"nome", "P"}, {"codiceWbs", "1"}},
         "SELECT (SELECT COUNT(*) FROM scope) + (SELECT COUNT(*) FROM scope_task)"},
        {"approva_change_request", {{"attoreId", coord}, {"id", 1}},
         "SELECT (SELECT COUNT(*) FROM baseline) || status FROM change_request"},
        {"imposta_baseline_scope", {{"attoreId", coord}, {"baselineId", 1}, {"wbsId", nodo}, {"incluso", false}},
         "SELECT COUNT(*) FROM baseline_scope"},
    };
    // Created after the seed rows, so only the commands meet it. It is stored in the database
    // file, so it holds for other connections as well.
    conn->esegui(std::string("CREATE TRIGGER guasto BEFORE INSERT ON dirty_entity BEGIN SELECT RAISE(ABORT, '") +
                 kGuasto + "'); END");
    for (const auto& c : casi) {
        // Read anew for each case, since all of them share one database.
        const auto prima = conn->testo_opz(c.stato);
        EXPECT_EQ(test::esito_errore(c.comando, p.argomenti(c.argomenti)), kGuasto) << c.comando;
        EXPECT_EQ(conn->testo_opz(c.stato), prima) << c.comando;
    }
}

}  // namespace
}  // namespace orvanta
