/*
 * Tests task_elimina and what a deletion does to the rows around the task. A locked baseline
 * blocks it; otherwise the task goes together with its baseline rows and dependencies, and punch
 * items lose their reference but stay. Summaries and successors are then settled again from the
 * children and links that remain. The tests name parents and predecessors by uid, which follows
 * creation order, so adding a task in the middle of a setup shifts those numbers.
 */
#include <gtest/gtest.h>

#include "db/core/identita.hpp"
#include "tests/supporto/chiamata.hpp"
#include "tests/supporto/piano_prova.hpp"

namespace orvanta::test {
namespace {

Json elimina(const PianoProva& p, int64_t id) { return p.argomenti({{"id", id}}); }

// The baseline is inserted unlocked, receives its task row and is locked last, so a locked
// baseline here already contains the task.
void in_baseline(const PianoProva& p, int64_t task, bool bloccata, bool archiviata = false) {
    auto conn = p.apri();
    conn->modifica(
        "INSERT INTO baseline (project_id, name, kind, created_at, locked, archiviata, global_uid) "
        "VALUES (1, 'B', 'startup', '2024-01-01T00:00:00Z', 0, ?1, ?2)",
        archiviata, nuovo_global_uid());
    // Read before the next insert, which would replace the last id with that of the baseline_task
    // row.
    const int64_t baseline = conn->ultimo_id();
    conn->modifica(
        "INSERT INTO baseline_task (baseline_id, task_id, start, global_uid) VALUES (?1, ?2, '2024-03-04', ?3)",
        baseline, task, nuovo_global_uid());
    if (bloccata) conn->modifica("UPDATE baseline SET locked = 1 WHERE id = ?1", baseline);
}

TEST(EliminaTask, BaselineBloccataETaskMancante) {
    PianoProva p;
    const int64_t bloccato = p.task("Bloccato"), archiviato = p.task("Archiviato"), libero = p.task("Libero");
    in_baseline(p, bloccato, true);
    // An archived baseline that is locked still protects its task, so archiving does not lift the
    // block.
    in_baseline(p, archiviato, true, true);
    in_baseline(p, libero, false);
    const std::string rifiuto = "il task fa parte di una baseline bloccata: non può essere eliminato";
    EXPECT_EQ(esito_errore("task_elimina", elimina(p, bloccato)), rifiuto);
    EXPECT_EQ(esito_errore("task_elimina", elimina(p, archiviato)), rifiuto);
    EXPECT_EQ(esito_errore("task_elimina", elimina(p, 999)), "task non trovato");
    // Drops the entries left by the setup, so the one read below can come only from the deletion.
    p.sql("DELETE FROM dirty_entity");
    EXPECT_EQ(esito_ok("task_elimina", elimina(p, libero)), nullptr);
    EXPECT_EQ(p.conta("SELECT count(*) FROM task"), 2);
    EXPECT_EQ(p.conta("SELECT count(*) FROM baseline_task"), 2);
    // Here conta returns the id held in the journal, not a count: the deletion is recorded under
    // the id of a task that no longer exists.
    EXPECT_EQ(p.conta("SELECT entity_id FROM dirty_entity WHERE entity = 'task'"), libero);
}

TEST(EliminaTask, FigliDipendenzeERiepiloghi) {
    PianoProva p;
    const int64_t s = p.task("S"), a = p.task("A", {{"inizio", "2024-03-04"}, {"fine", "2024-03-05"}});
    const int64_t b = p.task("B", {{"inizio", "2024-03-06"}, {"fine", "2024-03-08"}});
    const int64_t c = p.task("C", {{"inizio", "2024-03-11"}, {"durataGiorni", 1}});
    // S, A, B and C have uids 1 to 4, so "1" is S, and the "3" below is B, whose finish on Friday
    // 8 puts C on Monday 11.
    for (int64_t figlio : {a, b}) esito_ok("task_imposta_padre", p.argomenti({{"id", figlio}, {"padreUid", "1"}}));
    esito_ok("task_imposta_predecessori", p.argomenti({{"id", c}, {"predecessori", "3"}}));
    p.sql(
        "INSERT INTO punch_item (project_id, description, task_id, created_at, global_uid) "
        "SELECT 1, 'x', " +
        std::to_string(b) + ", '2024-01-01T00:00:00Z', 'g-1'");

    // A child gone: the summary is rolled up from the one left; its successor keeps its dates.
    esito_ok("task_elimina", elimina(p, b));
    EXPECT_EQ(p.riga(s)["fine"], "2024-03-05");
    EXPECT_EQ(p.riga(c)["inizio"], "2024-03-11");
    EXPECT_EQ(p.conta("SELECT count(*) FROM dependency"), 0);
    EXPECT_EQ(p.conta("SELECT count(*) FROM punch_item WHERE task_id IS NULL"), 1);

    // The last child gone: the summary becomes a plain task again and keeps its dates.
    esito_ok("task_elimina", elimina(p, a));
    EXPECT_FALSE(p.riga(s)["riepilogo"]);
    EXPECT_EQ(p.riga(s)["inizio"], "2024-03-04");
    EXPECT_EQ(p.riga(s)["fine"], "2024-03-05");

    // A summary gone: its children become top-level tasks.
    const int64_t d = p.task("D");
    // S still has uid 1 and is a plain task at this point; taking D as a child makes it a summary
    // again before it is deleted.
    esito_ok("task_imposta_padre", p.argomenti({{"id", d}, {"padreUid", "1"}}));
    esito_ok("task_elimina", elimina(p, s));
    EXPECT_EQ(p.riga(d)["padre"], nullptr);
}

// A successor's dates follow the links it has left, as on every copy the
// deletion reaches.
TEST(EliminaTask, IlSuccessoreSegueILegamiRimasti) {
    PianoProva p;
    p.task("A", {{"inizio", "2024-03-04"}, {"fine", "2024-03-05"}});
    const int64_t b = p.task("B", {{"inizio", "2024-03-04"}, {"fine", "2024-03-08"}});
    const int64_t c = p.task("C", {{"inizio", "2024-03-04"}, {"durataGiorni", 1}});
    // The later of the two finishes decides: A ends on Tuesday 5 and B on Friday 8, so C starts on
    // Monday 11. Once B is gone, A alone puts C on Wednesday 6.
    esito_ok("task_imposta_predecessori", p.argomenti({{"id", c}, {"predecessori", "1, 2"}}));
    ASSERT_EQ(p.riga(c)["inizio"], "2024-03-11");
    esito_ok("task_elimina", elimina(p, b));
    EXPECT_EQ(p.riga(c)["inizio"], "2024-03-06");
    EXPECT_EQ(p.riga(c)["fine"], "2024-03-06");
}

// A summary left without children is placed by its own links from then on.
TEST(EliminaTask, IlRiepilogoSenzaFigliSegueISuoiLegami) {
    PianoProva p;
    p.task("P", {{"inizio", "2024-03-04"}, {"fine", "2024-03-08"}});
    const int64_t s = p.task("S");
    const int64_t a = p.task("A", {{"inizio", "2024-03-04"}, {"fine", "2024-03-05"}});
    esito_ok("task_imposta_padre", p.argomenti({{"id", a}, {"padreUid", "2"}}));
    esito_ok("task_imposta_predecessori", p.argomenti({{"id", s}, {"predecessori", "1"}}));
    // While S has a child its dates come from that child, so it starts on the 4th even though its
    // predecessor ends on the 8th.
    ASSERT_EQ(p.riga(s)["inizio"], "2024-03-04");
    esito_ok("task_elimina", elimina(p, a));
    EXPECT_FALSE(p.riga(s)["riepilogo"]);
    // Now a plain task, S starts on the working day after Friday 8. It keeps the two-day length of
    // the 4th and 5th, which gives the 11th and 12th.
    EXPECT_EQ(p.riga(s)["inizio"], "2024-03-11");
    EXPECT_EQ(p.riga(s)["fine"], "2024-03-12");
}

}  // namespace
}  // namespace orvanta::test
