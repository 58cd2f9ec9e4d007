// The task grid and the Gantt data on one small plan: a summary with two
// levels below it, a startup baseline replaced by a newer one, progress in
// three snapshots (two on the same date) and links of every type.
#include <gtest/gtest.h>

#include <map>

#include "tests/supporto/chiamata.hpp"
#include "tests/supporto/contatore_query.hpp"
#include "tests/supporto/progetto_prova.hpp"
#include "tests/supporto/piano_sql.hpp"

namespace orvanta {
namespace {

using test::esito_errore;
using test::esito_ok;
using test::ProgettoProva;
using test::PianoSql;

// The fixture is built anew for each test, so a test may damage or rewrite rows without touching
// the others. The plan is made of near misses: rows that exist only in an older baseline or
// snapshot, rows present but NULL, and ties on a date, so that each rule for choosing a value
// gives a different result from its neighbours.
class VistePiano : public ::testing::Test {
protected:
    void SetUp() override {
        auto& c = piano.conn();
        esito_ok("crea_wbs", p.argomenti({{"codice", "1"}, {"nome", "Opere"}}));
        const int64_t nodo = c.intero("SELECT id FROM wbs WHERE code = '1'");
        const int64_t filone = piano.filone("Civile");
        c.modifica("INSERT INTO kanban_board (project_id, name) VALUES (?1, 'Cantiere')", piano.progetto());
        bacheca = c.ultimo_id();

        // Tasks are created in the order 1, 2, 10, 3, 4, B, which differs from the order the lists
        // must return; a list in insertion order would fail.
        fase = piano.task({.uid = "1", .wbs = nodo, .riepilogo = true});
        scavo = piano.task({.uid = "2", .wbs = nodo, .inizio = "2024-03-04", .fine = "2024-03-08", .critico = true,
                            .filone = filone});
        // No planned dates and, below, a duration of 0: the lists must keep a stored zero apart
        // from a missing value.
        getto = piano.task({.uid = "10", .inizio = std::nullopt, .fine = std::nullopt, .milestone = true});
        collaudo = piano.task({.uid = "3"});
        consegna = piano.task({.uid = "4"});
        senza_numero = piano.task({.uid = "B", .inizio = std::nullopt, .fine = std::nullopt});
        c.modifica("UPDATE task SET parent_task_id = ?2, ev_method = '0_100', duration_planned_days = 5, "
                   "float_days = 2.5, kanban_board_id = ?3 WHERE id = ?1",
                   scavo, fase, bacheca);
        // This makes the chain fase, scavo, getto, which gives the Gantt levels 0, 1 and 2.
        c.modifica("UPDATE task SET parent_task_id = ?2, duration_planned_days = 0 WHERE id = ?1", getto, scavo);

        // Links of every type; the grid drops the type of a plain FS link only.
        piano.legame(scavo, getto, "FS");
        // Lags are stored in minutes and shown in days of 480: 720 is 1.5g, -480 is -1g and 960 is
        // 2g.
        piano.legame(collaudo, getto, "SS", 720);
        piano.legame(scavo, collaudo, "FF", -480);
        piano.legame(collaudo, consegna, "SF");
        piano.legame(scavo, consegna, "FS", 960);

        // The older startup baseline dates three tasks. The newer one below moves scavo, holds
        // getto without dates and leaves out collaudo, so each of the three shows a different side
        // of the choice between them.
        const int64_t vecchia = piano.baseline("startup");
        piano.date_baseline(vecchia, scavo, "2024-03-01", "2024-03-07");
        piano.date_baseline(vecchia, collaudo, "2024-03-11", "2024-03-12");
        piano.date_baseline(vecchia, getto, "2024-03-09", "2024-03-09");
        nuova = piano.baseline("startup", std::nullopt, false, true);
        piano.date_baseline(nuova, scavo, "2024-03-04", "2024-03-08");
        piano.date_baseline(nuova, getto, std::nullopt, std::nullopt);
        // Archiving does not take the baseline out of the choice: both lists still show its dates
        // for scavo, 2024-03-04 and not 2024-03-01.
        c.modifica("UPDATE baseline SET archiviata = 1 WHERE id = ?1", nuova);
        // Created last but of another kind, so a choice of the newest baseline whatever its kind
        // would give collaudo the April dates.
        altra = piano.baseline("altra");
        piano.date_baseline(altra, collaudo, "2024-04-01", "2024-04-02");

        // Collaudo has progress only in this first snapshot. The grid still shows its 0.5, while
        // the Gantt, which reads the latest snapshot alone, shows 0.
        const int64_t marzo = piano.snapshot("2024-03-05");
        piano.riga_snapshot(marzo, scavo, 0.2);
        piano.riga_snapshot(marzo, collaudo, 0.5);
        const int64_t primo = piano.snapshot("2024-03-10");
        piano.riga_snapshot(primo, scavo, 0.6);
        const int64_t secondo = piano.snapshot("2024-03-10");  // same date, higher id: the latest
        piano.riga_snapshot(secondo, scavo, 0.75);
        // A row with NULL progress in the latest snapshot: null in the grid, 0.0 in the Gantt.
        piano.riga_snapshot(secondo, getto, std::nullopt);
    }

    // Finds a row by uid, so that checks do not depend on its position; a null JSON value is
    // returned when no row matches.
    static Json per_uid(const Json& elenco, const std::string& uid) {
        for (const auto& r : elenco)
            if (r["uid"] == uid) return r;
        return nullptr;
    }
    static std::vector<std::string> uid_in_ordine(const Json& elenco) {
        std::vector<std::string> uid;
        for (const auto& r : elenco) uid.push_back(r["uid"]);
        return uid;
    }

    // The order of these two members matters: piano opens the path that p provides, so p must be
    // constructed first and destroyed last.
    ProgettoProva p;
    PianoSql piano{p.percorso()};
    int64_t bacheca = 0, fase = 0, scavo = 0, getto = 0, collaudo = 0, consegna = 0, senza_numero = 0;
    int64_t nuova = 0, altra = 0;
};

TEST_F(VistePiano, GrigliaDeiTask) {
    const Json elenco = esito_ok("task_evm_elenco", p.argomenti());
    // The uid that is not a number comes first, then the others by numeric value, with 10 after 4
    // and not after 1.
    EXPECT_EQ(uid_in_ordine(elenco), (std::vector<std::string>{"B", "1", "2", "3", "4", "10"}));

    const Json atteso_scavo = {{"id", scavo},
                               {"uid", "2"},
                               {"nome", "Task 2"},
                               {"wbs", "1"},
                               {"filone", "Civile"},
                               {"metodoEv", "0_100"},
                               {"inizioPianificato", "2024-03-04"},
                               {"finePianificata", "2024-03-08"},
                               {"inizioBaseline", "2024-03-04"},
                               {"fineBaseline", "2024-03-08"},
                               {"pctReale", 0.75},
                               {"floatDays", 2.5},
                               {"critico", true},
                               {"riepilogo", false},
                               {"milestone", false},
                               {"kanbanBoardId", bacheca},
                               {"kanbanBoardNome", "Cantiere"},
                               {"predecessori", ""},
                               {"durataGiorni", 5.0},
                               {"padreUid", "1"}};
    // Comparing the dumps is stricter than comparing the values: the library treats 5 and 5.0 as
    // equal, but their texts differ, and so a duration that turned into an integer would be
    // caught.
    EXPECT_EQ(per_uid(elenco, "2").dump(), atteso_scavo.dump());

    // A task with nothing set keeps every key. Dates, numbers and names are null, the three flags
    // are false, and the predecessors are an empty string and not null.
    const Json atteso_nota = {{"id", senza_numero},
                              {"uid", "B"},
                              {"nome", "Task B"},
                              {"wbs", nullptr},
                              {"filone", nullptr},
                              {"metodoEv", nullptr},
                              {"inizioPianificato", nullptr},
                              {"finePianificata", nullptr},
                              {"inizioBaseline", nullptr},
                              {"fineBaseline", nullptr},
                              {"pctReale", nullptr},
                              {"floatDays", nullptr},
                              {"critico", false},
                              {"riepilogo", false},
                              {"milestone", false},
                              {"kanbanBoardId", nullptr},
                              {"kanbanBoardNome", nullptr},
                              {"predecessori", ""},
                              {"durataGiorni", nullptr},
                              {"padreUid", nullptr}};
    EXPECT_EQ(elenco[0].dump(), atteso_nota.dump());

    const Json getto_riga = per_uid(elenco, "10");
    // The plain FS link from 2 loses its type, while the SS link keeps it together with its lag,
    // 720 / 480 = 1.5 days.
    EXPECT_EQ(getto_riga["predecessori"], "2, 3SS+1.5g");
    EXPECT_EQ(getto_riga["milestone"], true);
    EXPECT_EQ(getto_riga["padreUid"], "2");
    // The newer startup baseline holds the task with no dates: no fallback to the older one.
    EXPECT_EQ(getto_riga["inizioBaseline"], nullptr);
    EXPECT_EQ(getto_riga["pctReale"], nullptr);
    EXPECT_EQ(getto_riga["durataGiorni"], 0.0);

    const Json collaudo_riga = per_uid(elenco, "3");
    // The grid looks for the newest row of each task, not for one baseline or snapshot shared by
    // the whole list, so tasks side by side can show values from different ones.
    EXPECT_EQ(collaudo_riga["predecessori"], "2FF-1g");
    // Only in the older startup baseline, and only in an older snapshot: both still show.
    EXPECT_EQ(collaudo_riga["inizioBaseline"], "2024-03-11");
    EXPECT_EQ(collaudo_riga["fineBaseline"], "2024-03-12");
    EXPECT_EQ(collaudo_riga["pctReale"], 0.5);
    // An FS link that has a lag keeps its type: 960 minutes give 2FS+2g.
    EXPECT_EQ(per_uid(elenco, "4")["predecessori"], "2FS+2g, 3SF");
    EXPECT_EQ(per_uid(elenco, "1")["riepilogo"], true);
}

TEST_F(VistePiano, DatiGantt) {
    const Json elenco = esito_ok("gantt_elenco", p.argomenti());
    EXPECT_EQ(uid_in_ordine(elenco), (std::vector<std::string>{"B", "1", "2", "3", "4", "10"}));

    // Unlike the grid, the Gantt gives progress as a percentage, so the stored 0.75 becomes 75.0,
    // and the predecessors as an array that is empty when there are none.
    const Json atteso_scavo = {{"id", scavo},
                               {"uid", "2"},
                               {"nome", "Task 2"},
                               {"wbs", "1"},
                               {"inizio", "2024-03-04"},
                               {"fine", "2024-03-08"},
                               {"inizioBaseline", "2024-03-04"},
                               {"fineBaseline", "2024-03-08"},
                               {"durataGiorni", 5.0},
                               {"critico", true},
                               {"riepilogo", false},
                               {"milestone", false},
                               {"pct", 75.0},
                               {"predecessori", Json::array()},
                               {"livello", 1}};
    EXPECT_EQ(per_uid(elenco, "2").dump(), atteso_scavo.dump());

    // Here the plain FS link keeps its type, "2FS" where the grid writes "2". Missing progress is
    // 0.0, but the missing dates stay null.
    const Json atteso_getto = {{"id", getto},
                               {"uid", "10"},
                               {"nome", "Task 10"},
                               {"wbs", nullptr},
                               {"inizio", nullptr},
                               {"fine", nullptr},
                               {"inizioBaseline", nullptr},
                               {"fineBaseline", nullptr},
                               {"durataGiorni", 0.0},
                               {"critico", false},
                               {"riepilogo", false},
                               {"milestone", true},
                               {"pct", 0.0},
                               {"predecessori", {"2FS", "3SS+1.5g"}},
                               {"livello", 2}};
    EXPECT_EQ(per_uid(elenco, "10").dump(), atteso_getto.dump());

    // Not in the chosen (newest startup) baseline, not in the latest snapshot.
    const Json collaudo_riga = per_uid(elenco, "3");
    // One baseline is chosen for the whole chart, so the dates that the older one holds for this
    // task are not used.
    EXPECT_EQ(collaudo_riga["inizioBaseline"], nullptr);
    EXPECT_EQ(collaudo_riga["pct"], 0.0);
    EXPECT_EQ(collaudo_riga["predecessori"], Json({"2FF-1g"}));
    EXPECT_EQ(per_uid(elenco, "4")["predecessori"], Json({"2FS+2g", "3SF"}));
    EXPECT_EQ(per_uid(elenco, "1")["livello"], 0);
    EXPECT_EQ(per_uid(elenco, "1")["riepilogo"], true);
}

TEST_F(VistePiano, GanttConBaselineIndicata) {
    // A baseline of another kind is used as given; unknown ids give no dates.
    const Json con_altra = esito_ok("gantt_elenco", p.argomenti({{"baselineId", altra}}));
    EXPECT_EQ(per_uid(con_altra, "3")["inizioBaseline"], "2024-04-01");
    EXPECT_EQ(per_uid(con_altra, "3")["fineBaseline"], "2024-04-02");
    // Scavo is not in the given baseline and gets null; its startup dates do not fill the gap.
    EXPECT_EQ(per_uid(con_altra, "2")["inizioBaseline"], nullptr);
    // An id that matches no baseline is not an error: the tasks are listed as usual, without
    // baseline dates.
    const Json con_ignota = esito_ok("gantt_elenco", p.argomenti({{"baselineId", altra + 100}}));
    for (const auto& r : con_ignota) EXPECT_EQ(r["inizioBaseline"], nullptr) << r["uid"];

    // No startup baseline at all: no baseline dates anywhere.
    piano.conn().modifica("UPDATE baseline SET locked = 0");
    // After this the baseline of kind 'altra' is still there, so the check below also shows that
    // the default does not fall back to another kind.
    piano.conn().modifica("UPDATE baseline SET kind = 'stima' WHERE kind = 'startup'");
    // A null baselineId is accepted and asks for the default, the newest startup baseline, which
    // no longer exists.
    for (const auto& r : esito_ok("gantt_elenco", p.argomenti({{"baselineId", nullptr}})))
        EXPECT_EQ(r["fineBaseline"], nullptr) << r["uid"];
}

TEST_F(VistePiano, RigaDanneggiataFallisceTuttoLElenco) {
    // SQLite can keep text in a numeric column when it does not convert to a number. The list must
    // then fail and name the column, not skip the row or show it as empty.
    piano.conn().modifica("UPDATE task SET float_days = 'molti' WHERE id = ?1", scavo);
    EXPECT_NE(esito_errore("task_evm_elenco", p.argomenti()).find("float_days"), std::string::npos);
    // float_days is cleared in the same statement, so that the duration is the one damaged value
    // left when the Gantt is read.
    piano.conn().modifica("UPDATE task SET float_days = NULL, duration_planned_days = 'tanti' WHERE id = ?1", scavo);
    EXPECT_NE(esito_errore("gantt_elenco", p.argomenti()).find("duration_planned_days"), std::string::npos);
}

TEST(VistePianoVuote, ProgettoSenzaTask) {
    ProgettoProva p;
    // An empty plan answers with an empty array, not with null or an error.
    EXPECT_EQ(esito_ok("task_evm_elenco", p.argomenti()), Json::array());
    EXPECT_EQ(esito_ok("gantt_elenco", p.argomenti()), Json::array());
}

// A plan of `n` tasks, each the child and successor of the one before, in
// a startup baseline and in `k` snapshots.
void piano_a_catena(const std::string& percorso, int n, int k) {
    PianoSql piano(percorso);
    const int64_t baseline = piano.baseline("startup");
    std::vector<int64_t> task;
    for (int i = 0; i < n; ++i) {
        task.push_back(piano.task({.uid = std::to_string(i + 1)}));
        piano.date_baseline(baseline, task.back(), "2024-03-04", "2024-03-08");
        // The first task has no predecessor in the chain, so it gets neither a parent nor a link;
        // with n = 1 the plan has no links at all.
        if (i == 0) continue;
        piano.conn().modifica("UPDATE task SET parent_task_id = ?2 WHERE id = ?1", task[i], task[i - 1]);
        // The lag grows by half a day at each link, so the links have different lags to write.
        piano.legame(task[i - 1], task[i], "SS", 240 * i);
    }
    for (int j = 0; j < k; ++j) {
        // The index becomes the last digit of the day, so k must not exceed 10: j = 3 gives
        // 2024-03-13, but j = 10 would give an invalid date.
        const int64_t s = piano.snapshot("2024-03-1" + std::to_string(j));
        for (const int64_t t : task) piano.riga_snapshot(s, t, 0.1 * j);
    }
}

// No query per task, per link, per baseline row or per snapshot: a larger
// plan runs exactly the statements of a tiny one.
TEST(VistePianoQuery, IndipendentiDallaDimensione) {
    ProgettoProva piccolo;
    ProgettoProva grande;
    piano_a_catena(piccolo.percorso(), 1, 1);
    piano_a_catena(grande.percorso(), 40, 4);
    for (const char* comando : {"task_evm_elenco", "gantt_elenco"}) {
        // The counter is created once both plans are in place, and a fresh one serves each
        // command.
        test::ContatoreQuery contatore;
        esito_ok(comando, piccolo.argomenti());
        const auto nel_piccolo = contatore.testi();
        // Without this the statements run for the small plan would still be in the list compared
        // below.
        contatore.azzera();
        EXPECT_EQ(esito_ok(comando, grande.argomenti()).size(), 40u);
        // The statement texts are compared, not just how many there are, so a query swapped for a
        // different one is noticed too.
        EXPECT_EQ(contatore.testi(), nel_piccolo) << comando;
    }
}

TEST(LivelliGantt, CicliCatenaProfondaEPadreFuoriProgetto) {
    ProgettoProva p;
    PianoSql piano(p.percorso());
    auto& c = piano.conn();
    // 25 tasks each the parent of the next: depth is capped at 20.
    int64_t sopra = piano.task({.uid = "100"});
    // With the first task made above, the loop gives uids 100 to 124, and the task with uid 100 +
    // i has exactly i ancestors.
    for (int i = 1; i < 25; ++i) {
        const int64_t id = piano.task({.uid = std::to_string(100 + i)});
        c.modifica("UPDATE task SET parent_task_id = ?2 WHERE id = ?1", id, sopra);
        sopra = id;
    }
    const int64_t a = piano.task({.uid = "1"});
    const int64_t b = piano.task({.uid = "2"});
    // The two tasks are each other's parent. A walk up the parents would not end by itself, so the
    // cap has to stop it, and both come out at level 20.
    c.modifica("UPDATE task SET parent_task_id = ?2 WHERE id = ?1", a, b);
    c.modifica("UPDATE task SET parent_task_id = ?2 WHERE id = ?1", b, a);
    c.modifica("INSERT INTO project (name, source_type) VALUES ('Altro', 'manuale')");
    const int64_t altro_progetto = c.ultimo_id();
    c.modifica("INSERT INTO task (project_id, uid_source, name) VALUES (?1, 'X', 'Fuori')", altro_progetto);
    const int64_t fuori = c.ultimo_id();
    const int64_t orfano = piano.task({.uid = "3"});
    // The parent belongs to another project: it still counts as one level, but it must not appear
    // in this project's list.
    c.modifica("UPDATE task SET parent_task_id = ?2 WHERE id = ?1", orfano, fuori);

    std::map<std::string, int> livello;
    for (const auto& r : esito_ok("gantt_elenco", p.argomenti())) livello[r["uid"]] = r["livello"];
    // 25 tasks in the chain, 2 in the cycle and 1 with the outside parent make 28. The size is
    // checked before the lookups because operator[] on a map adds a missing key with the value 0,
    // which would hide the absence of task 100.
    EXPECT_EQ(livello.size(), 28u);
    EXPECT_EQ(livello["100"], 0);
    EXPECT_EQ(livello["101"], 1);
    EXPECT_EQ(livello["119"], 19);
    // Level 20 is reached exactly here, with 20 ancestors; task 124 has 24 and stays at the same
    // level.
    EXPECT_EQ(livello["120"], 20);
    EXPECT_EQ(livello["124"], 20);
    EXPECT_EQ(livello["1"], 20);
    EXPECT_EQ(livello["2"], 20);
    EXPECT_EQ(livello["3"], 1);
}

}  // namespace
}  // namespace orvanta
