// The monitoring dataset of a large project through the frame: 10,000 tasks
// under 100 WBS nodes, a startup baseline and 20 status snapshots holding a
// row for every task (200,000 rows), answered as the page receives it.
#include <benchmark/benchmark.h>

#include <string>
#include <utility>

#include "app/comandi/dispatcher.hpp"
#include "bench/supporto/comando_contato.hpp"
#include "db/core/apertura.hpp"
#include "tests/supporto/cartella_temporanea.hpp"

namespace {

using namespace orvanta;

constexpr int kTask = 10'000;
constexpr int kNodi = 100;
// Keep this at 24 or below: snapshot dates advance two a month from January 2024, so a 25th would
// fall in month 13.
constexpr int kSnapshot = 20;

std::string due_cifre(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// Fills the first project of an existing database, so the project row must be there before the
// call. Everything goes into one transaction, which spares a commit for each of the 200,000-odd
// inserts.
void riempi(const std::string& percorso) {
    auto conn = apri_database(percorso, Creazione::Vietata);
    const int64_t progetto = conn->intero("SELECT id FROM project ORDER BY id LIMIT 1");
    Transazione tx(*conn);
    conn->modifica(
        "INSERT INTO workstream (project_id, name, kind, measure_method) VALUES (?1, 'Civile', 'costruzione', "
        "'unita_fisiche')",
        progetto);
    const int64_t filone = conn->ultimo_id();
    std::vector<int64_t> nodi;
    for (int n = 1; n <= kNodi; ++n) {
        conn->modifica("INSERT INTO wbs (project_id, code, name, bac) VALUES (?1, ?2, 'Nodo', ?3)", progetto,
                       "1." + std::to_string(n), 1000.0 * n);
        nodi.push_back(conn->ultimo_id());
    }
    conn->modifica(
        "INSERT INTO baseline (project_id, name, kind, created_at, locked, bac_total) "
        "VALUES (?1, 'Avvio', 'startup', '2024-01-01T00:00:00Z', 1, 1e7)",
        progetto);
    const int64_t baseline = conn->ultimo_id();
    std::vector<int64_t> task;
    for (int i = 1; i <= kTask; ++i) {
        // The modulo spreads tasks evenly, 100 to a node: task 1 goes to nodi[1], task 100 wraps
        // round to nodi[0]. Every third task gets the workstream, the others a null.
        conn->modifica(
            "INSERT INTO task (project_id, wbs_id, workstream_id, uid_source, name, start_planned, finish_planned) "
            "VALUES (?1, ?2, ?3, ?4, ?5, '2024-01-08', '2024-06-28')",
            progetto, nodi[static_cast<std::size_t>(i % kNodi)], i % 3 == 0 ? std::optional(filone) : std::nullopt,
            std::to_string(i), "Attività " + std::to_string(i));
        task.push_back(conn->ultimo_id());
        conn->modifica("INSERT INTO baseline_task (baseline_id, task_id, cost) VALUES (?1, ?2, ?3)", baseline,
                       task.back(), 100.0 + i % 50);
    }
    for (int s = 1; s <= kSnapshot; ++s) {
        // Two dates a month, the 14th for odd s and the 28th for even: s = 1 gives 2024-01-14, s =
        // 2 gives 2024-01-28, s = 20 gives 2024-10-28. Dates therefore rise with s and don't
        // repeat.
        const std::string data = "2024-" + due_cifre(1 + (s - 1) / 2) + "-" + due_cifre(s % 2 ? 14 : 28);
        conn->modifica(
            "INSERT INTO status_snapshot (project_id, status_date, label, source) VALUES (?1, ?2, 'Avanzamento', "
            "'manuale')",
            progetto, data);
        const int64_t snapshot = conn->ultimo_id();
        // Prepared once per snapshot and reused for all its tasks, so the SQL isn't parsed again
        // for each row.
        auto riga = conn->prepara(
            "INSERT INTO snapshot_task (snapshot_id, task_id, pct_complete, ac_cost, actual_start) "
            "VALUES (?1, ?2, ?3, ?4, '2024-01-08')");
        for (const int64_t t : task) {
            // Progress climbs from 0.05 to 1.0 over the snapshots. Without the cast, integer
            // division would give 0 until the last one.
            riga.lega_tutti(snapshot, t, s / static_cast<double>(kSnapshot), 5.0 * s);
            riga.esegui();
            // SQLite rejects new bindings on a stepped statement until it is reset.
            sqlite3_reset(riga.grezza());
        }
        conn->modifica(
            "INSERT INTO project_checkpoint (project_id, ordine, date, pct_planned, pct_actual, ac) "
            "VALUES (?1, ?2, ?3, 0.5, 0.4, 1000)",
            progetto, s, data);
    }
    tx.conferma();
}

// Built once for every benchmark of this file; removed at exit.
const std::string& progetto_grande() {
    // Declared before the path so that the folder exists when the initialiser below runs, and
    // outlives it at exit.
    static test::CartellaTemporanea cartella;
    static const std::string percorso = [] {
        const std::string p = cartella.percorso("grande.orvanta");
        auto esito = chiama_comando("nuovo_progetto", Json{{"percorso", p}, {"nome", "Grande"}}.dump());
        // Throwing leaves the static path uninitialised, so a later call would try the build
        // again.
        if (!esito.riuscito) throw std::runtime_error(esito.errore);
        riempi(p);
        return p;
    }();
    return percorso;
}

// The arguments are evaluated before misura_comando is entered, so the first call's database build
// stays out of its measurements.
void misura(benchmark::State& stato, const char* comando) {
    // Statements per call: the same for any size of project.
    bench::misura_comando(stato, comando, Json{{"percorso", progetto_grande()}}.dump());
}

void BM_dati_monitoraggio(benchmark::State& stato) { misura(stato, "dati_monitoraggio"); }
BENCHMARK(BM_dati_monitoraggio)->Unit(benchmark::kMillisecond);

void BM_dashboard(benchmark::State& stato) { misura(stato, "dashboard"); }
BENCHMARK(BM_dashboard)->Unit(benchmark::kMillisecond);

}  // namespace
