/*
 * Checks how a summary task takes its dates, duration and summary flag from its children, and how
 * that reaches the tasks that depend on it. The tests attach and detach children through the
 * parent command, and use SQL where a state must exist without the commands having settled it. A
 * parent is named by uid, given in creation order from 1, while the task being changed is named by
 * row id. The fixture adds no holiday, so 13 March is a working day here.
 */
#include "db/piano/task/riepiloghi.hpp"

#include <gtest/gtest.h>

#include "tests/supporto/chiamata.hpp"
#include "tests/supporto/piano_prova.hpp"

namespace orvanta::test {
namespace {

class Riepiloghi : public ::testing::Test {
protected:
    // A null uid clears the parent, which is why the parameter is Json and not a string.
    void padre(int64_t id, Json uid) const {
        esito_ok("task_imposta_padre", p.argomenti({{"id", id}, {"padreUid", uid}}));
    }
    std::string errore_padre(int64_t id, Json uid) const {
        return esito_errore("task_imposta_padre", p.argomenti({{"id", id}, {"padreUid", uid}}));
    }
    int64_t task(const char* nome, Json inizio, Json fine) const {
        return p.task(nome, {{"inizio", inizio}, {"fine", fine}});
    }
    PianoProva p;
};

TEST_F(Riepiloghi, SenzaLegamiNonScriveNulla) {
    const int64_t a = task("A", "2024-03-04", "2024-03-05");
    p.sql("UPDATE task SET is_summary = 1");
    auto conn = p.apri();
    // No task has a parent, so the flag set by hand survives, though A has no children.
    ricalcola_riepiloghi(*conn, 1);
    EXPECT_EQ(p.riga(a)["fine"], "2024-03-05");
    EXPECT_TRUE(p.riga(a)["riepilogo"]);
}

TEST_F(Riepiloghi, DateDaiFigli) {
    const int64_t s = task("S", "2023-01-02", "2023-01-03");
    const int64_t a = task("A", "2024-03-04", "2024-03-06"), b = task("B", "2024-03-05", "2024-03-08");
    padre(a, "1");
    padre(b, " 1 ");
    // Earliest start 4 March and latest finish 8 March give 5 working days, and S's own 2023 dates
    // are gone. Comparing dumps also tells 5.0 from 5.
    EXPECT_EQ(p.riga(s).dump(), Json({{"uid", "1"},
                                      {"inizio", "2024-03-04"},
                                      {"fine", "2024-03-08"},
                                      {"durata", 5.0},
                                      {"riepilogo", true},
                                      {"padre", nullptr}})
                                    .dump());
    // Only the task whose parent changed is journalled.
    EXPECT_EQ(p.conta("SELECT count(*) FROM dirty_entity WHERE entity_id = " + std::to_string(s)), 1);
    p.sql("DELETE FROM dirty_entity");
    padre(b, nullptr);
    EXPECT_EQ(p.riga(s)["fine"], "2024-03-06");
    EXPECT_EQ(p.conta("SELECT count(*) FROM dirty_entity"), 1);
}

TEST_F(Riepiloghi, FigliSenzaDate) {
    const int64_t s = task("S", "2024-03-04", "2024-03-05"), t = task("T", "2024-03-04", "2024-03-05");
    const int64_t a = task("A", nullptr, nullptr), b = task("B", "2024-03-06", nullptr);
    padre(a, "1");
    // A sole child without dates empties the parent's own dates.
    EXPECT_EQ(p.riga(s)["inizio"], nullptr);
    EXPECT_EQ(p.riga(s)["durata"], nullptr);
    padre(b, "2");
    // A single known end is still rolled up; the duration needs both.
    EXPECT_EQ(p.riga(t)["inizio"], "2024-03-06");
    EXPECT_EQ(p.riga(t)["fine"], nullptr);
    EXPECT_EQ(p.riga(t)["durata"], nullptr);
}

TEST_F(Riepiloghi, SpostareLUnicoFiglio) {
    const int64_t s = task("S", "2024-01-01", "2024-01-02"), t = task("T", "2024-01-01", "2024-01-02");
    const int64_t a = task("A", "2024-03-04", "2024-03-06"), b = task("B", "2024-03-05", "2024-03-06");
    padre(a, "1");
    padre(b, "1");
    padre(b, "2");
    // S still has A as a child here; the flag goes with the last one.
    EXPECT_TRUE(p.riga(s)["riepilogo"]);
    padre(a, "2");
    // The old parent stops being a summary and keeps its last rolled-up dates.
    EXPECT_FALSE(p.riga(s)["riepilogo"]);
    EXPECT_EQ(p.riga(s)["inizio"], "2024-03-04");
    EXPECT_EQ(p.riga(t)["inizio"], "2024-03-04");
    EXPECT_EQ(p.riga(t)["fine"], "2024-03-06");
    EXPECT_EQ(p.riga(t)["durata"], 3.0);
}

TEST_F(Riepiloghi, RiepilogoCheCambiaMuoveISuccessori) {
    const int64_t s = task("S", "2024-03-04", "2024-03-05");
    const int64_t dopo = p.task("Dopo", {{"inizio", "2024-03-06"}, {"durataGiorni", 1}});
    const int64_t a = task("A", "2024-03-04", "2024-03-05");
    esito_ok("task_imposta_predecessori", p.argomenti({{"id", dopo}, {"predecessori", "1"}}));
    // Unchanged summary dates move nothing, even where the successor drifted.
    p.sql("UPDATE task SET start_planned = '2024-04-01', finish_planned = '2024-04-01' WHERE id = " +
          std::to_string(dopo));
    // S already runs from 4 to 5 March, the same as A, so its dates do not change and the drifted
    // successor is left where it is.
    padre(a, "1");
    EXPECT_EQ(p.riga(dopo)["inizio"], "2024-04-01");
    esito_ok("task_imposta_pianificazione", p.argomenti({{"id", a}, {"inizio", "2024-03-04"}, {"fine", "2024-03-07"}}));
    EXPECT_EQ(p.riga(s)["fine"], "2024-03-07");
    EXPECT_EQ(p.riga(dopo)["inizio"], "2024-03-08");
}

// Inside the summary a link from it binds nothing (two copies can bring
// both together); once the task leaves, the link places it again, as a
// fresh settling of the plan would.
TEST_F(Riepiloghi, UscireDalRiepilogoCheLoPrecede) {
    const int64_t s = task("S", "2024-03-04", "2024-03-05");
    const int64_t a = task("A", "2024-03-04", "2024-03-05");
    const int64_t c = p.task("C", {{"inizio", "2024-03-04"}, {"durataGiorni", 2}});
    padre(a, "1");
    esito_ok("task_imposta_predecessori", p.argomenti({{"id", c}, {"predecessori", "1"}}));
    EXPECT_EQ(p.riga(c)["inizio"], "2024-03-06");
    // Set by SQL, so C becomes a child of its own predecessor with no re-dating yet.
    p.sql("UPDATE task SET parent_task_id = " + std::to_string(s) + " WHERE id = " + std::to_string(c));
    esito_ok("task_imposta_pianificazione", p.argomenti({{"id", a}, {"inizio", "2024-03-04"}, {"fine", "2024-03-11"}}));
    EXPECT_EQ(p.riga(c)["inizio"], "2024-03-06");
    // S then spans A alone, 4 to 11 March, and the link from S counts again: C takes 12 and 13.
    padre(c, nullptr);
    EXPECT_EQ(p.riga(c)["inizio"], "2024-03-12");
    EXPECT_EQ(p.riga(c)["fine"], "2024-03-13");
}

TEST_F(Riepiloghi, PadriRifiutati) {
    const int64_t a = task("A", nullptr, nullptr), b = task("B", nullptr, nullptr), c = task("C", nullptr, nullptr);
    padre(b, "1");
    padre(c, "2");
    const std::string antenato = "un task non può essere padre di se stesso o di un suo antenato";
    // A is the root of the chain A, B, C: itself, its child and its grandchild are refused alike.
    EXPECT_EQ(errore_padre(a, "1"), antenato);
    EXPECT_EQ(errore_padre(a, "2"), antenato);
    EXPECT_EQ(errore_padre(a, "3"), antenato);
    EXPECT_EQ(errore_padre(a, " 9 "), "task padre 9 non presente nel progetto");
    EXPECT_EQ(errore_padre(999, "1"), "task non trovato");
    // Blank text clears the parent as null does, and B loses the flag with its only child.
    padre(c, "  ");
    EXPECT_EQ(p.riga(c)["padre"], nullptr);
    EXPECT_FALSE(p.riga(b)["riepilogo"]);
}

TEST_F(Riepiloghi, CicloDiPadriArrivatoDaFuori) {
    const int64_t a = task("A", nullptr, nullptr), b = task("B", nullptr, nullptr);
    const int64_t c = task("C", "2024-03-04", "2024-03-05");
    // A and B become each other's parent, a state the command refuses to create.
    p.sql("UPDATE task SET parent_task_id = " + std::to_string(b) + " WHERE id = " + std::to_string(a) +
          "; UPDATE task SET parent_task_id = " + std::to_string(a) + " WHERE id = " + std::to_string(b) +
          "; DELETE FROM dirty_entity");
    const std::string ciclo = "la gerarchia dei task contiene un ciclo (task ";
    // Walking up from the new parent meets the loop.
    EXPECT_EQ(errore_padre(c, "1").rfind(ciclo, 0), 0u);
    // Any roll-up meets it too, and the command leaves nothing behind.
    EXPECT_EQ(esito_errore("task_imposta_durata", p.argomenti({{"id", c}, {"durata", 4}})).rfind(ciclo, 0), 0u);
    EXPECT_EQ(p.riga(c)["fine"], "2024-03-05");
    EXPECT_EQ(p.conta("SELECT count(*) FROM dirty_entity"), 0);
    // Clearing a parent on the loop breaks it.
    padre(a, nullptr);
    // B still has A as its parent, so A is now an ordinary summary.
    EXPECT_TRUE(p.riga(a)["riepilogo"]);
    padre(c, "1");
    EXPECT_EQ(p.riga(a)["inizio"], "2024-03-04");
}

}  // namespace
}  // namespace orvanta::test
