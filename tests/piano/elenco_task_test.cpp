/*
 * Covers how tasks are read back: the elenca_task command, the elenca_task_vista function behind a
 * connection, and the lookup by uid. Rows are mostly prepared in SQL, which allows uids and values
 * that the creation command would not produce. The tests fix the order of the list, the link to
 * the WBS node, and the failure on an unreadable value.
 */
#include <gtest/gtest.h>

#include "db/piano/task/riga_task.hpp"
#include "tests/supporto/chiamata.hpp"
#include "tests/supporto/piano_prova.hpp"

namespace orvanta::test {
namespace {

std::vector<std::string> uid_elencati(const PianoProva& p) {
    std::vector<std::string> uid;
    for (const auto& r : esito_ok("elenca_task", p.argomenti())) uid.push_back(r["uid"]);
    return uid;
}

TEST(ElencoTask, OrdineDegliUid) {
    PianoProva p;
    EXPECT_EQ(esito_ok("elenca_task", p.argomenti()), Json::array());
    for (const char* uid : {"10", "2", "B", "12b", "A", "1", "0", "12"})
        p.sql(std::string("INSERT INTO task (project_id, uid_source, name) VALUES (1, '") + uid + "', 'x')");
    // Order goes by the leading number and then by text: 0, A and B count as 0, and 12 precedes
    // 12b. Plain text order would put 10 before 2.
    EXPECT_EQ(uid_elencati(p), (std::vector<std::string>{"0", "A", "B", "1", "2", "10", "12", "12b"}));
}

TEST(ElencoTask, NodoWbsECampiDellaVista) {
    PianoProva p;
    p.nodo_wbs("1");
    const int64_t senza = p.task("Senza nodo");
    const int64_t con = p.task("Con nodo", {{"codiceWbs", "1"}, {"inizio", "2024-03-04"}, {"durataGiorni", 2}});
    p.sql("UPDATE task SET is_critical = 1, float_days = 3, is_summary = 1 WHERE id = " + std::to_string(con));

    auto conn = p.apri();
    auto vista = elenca_task_vista(*conn, 1);
    ASSERT_EQ(vista.size(), 2u);
    // Uids follow creation here, so the task without a node has uid 1 and comes first.
    EXPECT_EQ(vista[0].id, senza);
    EXPECT_FALSE(vista[0].wbs);
    EXPECT_EQ(vista[1].wbs, "1");
    EXPECT_TRUE(vista[1].critico);
    EXPECT_TRUE(vista[1].riepilogo);
    EXPECT_EQ(vista[1].float_giorni, 3.0);

    // Deleting the node leaves the task without one.
    conn->esegui("DELETE FROM wbs");
    EXPECT_EQ(esito_ok("elenca_task", p.argomenti())[1]["wbs"], nullptr);
}

TEST(ElencoTask, UnValoreIlleggibileFermaLElenco) {
    PianoProva p;
    p.task("A", {{"durataGiorni", 1}});
    // SQLite keeps text that is not a number even in a numeric column. The whole list must fail
    // and name the column, not skip the row or read it as zero.
    p.sql("UPDATE task SET duration_planned_days = 'molti'");
    EXPECT_NE(esito_errore("elenca_task", p.argomenti()).find("duration_planned_days"), std::string::npos);
}

TEST(ElencoTask, TrovaPerUid) {
    PianoProva p;
    const int64_t id = p.task("A");
    const int64_t riepilogo = p.task("S");
    p.sql("UPDATE task SET is_summary = 1 WHERE id = " + std::to_string(riepilogo));
    auto conn = p.apri();
    EXPECT_EQ(trova_task_per_uid(*conn, 1, "1"), id);
    // Uid 2 is the summary, "1 " shows that the uid is not trimmed, and 9 does not exist; the
    // three share one message.
    for (const char* uid : {"2", "1 ", "9"}) {
        try {
            trova_task_per_uid(*conn, 1, uid);
            ADD_FAILURE() << uid;
        } catch (const ErroreComando& e) {
            EXPECT_EQ(std::string(e.what()), std::string("task UID ") + uid + " non trovato o di riepilogo");
        }
    }
}

}  // namespace
}  // namespace orvanta::test
