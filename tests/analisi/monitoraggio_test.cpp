// The monitoring dataset through the real command.
#include <gtest/gtest.h>

#include <algorithm>

#include "db/core/apertura.hpp"
#include "tests/supporto/chiamata.hpp"
#include "tests/supporto/contatore_query.hpp"
#include "tests/supporto/piano_sql.hpp"
#include "tests/supporto/progetto_prova.hpp"

namespace orvanta {
namespace {

using test::esito_errore;
using test::esito_ok;
using test::PianoSql;
using test::ProgettoProva;

// Rows within a snapshot come in no promised order.
Json con_righe_ordinate(Json dati) {
    // The parameter is a copy, so the caller's answer stays as it was. Uids are compared as text,
    // which puts "10" before "2"; the expected rows must be listed in that order.
    for (auto& s : dati["snapshot"]) {
        std::sort(s["righe"].begin(), s["righe"].end(),
                  [](const Json& a, const Json& b) { return a["uid"] < b["uid"]; });
    }
    return dati;
}

// A second project in the same file must never leak into the first one's answer.
void aggiungi_altro_progetto(Connessione& conn) {
    // The other project has a row in every list the answer carries, so a query that forgets the
    // project filter changes the compared text.
    conn.modifica("INSERT INTO project (name, source_type) VALUES ('Altro', 'manuale')");
    // The id is read before the next insert, since `ultimo_id` follows the latest one.
    const int64_t altro = conn.ultimo_id();
    conn.modifica("INSERT INTO wbs (project_id, code, name, bac) VALUES (?1, '0', 'Altrui', 1)", altro);
    conn.modifica("INSERT INTO task (project_id, uid_source, name) VALUES (?1, '0', 'Altrui')", altro);
    // The task id is saved here because the snapshot insert comes before its use. The snapshot's
    // own id is then read directly as an argument below.
    const int64_t task = conn.ultimo_id();
    conn.modifica("INSERT INTO status_snapshot (project_id, status_date, source) VALUES (?1, '2000-01-01', 'manuale')",
                  altro);
    conn.modifica("INSERT INTO snapshot_task (snapshot_id, task_id, pct_complete) VALUES (?1, ?2, 1)",
                  conn.ultimo_id(), task);
    // Position 0 would put this checkpoint ahead of the first project's 1 and 2.
    conn.modifica("INSERT INTO project_checkpoint (project_id, ordine, date) VALUES (?1, 0, '2000-01-01')", altro);
}

TEST(DatiMonitoraggio, RecordCompletoNellOrdineDelleChiavi) {
    ProgettoProva p;
    {
        PianoSql piano(p.percorso());
        // Nodes are created as 2, 1.1, 1 and expected as 1, 1.1, 2, so creation order cannot pass
        // for code order.
        const int64_t w2 = piano.wbs("2", 500.5);
        const int64_t w11 = piano.wbs("1.1");
        const int64_t w1 = piano.wbs("1", 1000);
        const int64_t civile = piano.filone("Civile");
        // Creation order is 10, 2, B, A, 1. The expected order puts uids that are not numbers
        // first and then the numbers by value: A, B, 1, 2, 10. Plain text order would place 10
        // before 2.
        const int64_t t10 = piano.task({.uid = "10", .wbs = w11, .filone = civile});
        // Unlike the dashboard counts, this dataset keeps summary tasks and marks them with
        // `riepilogo`.
        piano.task({.uid = "2", .wbs = w1, .riepilogo = true});
        const int64_t tb = piano.task({.uid = "B", .inizio = std::nullopt, .fine = std::nullopt});
        const int64_t ta = piano.task({.uid = "A", .wbs = w2});
        const int64_t t1 = piano.task({.uid = "1", .wbs = w11});

        const int64_t startup = piano.baseline("startup", 1000);
        // The newer startup baseline below has no row for task 1, so this cost of 100 stays in
        // force: the choice is made per task and not per baseline.
        piano.costo_baseline(startup, t1, 100);
        // This 200 is replaced by the 250 of the newer startup baseline.
        piano.costo_baseline(startup, t10, 200);
        // A row without a cost reads as 0.0, the same as having no row.
        piano.costo_baseline(startup, ta, std::nullopt);
        // Costs of a baseline of another kind are ignored, so task B shows 0.0 and not 999.
        piano.costo_baseline(piano.baseline("stima"), tb, 999);
        // The newest startup baseline with a row wins, archived or not.
        piano.costo_baseline(piano.baseline("startup", 2000, /*archiviata=*/true), t10, 250);

        // Snapshots come back by date. The two of 2024-01-31 keep their creation order, although
        // the one of 2024-02-29 was created between them.
        const int64_t s1 = piano.snapshot("2024-01-31", "Import piano", "import_piano");
        piano.riga_snapshot(s1, t1, 0.5, 40);
        // Missing progress and cost in a snapshot row read as 0.0.
        piano.riga_snapshot(s1, t10, std::nullopt, std::nullopt);
        // A snapshot without rows must still be listed, with an empty `righe`.
        piano.snapshot("2024-02-29");
        const int64_t s3 = piano.snapshot("2024-01-31", "Ri-sincronizzazione", "resync");
        piano.riga_snapshot(s3, ta, 1.0, 10.5);

        // Checkpoints follow their position number and not their date, so this earlier date comes
        // second. Its missing values stay null, unlike those of a snapshot row.
        piano.checkpoint(2, "2024-01-15", std::nullopt, 0.2, std::nullopt, std::nullopt);
        piano.checkpoint(1, "2024-02-15", "Avvio", 0.1, 0.05, 300);
        aggiungi_altro_progetto(piano.conn());
    }
    const Json atteso = {
        {"wbs", {{{"codice", "1"}, {"budget", 1000.0}}, {{"codice", "1.1"}, {"budget", nullptr}},
                 {{"codice", "2"}, {"budget", 500.5}}}},
        {"task",
         {{{"uid", "A"}, {"wbs", "2"}, {"filone", nullptr}, {"riepilogo", false}, {"inizio", "2024-01-08"},
           {"fine", "2024-01-19"}, {"costoBaseline", 0.0}},
          {{"uid", "B"}, {"wbs", nullptr}, {"filone", nullptr}, {"riepilogo", false}, {"inizio", nullptr},
           {"fine", nullptr}, {"costoBaseline", 0.0}},
          {{"uid", "1"}, {"wbs", "1.1"}, {"filone", nullptr}, {"riepilogo", false}, {"inizio", "2024-01-08"},
           {"fine", "2024-01-19"}, {"costoBaseline", 100.0}},
          {{"uid", "2"}, {"wbs", "1"}, {"filone", nullptr}, {"riepilogo", true}, {"inizio", "2024-01-08"},
           {"fine", "2024-01-19"}, {"costoBaseline", 0.0}},
          {{"uid", "10"}, {"wbs", "1.1"}, {"filone", "Civile"}, {"riepilogo", false}, {"inizio", "2024-01-08"},
           {"fine", "2024-01-19"}, {"costoBaseline", 250.0}}}},
        {"snapshot",
         {{{"data", "2024-01-31"}, {"etichetta", "Import piano"}, {"sorgente", "import_piano"},
           {"righe", {{{"uid", "1"}, {"pct", 0.5}, {"ac", 40.0}}, {{"uid", "10"}, {"pct", 0.0}, {"ac", 0.0}}}}},
          {{"data", "2024-01-31"}, {"etichetta", "Ri-sincronizzazione"}, {"sorgente", "resync"},
           {"righe", {{{"uid", "A"}, {"pct", 1.0}, {"ac", 10.5}}}}},
          {{"data", "2024-02-29"}, {"etichetta", nullptr}, {"sorgente", "manuale"}, {"righe", Json::array()}}}},
        {"checkpoint",
         {{{"data", "2024-02-15"}, {"nota", "Avvio"}, {"pctPianificato", 0.1}, {"pctReale", 0.05}, {"ac", 300.0}},
          {{"data", "2024-01-15"}, {"nota", nullptr}, {"pctPianificato", 0.2}, {"pctReale", nullptr},
           {"ac", nullptr}}}},
    };
    // The text comparison also checks the order of every key.
    EXPECT_EQ(con_righe_ordinate(esito_ok("dati_monitoraggio", p.argomenti())).dump(2), atteso.dump(2));
}

TEST(DatiMonitoraggio, ProgettoVuoto) {
    ProgettoProva p;
    // An empty project still answers with all four keys, each an empty array and never null.
    const Json atteso = {{"wbs", Json::array()}, {"task", Json::array()}, {"snapshot", Json::array()},
                         {"checkpoint", Json::array()}};
    EXPECT_EQ(esito_ok("dati_monitoraggio", p.argomenti()).dump(), atteso.dump());
}

TEST(DatiMonitoraggio, FileSenzaProgettoRifiutato) {
    test::CartellaTemporanea dir;
    const std::string percorso = dir.percorso("vuoto.orvanta");
    // Creates a database file that holds no project. The returned connection is not kept; the
    // commands open the path themselves.
    apri_database(percorso, Creazione::Consentita);
    for (const char* comando : {"dati_monitoraggio", "dashboard"})
        EXPECT_EQ(esito_errore(comando, {{"percorso", percorso}}), "il file non contiene un progetto") << comando;
}

// A plan of `n` tasks with `k` snapshots, each holding a row per task.
void riempi(const std::string& percorso, int n, int k) {
    // Each size grows a different part of the answer: `n` the tasks, workstreams, costs and rows
    // per snapshot, `k` the snapshots and checkpoints.
    PianoSql piano(percorso);
    const int64_t w = piano.wbs("1", 100);
    const int64_t b = piano.baseline("startup", 100);
    std::vector<int64_t> task;
    for (int i = 1; i <= n; ++i) {
        // A workstream per task makes a lookup per workstream visible in the statement count too.
        const int64_t filone = piano.filone("F" + std::to_string(i));
        task.push_back(piano.task({.uid = std::to_string(i), .wbs = w, .filone = filone}));
        piano.costo_baseline(b, task.back(), 10);
    }
    for (int j = 0; j < k; ++j) {
        // Starting at day 10 keeps the day at two digits. The dates stay within February 2024 for
        // `k` up to 20.
        const int64_t s = piano.snapshot("2024-02-" + std::to_string(10 + j));
        for (const int64_t t : task) piano.riga_snapshot(s, t, 0.1 * j, 5.0 * j);
    }
    for (int j = 0; j < k; ++j) piano.checkpoint(j, "2024-03-" + std::to_string(10 + j), "c", 0.1, 0.1, 1);
}

// Neither command may run a query per task, per snapshot or per row: the
// statement count of a larger project equals that of a tiny one.
TEST(DatiMonitoraggio, QueryIndipendentiDallaDimensione) {
    ProgettoProva piccolo;
    ProgettoProva grande;
    // One snapshot row against 60 * 7 = 420: a query per task, snapshot or row would separate the
    // two counts.
    riempi(piccolo.percorso(), 1, 1);
    riempi(grande.percorso(), 60, 7);
    for (const char* comando : {"dati_monitoraggio", "dashboard"}) {
        // Created after both projects are filled, so the statements that insert the data are not
        // counted.
        test::ContatoreQuery contatore;
        esito_ok(comando, piccolo.argomenti());
        // Taken before the counter is reset for the second run. The statement texts are compared,
        // so a different query fails the test even when the number is equal.
        const auto nel_piccolo = contatore.testi();
        contatore.azzera();
        const Json dati = esito_ok(comando, grande.argomenti());
        EXPECT_EQ(contatore.testi(), nel_piccolo) << comando;
        // Confirms that the larger answer really carries its data, since equal statements over an
        // empty result would prove nothing. The ASSERT stops the test before index 6 is read from
        // a shorter list.
        if (std::string(comando) == "dati_monitoraggio") {
            ASSERT_EQ(dati["snapshot"].size(), 7u);
            EXPECT_EQ(dati["snapshot"][6]["righe"].size(), 60u);
        }
    }
}

}  // namespace
}  // namespace orvanta
