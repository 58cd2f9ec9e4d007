/*
 * Checks how moving a task, or changing its predecessors, re-dates the tasks behind it. The
 * fixture tests build a small plan, edit it through the task commands or by SQL, then read the
 * resulting dates back. Spans count working days, so they jump over weekends and the 13 March
 * holiday. Predecessor text names tasks by uid, and uids follow creation order from 1, so the
 * order in which a test creates its tasks matters.
 */
#include "db/piano/task/programmazione.hpp"

#include <gtest/gtest.h>

#include "tests/supporto/chiamata.hpp"
#include "tests/supporto/contatore_query.hpp"
#include "tests/supporto/piano_prova.hpp"

namespace orvanta::test {
namespace {

// March 2024 on Monday to Friday: Fri 1, Mon 4 … Fri 8, Mon 11, Tue 12,
// Wed 13 a holiday, Thu 14, Fri 15.
class Propagazione : public ::testing::Test {
protected:
    // The calendar comes from the row with is_default = 1; without such a row this would insert
    // nothing, and the expected spans that cross 13 March would be wrong.
    Propagazione() {
        p.sql(
            "INSERT INTO calendar_exception (calendar_id, date, is_working) "
            "SELECT id, '2024-03-13', 0 FROM calendar WHERE is_default = 1");
    }
    // The text replaces the previous list instead of adding to it, which lets one task go through
    // many cases in turn.
    void predecessori(int64_t id, const std::string& testo) const {
        esito_ok("task_imposta_predecessori", p.argomenti({{"id", id}, {"predecessori", testo}}));
    }
    void date(int64_t id, const char* inizio, const char* fine) const {
        esito_ok("task_imposta_pianificazione", p.argomenti({{"id", id}, {"inizio", inizio}, {"fine", fine}}));
    }
    std::string periodo(int64_t id) const {
        const Json r = p.riga(id);
        return r["inizio"].get<std::string>() + " " + r["fine"].get<std::string>();
    }
    int64_t task(const char* nome, const char* inizio, double durata) const {
        return p.task(nome, {{"inizio", inizio}, {"durataGiorni", durata}});
    }
    PianoProva p;
};

TEST_F(Propagazione, TipiERitardi) {
    const int64_t pred = p.task("P", {{"inizio", "2024-03-04"}, {"fine", "2024-03-08"}});
    const int64_t succ = task("S", "2024-06-03", 3);
    const int64_t frazione = task("S2", "2024-06-03", 2.2);
    // S lasts 3 days and P runs from Mon 4 to Fri 8. With 1FS+1g the link gives Mon 11, the delay
    // Tue 12, and the days are 12, 14 and 15. With 1FF+3 the finish comes first, Fri 8 plus 3
    // working days = Thu 14, and the start is counted back: 14, 12, 11. Part-day delays are
    // rounded: 3h gives 0 days, 4h gives 1.
    const std::vector<std::pair<std::string, std::string>> casi = {
        {"1", "2024-03-11 2024-03-14"},      {"1FS+1g", "2024-03-12 2024-03-15"},  {"1FS-1", "2024-03-08 2024-03-12"},
        {"1+0.5g", "2024-03-12 2024-03-15"}, {"1+0.4", "2024-03-11 2024-03-14"},   {"1-0.5d", "2024-03-08 2024-03-12"},
        {"1+3h", "2024-03-11 2024-03-14"},   {"1+4h", "2024-03-12 2024-03-15"},    {"1SS", "2024-03-04 2024-03-06"},
        {"1SS+2", "2024-03-06 2024-03-08"},  {"1SS-1", "2024-03-01 2024-03-05"},   {"1FF", "2024-03-06 2024-03-08"},
        {"1FF+1", "2024-03-07 2024-03-11"},  {"1FF+2", "2024-03-08 2024-03-12"},   {"1FF+3", "2024-03-11 2024-03-14"},
        {"1SF", "2024-02-29 2024-03-04"},    {"1SF+1.5", "2024-03-04 2024-03-06"},
    };
    for (const auto& [testo, atteso] : casi) {
        predecessori(succ, testo);
        EXPECT_EQ(periodo(succ), atteso) << testo;
        // A duration of 2.2 days counts as 3.
        predecessori(frazione, testo);
        EXPECT_EQ(periodo(frazione), atteso) << testo << " (2.2)";
    }
    EXPECT_EQ(periodo(pred), "2024-03-04 2024-03-08");
}

TEST_F(Propagazione, CatenaERegoleDelPasso) {
    const int64_t a = task("A", "2024-03-04", 2), b = task("B", "2024-05-06", 2), c = task("C", "2024-05-06", 2);
    predecessori(b, "1");
    predecessori(c, "2");
    EXPECT_EQ(periodo(b), "2024-03-06 2024-03-07");
    EXPECT_EQ(periodo(c), "2024-03-08 2024-03-11");
    // Moving the first task two weeks earlier moves the others earlier too.
    date(a, "2024-02-19", "2024-02-20");
    EXPECT_EQ(periodo(b), "2024-02-21 2024-02-22");
    EXPECT_EQ(periodo(c), "2024-02-23 2024-02-26");
    // A date edit keeps the typed dates even against the predecessors.
    date(b, "2024-02-01", "2024-02-02");
    EXPECT_EQ(periodo(b), "2024-02-01 2024-02-02");
    EXPECT_EQ(periodo(c), "2024-02-05 2024-02-06");
    // The dates moved along are not journalled; the edited tasks are.
    EXPECT_EQ(p.conta("SELECT count(*) FROM dirty_entity"), 3);
}

TEST_F(Propagazione, DiamanteEPredecessoreSenzaDate) {
    const int64_t a = task("A", "2024-03-04", 2), b = task("B", "2024-03-04", 3), c = task("C", "2024-03-04", 1);
    const int64_t d = task("D", "2024-03-04", 2);
    const int64_t senza = p.task("Senza date");
    predecessori(b, "1");
    predecessori(c, "1");
    // D waits for the latest of its dated predecessors: B ends Fri 8 and C Wed 6, so D starts Mon
    // 11. Task 5 has no dates and sets no limit.
    predecessori(d, "2, 3, 5");
    EXPECT_EQ(periodo(d), "2024-03-11 2024-03-12");
    date(a, "2024-03-05", "2024-03-06");
    EXPECT_EQ(periodo(b), "2024-03-07 2024-03-11");
    EXPECT_EQ(periodo(c), "2024-03-07 2024-03-07");
    EXPECT_EQ(periodo(d), "2024-03-12 2024-03-14");
    EXPECT_EQ(p.riga(senza)["inizio"], nullptr);
}

TEST_F(Propagazione, SuccessoreSenzaDurata) {
    const int64_t a = task("A", "2024-03-04", 1);
    const int64_t b = p.task("B", {{"inizio", "2024-04-01"}, {"fine", "2024-04-02"}});
    const int64_t c = task("C", "2024-03-04", 1);
    // With no planned duration there is no length to lay out again, so B keeps its dates when A
    // moves; C is still placed after B's own finish, 2 April.
    p.sql("UPDATE task SET duration_planned_days = NULL WHERE id = " + std::to_string(b));
    predecessori(b, "1");
    predecessori(c, "2");
    date(a, "2024-03-05", "2024-03-05");
    EXPECT_EQ(periodo(b), "2024-04-01 2024-04-02");
    EXPECT_EQ(periodo(c), "2024-04-03 2024-04-03");
}

// A chain of `lunghezza` one-day tasks after the first, all dated far away.
int64_t catena(const PianoProva& p, int lunghezza) {
    const int64_t primo = p.task("T1", {{"inizio", "2024-01-01"}, {"durataGiorni", 1}});
    auto conn = p.apri();
    Transazione tx(*conn);
    for (int i = 2; i <= lunghezza; ++i) {
        conn->modifica(
            "INSERT INTO task (project_id, uid_source, name, start_planned, finish_planned, "
            "duration_planned_days) VALUES (1, ?1, ?1, '2030-01-01', '2030-01-01', 1)",
            std::to_string(i));
        // Both ids are read before this INSERT runs, so they still refer to the task just added
        // and the one before it; this relies on task ids being consecutive, T1 included.
        conn->modifica("INSERT INTO dependency (pred_id, succ_id, type) VALUES (?1, ?2, 'FS')", conn->ultimo_id() - 1,
                       conn->ultimo_id());
    }
    tx.conferma();
    return primo;
}

TEST_F(Propagazione, CatenaLunga) {
    const int64_t primo = catena(p, 300);
    // The rows came in by SQL and still stand in 2030; setting the first task to the dates it
    // already has is what sends the chain through propagation.
    date(primo, "2024-01-01", "2024-01-01");
    // 300 working days from Monday 1 January 2024 without the holiday of 13 March.
    EXPECT_EQ(p.apri()->testo_opz("SELECT finish_planned FROM task WHERE uid_source = '300'"), "2025-02-24");
}

// The plan is read with a fixed number of queries however many tasks and
// links a change reaches; only the writes grow with them.
TEST(PropagazioneLetture, NonCresconoConLaCatena) {
    auto letture = [](int lunghezza) {
        PianoProva p;
        const int64_t primo = catena(p, lunghezza);
        // Created after the chain, so the set-up queries stay out of the count.
        ContatoreQuery contatore;
        esito_ok("task_imposta_pianificazione",
                 p.argomenti({{"id", primo}, {"inizio", "2024-01-02"}, {"fine", "2024-01-02"}}));
        int64_t select = 0;
        for (const auto& sql : contatore.testi()) select += sql.starts_with("SELECT");
        return select;
    };
    EXPECT_EQ(letture(10), letture(80));
}

TEST_F(Propagazione, CicliRifiutatiEMemorizzati) {
    const int64_t a = task("A", "2024-03-04", 1), b = task("B", "2024-03-04", 1), c = task("C", "2024-03-04", 1);
    predecessori(b, "1");
    predecessori(c, "2");
    EXPECT_EQ(esito_errore("task_imposta_predecessori", p.argomenti({{"id", a}, {"predecessori", "3"}})),
              "il predecessore 3 crea un ciclo di dipendenze");
    EXPECT_EQ(esito_errore("task_imposta_predecessori", p.argomenti({{"id", a}, {"predecessori", "1"}})),
              "un task non può essere predecessore di se stesso");
    predecessori(c, "1, 2");

    // A cycle that came from elsewhere: X and Y follow each other, and both follow A.
    const int64_t x = task("X", "2024-09-02", 1), y = task("Y", "2024-09-02", 1), z = task("Z", "2024-09-02", 1);
    p.sql("INSERT INTO dependency (pred_id, succ_id, type) VALUES (" + std::to_string(a) + ", " + std::to_string(x) +
          ", 'FS'), (" + std::to_string(x) + ", " + std::to_string(y) + ", 'FS'), (" + std::to_string(y) + ", " +
          std::to_string(x) + ", 'FS'), (" + std::to_string(y) + ", " + std::to_string(z) + ", 'FS')");
    date(a, "2024-03-11", "2024-03-11");
    EXPECT_EQ(periodo(b), "2024-03-12 2024-03-12");
    // X follows A but sits on the loop, so it stays; Z is only behind the loop and stays too,
    // while B, outside it, moves as usual.
    EXPECT_EQ(periodo(x), "2024-09-02 2024-09-02");
    EXPECT_EQ(periodo(z), "2024-09-02 2024-09-02");
    // On a cycle the given task itself moves nothing.
    auto conn = p.apri();
    propaga_dipendenze(*conn, 1, x, true);
    EXPECT_EQ(periodo(z), "2024-09-02 2024-09-02");
}

TEST_F(Propagazione, RiepiloghiSuTreLivelli) {
    const int64_t nonno = p.task("Nonno"), padre = p.task("Padre"), figlio = p.task("Riepilogo");
    const int64_t a = task("A", "2024-03-04", 2), b = task("B", "2024-03-05", 4), c = task("C", "2024-03-11", 1);
    const int64_t dopo = task("Dopo", "2024-01-01", 1);
    auto padre_di = [&](int64_t id, const char* uid) {
        esito_ok("task_imposta_padre", p.argomenti({{"id", id}, {"padreUid", uid}}));
    };
    padre_di(a, "3");
    padre_di(b, "3");
    padre_di(figlio, "2");
    padre_di(c, "2");
    padre_di(padre, "1");
    predecessori(dopo, "1");
    EXPECT_EQ(periodo(figlio), "2024-03-04 2024-03-08");
    EXPECT_EQ(periodo(padre), "2024-03-04 2024-03-11");
    EXPECT_EQ(periodo(nonno), "2024-03-04 2024-03-11");
    // Working days from Mon 4 to Mon 11: 4, 5, 6, 7, 8 and 11 make 6, not the 7 that the durations
    // of A, B and C add up to.
    EXPECT_EQ(p.riga(nonno)["durata"], 6.0);
    EXPECT_EQ(periodo(dopo), "2024-03-12 2024-03-12");
    // A deep change climbs to the top and moves the grandparent's successor.
    esito_ok("task_imposta_durata", p.argomenti({{"id", b}, {"durata", 7}}));
    // 7 days from Tue 5 are 5, 6, 7, 8, 11, 12 and 14. B now ends after C, so its finish becomes
    // that of the three summaries, and Dopo moves to Fri 15.
    EXPECT_EQ(periodo(b), "2024-03-05 2024-03-14");
    EXPECT_EQ(periodo(nonno), "2024-03-04 2024-03-14");
    EXPECT_EQ(periodo(dopo), "2024-03-15 2024-03-15");
    EXPECT_TRUE(p.riga(nonno)["riepilogo"]);
}

// A day counts 480 minutes and an exact half goes away from zero: 720 is 1.5 days and gives 2,
// -240 gives -1. Just short of a half falls back: 239 gives 0 and -719 gives -1.
TEST(RitardoInGiorni, MezzoGiornoSiArrotondaVersoLEsterno) {
    const std::vector<std::pair<int64_t, int64_t>> casi = {{240, 1}, {-240, -1}, {720, 2}, {200, 0}, {-200, 0},
                                                           {239, 0}, {-719, -1}, {0, 0},   {960, 2}};
    for (const auto& [minuti, giorni] : casi) EXPECT_EQ(ritardo_in_giorni(minuti), giorni) << minuti;
}

}  // namespace
}  // namespace orvanta::test
