/*
 * Tests the two commands that reschedule an existing task, one setting its dates and the other its
 * duration. Setting both dates derives the duration, and setting a duration derives the finish
 * from the start, after predecessors have had their say on that start. A summary refuses both
 * commands because its values come from its children. Most tables run in order on one task, so
 * what a row leaves in place is the starting point of the next.
 */
#include <gtest/gtest.h>

#include "tests/supporto/chiamata.hpp"
#include "tests/supporto/piano_prova.hpp"

namespace orvanta::test {
namespace {

// GoogleTest builds a new fixture for each test, so p starts as a separate plan. The helpers take
// Json instead of dates and numbers so that null and malformed text can be sent too.
class Pianificazione : public ::testing::Test {
protected:
    Json date(int64_t id, Json inizio, Json fine) const {
        return p.argomenti({{"id", id}, {"inizio", inizio}, {"fine", fine}});
    }
    Json durata(int64_t id, Json giorni) const { return p.argomenti({{"id", id}, {"durata", giorni}}); }
    PianoProva p;
};

TEST_F(Pianificazione, DateScritteEDurataDerivata) {
    const int64_t t = p.task("T", {{"inizio", "2024-03-04"}, {"durataGiorni", 2}});
    struct Caso {
        Json inizio, fine;
        Json atteso_inizio, atteso_fine, atteso_durata;
    };
    // Saturday 9 March gives 0 working days, and Saturday 15 to Monday 17 March 2025 gives 1. The
    // last two rows have one date missing, so nothing is derived and the duration of 1 from the
    // third row stays; moving the rows would change what they expect.
    const std::vector<Caso> casi = {
        {"2024-03-04", "2024-03-08", "2024-03-04", "2024-03-08", 5.0},
        {"2024-03-09", "2024-03-09", "2024-03-09", "2024-03-09", 0.0},
        {"15.03.2025", "2025-3-17", "2025-03-15", "2025-03-17", 1.0},
        {"2025-03-15", nullptr, "2025-03-15", nullptr, 1.0},
        {"  ", "2025-03-20", nullptr, "2025-03-20", 1.0},
    };
    for (const auto& c : casi) {
        EXPECT_EQ(esito_ok("task_imposta_pianificazione", date(t, c.inizio, c.fine)), nullptr);
        const Json r = p.riga(t);
        EXPECT_EQ(r["inizio"], c.atteso_inizio) << c.inizio;
        EXPECT_EQ(r["fine"], c.atteso_fine) << c.inizio;
        EXPECT_EQ(r["durata"], c.atteso_durata) << c.inizio;
    }
    // Creation and five edits of the same task share one journal entry.
    EXPECT_EQ(p.conta("SELECT count(*) FROM dirty_entity"), 1);
}

TEST_F(Pianificazione, DurataScritta) {
    const int64_t t = p.task("T", {{"inizio", "2024-03-07"}, {"durataGiorni", 1}});
    const int64_t senza_inizio = p.task("S", {{"fine", "2024-03-08"}, {"durataGiorni", 1}});
    // The start is Thursday 7, so 3 days take Thursday, Friday and Monday 11, and 2.5 days end on
    // that same Monday. A null duration clears the field but leaves the finish set by the row
    // before.
    const std::vector<std::tuple<Json, Json, Json>> casi = {
        {3, "2024-03-11", 3.0}, {0, "2024-03-07", 0.0}, {2.5, "2024-03-11", 2.5}, {nullptr, "2024-03-11", nullptr}};
    for (const auto& [giorni, fine, salvata] : casi) {
        esito_ok("task_imposta_durata", durata(t, giorni));
        EXPECT_EQ(p.riga(t)["fine"], fine) << giorni;
        EXPECT_EQ(p.riga(t)["durata"], salvata) << giorni;
    }
    // Without a start there is nothing to count from: the duration is saved and the finish stays
    // where it was.
    esito_ok("task_imposta_durata", durata(senza_inizio, 4));
    EXPECT_EQ(p.riga(senza_inizio)["fine"], "2024-03-08");
    EXPECT_EQ(p.riga(senza_inizio)["durata"], 4.0);
}

TEST_F(Pianificazione, DurataRiprogrammaDaiPredecessori) {
    const int64_t pred = p.task("P", {{"inizio", "2024-03-04"}, {"fine", "2024-03-05"}});
    const int64_t t = p.task("T", {{"inizio", "2024-04-01"}, {"durataGiorni", 1}});
    // Inserted in SQL, the link does not move T, which stays in April until the next edit. Setting
    // the duration then places T after Tuesday 5, and its two days run from the 6th to the 7th.
    p.sql("INSERT INTO dependency (pred_id, succ_id, type) VALUES (" + std::to_string(pred) + ", " + std::to_string(t) +
          ", 'FS')");
    esito_ok("task_imposta_durata", durata(t, 2));
    EXPECT_EQ(p.riga(t)["inizio"], "2024-03-06");
    EXPECT_EQ(p.riga(t)["fine"], "2024-03-07");
}

TEST_F(Pianificazione, Rifiuti) {
    const int64_t padre = p.task("Padre", {{"inizio", "2024-03-04"}, {"durataGiorni", 1}});
    const int64_t t = p.task("T", {{"inizio", "2024-03-04"}, {"durataGiorni", 1}});
    const int64_t figlio = p.task("Figlio", {{"inizio", "2024-03-04"}, {"durataGiorni", 1}});
    esito_ok("task_imposta_padre", p.argomenti({{"id", figlio}, {"padreUid", "1"}}));
    p.sql("DELETE FROM dirty_entity");
    const std::string padre_msg = "le date e la durata di un task padre si calcolano dai figli: modifica i figli";
    // The first two rows send invalid values to a summary and still get the summary message, so
    // that check comes before the values are examined. The limit of 3660 days is tested with 3661,
    // the first whole number past it.
    const std::vector<std::tuple<const char*, Json, std::string>> casi = {
        {"task_imposta_pianificazione", date(padre, "no", "no"), padre_msg},
        {"task_imposta_durata", durata(padre, -1), padre_msg},
        {"task_imposta_pianificazione", date(t, "domani", nullptr), "data di inizio non valida: domani"},
        {"task_imposta_pianificazione", date(t, nullptr, "31.02.2024"), "data di fine non valida: 31.02.2024"},
        {"task_imposta_pianificazione", date(t, "2024-03-05", "2024-03-04"),
         "la data di fine precede quella di inizio"},
        {"task_imposta_pianificazione", date(999, "2024-03-05", nullptr), "task non trovato"},
        {"task_imposta_durata", durata(t, -0.5), "la durata deve essere un numero non negativo"},
        {"task_imposta_durata", durata(t, 3661), "la durata non può superare 3660 giorni lavorativi"},
        {"task_imposta_durata", durata(999, 1), "task non trovato"},
    };
    for (const auto& [comando, argomenti, messaggio] : casi)
        EXPECT_EQ(esito_errore(comando, argomenti), messaggio) << argomenti.dump();
    EXPECT_EQ(p.riga(t)["fine"], "2024-03-04");
    EXPECT_EQ(p.conta("SELECT count(*) FROM dirty_entity"), 0);

    p.sql("UPDATE calendar SET working_days_mask = 0");
    EXPECT_EQ(esito_errore("task_imposta_durata", durata(t, 2)), "lo schema di calendario non ha giorni lavorativi");
    // The calendar still has no working days, yet the answer is about the date: the stored start
    // is read before working days are counted.
    p.sql("UPDATE task SET start_planned = 'presto' WHERE id = " + std::to_string(t));
    EXPECT_EQ(esito_errore("task_imposta_durata", durata(t, 2)), "data non valida: presto");
}

}  // namespace
}  // namespace orvanta::test
