// An imported project re-synchronised with a newer export of its plan,
// through the real dispatcher.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "db/core/date.hpp"
#include "db/piano/task/programmazione.hpp"
#include "tests/supporto/chiamata.hpp"
#include "tests/supporto/contatore_query.hpp"
#include "tests/supporto/guasto_sqlite.hpp"
#include "tests/supporto/piano_file_prova.hpp"
#include "tests/supporto/sync_prova.hpp"

namespace orvanta {
namespace {

using test::CartellaTemporanea;
using test::esito_errore;
using test::esito_ok;
using test::piano_xml;
using test::righe;
using test::task_xml;

std::string date(const char* inizio, const char* fine) {
    return std::string("<Start>") + inizio + "T08:00:00</Start><Finish>" + fine + "T17:00:00</Finish>";
}

// Tasks 1 and 2 under 1.2, 3 under 2, 4 with no node; a locked first
// baseline with task costs 1000, 500, none and 200.
const std::string kPianoIniziale = piano_xml({
    task_xml("1", "<WBS>1.2</WBS><Cost>100000</Cost>" + date("2025-03-03", "2025-03-07")),
    task_xml("2", "<WBS>1.2</WBS><Cost>50000</Cost>" + date("2025-03-10", "2025-03-14")),
    task_xml("3", "<WBS>2</WBS>" + date("2025-03-03", "2025-03-14")),
    task_xml("4", "<Cost>20000</Cost>" + date("2025-03-17", "2025-03-21")),
});

class Risincronizzazione : public ::testing::Test {
protected:
    Risincronizzazione() {
        esito_ok("commit_plan_import", {{"origine", test::scrivi_piano(dir, "iniziale.xml", kPianoIniziale)},
                                        {"destinazione", percorso},
                                        {"nome", "P"},
                                        {"opzioni", {{"lockBaseline", true}}}});
    }
    Json risincronizza(const std::string& piano, Json data = nullptr) {
        return esito_ok("resync_plan", {{"percorso", percorso},
                                        {"origine", test::scrivi_piano(dir, "nuovo.xml", piano)},
                                        {"dataDiStato", data}});
    }
    Json sql(const std::string& query) const { return righe(percorso, query); }
    // Every row a re-synchronisation may touch, as one value.
    Json stato() const {
        return Json::array({sql("SELECT * FROM task ORDER BY id"), sql("SELECT * FROM status_snapshot ORDER BY id"),
                            sql("SELECT * FROM snapshot_task ORDER BY snapshot_id, task_id"),
                            sql("SELECT * FROM source_sync ORDER BY id"), sql("SELECT * FROM baseline_task")});
    }

    CartellaTemporanea dir;
    std::string percorso = dir.percorso("p.orvanta");
};

TEST_F(Risincronizzazione, AggiuntiRimossiSpostatiEDateAggiornate) {
    // Task 1 renumbered in the application keeps matching by its file key.
    const auto id = sql("SELECT id FROM task ORDER BY id DESC");
    esito_ok("task_rinumera", {{"percorso", percorso},
                               {"ordine", {id[0][0], id[1][0], id[2][0], id[3][0]}}});
    ASSERT_EQ(sql("SELECT uid_source, uid_import FROM task WHERE name = 'Task 1'").dump(), R"([["4","1"]])");
    esito_ok("salva_versione", {{"percorso", percorso}});

    const Json esito = risincronizza(piano_xml({
        task_xml("1", "<WBS>1.3</WBS><Critical>1</Critical><TotalSlack>9600</TotalSlack><Cost>100000</Cost>" +
                          date("2025-03-04", "2025-03-11")),
        task_xml("2", "<WBS>1.2</WBS><Cost>50000</Cost>"),
        task_xml("3", date("2025-03-03", "2025-03-14")),
        task_xml("9", "<WBS>3</WBS><PercentComplete>50</PercentComplete>"),
        task_xml("10"),
    }));
    EXPECT_EQ(esito.dump(), R"({"added":["10","9"],"removed":["4"],"moved":["1: 1.2 → 1.3","3: 2 → "],)"
                            R"("baselineChangedLocked":false,"warnings":[]})");
    EXPECT_EQ(sql("SELECT t.name, uid_source, start_planned, finish_planned, float_days, is_critical, w.code "
                  "FROM task t LEFT JOIN wbs w ON w.id = t.wbs_id ORDER BY t.id")
                  .dump(),
              R"([["Task 1","4","2025-03-04","2025-03-11",2.0,1,"1.2"],["Task 2","3",null,null,null,0,"1.2"],)"
              R"(["Task 3","2","2025-03-03","2025-03-14",null,0,"2"],["Task 4","1","2025-03-17","2025-03-21",null,0,null]])");
    // A 'resync' snapshot with no rows: the file carries no progress for a task the project has.
    EXPECT_EQ(sql("SELECT s.status_date, s.label, s.source, count(r.task_id) FROM status_snapshot s "
                  "LEFT JOIN snapshot_task r ON r.snapshot_id = s.id GROUP BY s.id")
                  .dump(),
              Json::array({Json::array({leggi_data_oggi_utc(), "Ri-sincronizzazione", "resync", 0})}).dump());
    EXPECT_EQ(sql("SELECT source_file, task_count FROM source_sync ORDER BY id").dump(),
              R"([["iniziale.xml",4],["nuovo.xml",5]])");
    EXPECT_EQ(sql("SELECT count(*) FROM wbs").dump(), "[[3]]");
    EXPECT_EQ(sql("SELECT count(*) FROM import_log").dump(), "[[1]]");
    // Noted as any edit is: the tasks whose row changed (task 3 takes the
    // duration its dates span), and one entry without values, which takes
    // the snapshot's date to the other copies.
    EXPECT_EQ(sql("SELECT d.entity, t.name, pe.pct_complete, pe.state FROM dirty_entity d "
                  "LEFT JOIN task t ON d.entity = 'task' AND t.id = d.entity_id "
                  "LEFT JOIN progress_entry pe ON d.entity = 'progress_entry' AND pe.id = d.entity_id "
                  "ORDER BY d.entity, t.name")
                  .dump(),
              R"([["progress_entry",null,null,"applicato"],["task","Task 1",null,null],["task","Task 2",null,null],)"
              R"(["task","Task 3",null,null]])");
}

// The plan is settled as after an edit: a date the file gives against a link
// gives way. The file's progress goes into entries of the snapshot, less
// what the team approved by its status date, and no list of proposals shows
// them.
TEST_F(Risincronizzazione, PianoAssestatoEAvanzamentoInVoci) {
    const auto legato = [](const char* inizio, const char* fine, const std::string& altro) {
        return task_xml("2", "<PredecessorLink><PredecessorUID>1</PredecessorUID></PredecessorLink>"
                             "<Duration>PT40H0M0S</Duration>" + altro + date(inizio, fine));
    };
    CartellaTemporanea altra;
    const std::string p = altra.percorso("legato.orvanta");
    esito_ok("commit_plan_import",
             {{"origine", test::scrivi_piano(altra, "legato.xml",
                                             piano_xml({task_xml("1", date("2025-03-03", "2025-03-07")),
                                                        legato("2025-03-10", "2025-03-14", "")}))},
              {"destinazione", p},
              {"nome", "L"},
              {"opzioni", Json::object()}});
    const Json voce = esito_ok("registra_avanzamento", {{"percorso", p}, {"uid", "1"}, {"pct", 50}, {"inizio", "2025-03-03"},
                                                        {"fine", nullptr}, {"ac", 700}, {"ore", nullptr}, {"nota", nullptr}});
    esito_ok("approva_voce", {{"percorso", p}, {"voceId", voce}});

    esito_ok("resync_plan",
             {{"percorso", p},
              {"origine", test::scrivi_piano(altra, "spostato.xml",
                                             piano_xml({task_xml("1", "<PercentComplete>90</PercentComplete>"
                                                                          "<ActualStart>2025-03-10T08:00:00</ActualStart>"
                                                                          "<ActualFinish>2025-03-14T17:00:00</ActualFinish>" +
                                                                          date("2025-03-10", "2025-03-16")),
                                                        legato("2025-03-10", "2025-03-14",
                                                               "<PercentComplete>20</PercentComplete>"
                                                               "<ActualStart>2025-03-17T08:00:00</ActualStart>")}))},
              {"dataDiStato", "2025-03-12"}});
    // Task 1 takes the five working days its new dates span, and ends on
    // the last of them rather than on the file's Sunday; task 2 follows its link.
    EXPECT_EQ(righe(p, "SELECT uid_source, start_planned, finish_planned, duration_planned_days FROM task "
                       "ORDER BY uid_source")
                  .dump(),
              R"([["1","2025-03-10","2025-03-14",5.0],["2","2025-03-17","2025-03-21",5.0]])");
    {
        // Settled: settling again writes nothing, and typing each duration
        // again moves no date.
        Connessione conn(p, Creazione::Vietata);
        const Json prima = righe(conn, "SELECT * FROM task ORDER BY id");
        Transazione tx(conn);
        assesta_piano(conn, conn.intero("SELECT id FROM project"));
        EXPECT_EQ(righe(conn, "SELECT * FROM task ORDER BY id"), prima);
    }
    test::verifica_piano_assestato(p);
    // From the day its proposal was recorded on, task 1 keeps what the team
    // approved, and takes from the file only the actual finish no approval
    // gave; the status date, earlier, has the file's values; task 2 takes
    // them throughout.
    const auto snapshot_del = [&](const char* data) {
        return righe(p, std::string("SELECT t.uid_source, r.pct_complete, r.actual_start, r.actual_finish, r.ac_cost "
                                    "FROM snapshot_task r JOIN task t ON t.id = r.task_id "
                                    "JOIN status_snapshot s ON s.id = r.snapshot_id WHERE s.status_date = '") +
                            data + "' ORDER BY 1")
            .dump();
    };
    EXPECT_EQ(snapshot_del(leggi_data_oggi_utc().c_str()),
              R"([["1",0.5,"2025-03-03","2025-03-14",700.0],["2",0.2,"2025-03-17",null,null]])");
    EXPECT_EQ(snapshot_del("2025-03-12"),
              R"([["1",0.9,"2025-03-10","2025-03-14",null],["2",0.2,"2025-03-17",null,null]])");
    EXPECT_EQ(righe(p, "SELECT t.uid_source, pe.entered_at LIKE '2025-03-12T%', pe.state, pe.pct_complete, "
                       "pe.actual_start, pe.actual_finish, s.source FROM progress_entry pe "
                       "JOIN task t ON t.id = pe.task_id JOIN status_snapshot s ON s.id = pe.snapshot_id "
                       "WHERE pe.measure_method = 'resync' ORDER BY 1")
                  .dump(),
              R"([["1",1,"applicato",0.9,"2025-03-10","2025-03-14","resync"],)"
              R"(["2",1,"applicato",0.2,"2025-03-17",null,"resync"]])");
    const Json elenco = esito_ok("avanzamento_elenco", {{"percorso", p}});
    EXPECT_EQ(elenco[1]["pct"], 20.0);
    EXPECT_EQ(elenco[1]["statoUltimaVoce"], nullptr);
    EXPECT_EQ(esito_ok("storico_avanzamento", {{"percorso", p}, {"uid", "2"}}), Json::array());
    EXPECT_EQ(esito_ok("storico_avanzamento_progetto", {{"percorso", p}}).size(), 1u);
    EXPECT_EQ(esito_ok("storico_avanzamento_senza_giorno", {{"percorso", p}, {"da", "2025-03-01"}, {"a", "9999-12-31"}})
                  .size(),
              1u);
}

// Only the newest locked baseline's task costs count, compared exactly.
TEST_F(Risincronizzazione, CostiSottoBaselineBloccata) {
    const auto piano = [](const std::string& costo1) {
        return piano_xml({task_xml("1", costo1), task_xml("2", "<Cost>50000</Cost>"), task_xml("4", "<Cost>20000</Cost>")});
    };
    const struct {
        const char* caso;
        std::string piano;
        bool cambiata;
    } casi[] = {
        {"uguale", piano("<Cost>100000</Cost>"), false},
        {"di un soffio", piano("<Cost>100000.00001</Cost>"), true},
        {"senza costo nel file", piano(""), false},
    };
    for (const auto& c : casi)
        EXPECT_EQ(risincronizza(c.piano).at("baselineChangedLocked"), c.cambiata) << c.caso;

    // A newer locked baseline without task rows (a budget baseline, made
    // after the first) hides the first.
    Connessione conn(percorso, Creazione::Vietata);
    conn.esegui("INSERT INTO baseline (project_id, name, kind, created_at, locked) "
                "SELECT id, 'Budget', 'altra', strftime('%Y-%m-%dT%H:%M:%SZ', 'now', '+1 hour'), 1 FROM project");
    EXPECT_FALSE(risincronizza(casi[1].piano).at("baselineChangedLocked"));
}

// Progress recorded in the project stays current; the file's values lie
// over it where it has them.
TEST_F(Risincronizzazione, AvanzamentoDelProgettoResta) {
    Connessione conn(percorso, Creazione::Vietata);
    conn.esegui(
        "INSERT INTO status_snapshot (project_id, status_date, label, source) SELECT id, '2025-03-05', 'A', 'manuale' "
        "FROM project;"
        "INSERT INTO snapshot_task (snapshot_id, task_id, actual_start, actual_finish, pct_complete, ac_cost) "
        "SELECT s.id, t.id, '2025-03-03', NULL, 0.5, 300 FROM status_snapshot s, task t WHERE t.uid_source IN ('1', '2');");
    const auto riga_di = [&](const std::string& uid) {
        return sql("SELECT r.actual_start, r.actual_finish, r.pct_complete, r.ac_cost FROM snapshot_task r "
                   "JOIN task t ON t.id = r.task_id WHERE t.uid_source = '" + uid + "' AND r.snapshot_id = "
                   "(SELECT id FROM status_snapshot ORDER BY status_date DESC, id DESC LIMIT 1)")
            .dump();
    };

    risincronizza(kPianoIniziale, "06.03.2025");
    EXPECT_EQ(riga_di("1"), R"([["2025-03-03",null,0.5,300.0]])");
    EXPECT_EQ(riga_di("2"), R"([["2025-03-03",null,0.5,300.0]])");

    risincronizza(piano_xml({task_xml("1", "<PercentComplete>80</PercentComplete>"),
                             task_xml("3", "<ActualStart>2025-03-04T08:00:00</ActualStart>")}),
                  "2025-03-07");
    EXPECT_EQ(riga_di("1"), R"([["2025-03-03",null,0.8,300.0]])");
    EXPECT_EQ(riga_di("2"), R"([["2025-03-03",null,0.5,300.0]])");
    EXPECT_EQ(riga_di("3"), R"([["2025-03-04",null,null,null]])");
    // Older snapshots untouched; the same day twice lands in the day's one
    // re-sync snapshot.
    risincronizza(kPianoIniziale, "2025-03-07");
    EXPECT_EQ(sql("SELECT status_date, source, (SELECT count(*) FROM snapshot_task WHERE snapshot_id = s.id) "
                  "FROM status_snapshot s ORDER BY id")
                  .dump(),
              R"([["2025-03-05","manuale",2],["2025-03-06","resync",2],["2025-03-07","resync",3]])");
}

TEST_F(Risincronizzazione, RifiutiEFallimentiNonCambianoNulla) {
    const Json prima = stato();
    EXPECT_EQ(esito_errore("resync_plan", {{"percorso", percorso},
                                           {"origine", test::scrivi_piano(dir, "n.xml", kPianoIniziale)},
                                           {"dataDiStato", "31-31-2025"}}),
              "data di stato non valida: 31-31-2025");
    EXPECT_TRUE(esito_errore("resync_plan", {{"percorso", percorso}, {"origine", dir.percorso("manca.xml")}})
                    .starts_with("lettura del file: "));
    // A plan spanning centuries is refused as the commit refuses it.
    const auto secoli = test::scrivi_piano(dir, "secoli.xml",
                                           piano_xml({task_xml("1", date("0024-03-04", "0024-03-08")),
                                                      task_xml("2", date("2024-03-04", "2024-03-08"))}));
    EXPECT_EQ(esito_errore("resync_plan", {{"percorso", percorso}, {"origine", secoli}}),
              "le date dei task coprono più di 200 anni (dal 0024-03-04 al 2024-03-08): correggi le date nel file");
    {
        test::GuastoSqlite rifiuto(SQLITE_INSERT, "source_sync", test::Guasto::Rifiuto);
        EXPECT_EQ(esito_errore("resync_plan", {{"percorso", percorso},
                                               {"origine", test::scrivi_piano(dir, "n.xml", kPianoIniziale)}}),
                  "ri-sincronizzazione: accesso al file di progetto negato");
    }
    EXPECT_EQ(stato(), prima);
    EXPECT_EQ(esito_errore("resync_plan", {{"percorso", dir.percorso("manca.orvanta")},
                                           {"origine", test::scrivi_piano(dir, "n.xml", kPianoIniziale)}}),
              "il file " + dir.percorso("manca.orvanta") + " non esiste");
}

// The commit runs one statement per row written and a fixed number more;
// the re-synchronisation one per matched task, two per task row it leaves
// changed (the settling's write, the note), and a few per progress value it
// changes (the entry, its note, its rows of the snapshots).
TEST(ConteggioIstruzioni, CresconoSoloConLeRigheScritte) {
    const auto piano = [](int n, const std::string& pct) {
        std::vector<std::string> task;
        for (int i = 1; i <= n; ++i) {
            const auto uid = std::to_string(i);
            task.push_back(task_xml(uid, "<WBS>" + std::to_string(i % 3) + "." + uid + "</WBS><Cost>100000</Cost>" +
                                             date("2025-03-03", "2025-03-12") +
                                             (i % 2 ? "<PercentComplete>" + pct + "</PercentComplete>" : "") +
                                             (i > 1 ? "<PredecessorLink><PredecessorUID>" + std::to_string(i - 1) +
                                                          "</PredecessorUID></PredecessorLink>"
                                                    : "")));
        }
        return piano_xml(task);
    };
    const auto righe_scritte = [](const std::string& p, const char* tabelle_extra) {
        return righe(p, std::string("SELECT (SELECT count(*) FROM snapshot_task)") + tabelle_extra)[0][0].get<int64_t>();
    };
    std::vector<int64_t> fissi_commit, fissi_resync;
    for (const int n : {10, 40}) {
        CartellaTemporanea dir;
        const auto p = dir.percorso("p.orvanta");
        const auto origine = test::scrivi_piano(dir, "piano.xml", piano(n, "10"));
        test::ContatoreQuery contatore;
        esito_ok("commit_plan_import", {{"origine", origine}, {"destinazione", p}, {"nome", "N"}, {"opzioni", Json::object()}});
        const int64_t commit = contatore.conteggio();
        fissi_commit.push_back(commit - righe_scritte(p, " + (SELECT count(*) FROM wbs) + (SELECT count(*) FROM task) + "
                                                         "(SELECT count(*) FROM dependency) + (SELECT count(*) FROM "
                                                         "baseline_task) + (SELECT count(*) FROM baseline_timephased)"));
        const int64_t con_avanzamento = righe_scritte(p, "");
        contatore.azzera();
        esito_ok("resync_plan", {{"percorso", p}, {"origine", test::scrivi_piano(dir, "nuovo.xml", piano(n, "20"))}});
        // One update per matched task; per task row left changed, the
        // settling's write and its note; per task whose progress changes,
        // its entry, the entry's note and one write per kind of value.
        const int64_t annotati = righe(p, "SELECT count(*) FROM dirty_entity WHERE entity = 'task'")[0][0].get<int64_t>();
        fissi_resync.push_back(contatore.conteggio() - n - 2 * annotati - 5 * con_avanzamento);
    }
    EXPECT_EQ(fissi_commit[0], fissi_commit[1]);
    EXPECT_EQ(fissi_resync[0], fissi_resync[1]);
}

TEST(RisincronizzazioneReale, PianoDiPlannerRinumerato) {
    CartellaTemporanea dir;
    const auto origine = std::string(ORVANTA_TESTS_DIR) + "/import/piano_planner.xml";
    const auto p = dir.percorso("planner.orvanta");
    esito_ok("commit_plan_import",
             {{"origine", origine}, {"destinazione", p}, {"nome", "N"}, {"opzioni", {{"lockBaseline", true}, {"statusDate", "2024-04-30"}}}});
    Json ordine = Json::array();
    for (const auto& r : righe(p, "SELECT id FROM task ORDER BY id DESC")) ordine.push_back(r[0]);
    esito_ok("task_rinumera", {{"percorso", p}, {"ordine", ordine}});
    const Json esito = esito_ok("resync_plan", {{"percorso", p}, {"origine", origine}, {"dataDiStato", "2024-05-31"}});
    EXPECT_EQ(esito.at("added"), Json::array());
    EXPECT_EQ(esito.at("removed"), Json::array());
    EXPECT_EQ(esito.at("moved"), Json::array());
    EXPECT_EQ(esito.at("baselineChangedLocked"), false);
    EXPECT_EQ(esito_ok("snapshot_elenco", {{"percorso", p}})[0].at("source"), "resync");
    esito_ok("dashboard", {{"percorso", p}});

    // The next export moves task 3 from 1.2 to 1.4 and raises its cost
    // under the locked baseline.
    std::string nuovo = test::leggi_tutto(origine);
    for (const auto& [prima, dopo] : {std::pair<std::string, std::string>{"<WBS>1.2</WBS>", "<WBS>1.4</WBS>"},
                                      {"<Cost>298000</Cost>", "<Cost>310000</Cost>"}}) {
        const auto dove = nuovo.find(prima);
        ASSERT_NE(dove, std::string::npos) << prima;
        nuovo.replace(dove, prima.size(), dopo);
    }
    const Json cambiato = esito_ok(
        "resync_plan", {{"percorso", p}, {"origine", test::scrivi_piano(dir, "planner_nuovo.xml", nuovo)}});
    EXPECT_EQ(cambiato.at("moved"), Json::array({"3: 1.2 → 1.4"}));
    EXPECT_EQ(cambiato.at("baselineChangedLocked"), true);
    EXPECT_EQ(righe(p, "SELECT w.code FROM task t JOIN wbs w ON w.id = t.wbs_id "
                       "WHERE COALESCE(t.uid_import, t.uid_source) = '3'")
                  .dump(),
              R"([["1.2"]])");
}

}  // namespace
}  // namespace orvanta
