// The task grid and the Gantt data of a large plan: 10,000 tasks in 1,000
// summaries of nine, 100 WBS nodes, a link into every leaf, two startup
// baselines and five status snapshots holding every task. Measured: the
// whole list built and written as the JSON text the page receives.
#include <benchmark/benchmark.h>

#include "db/core/apertura.hpp"
#include "db/piano/gantt.hpp"
#include "db/core/progetti.hpp"
#include "db/piano/task_evm.hpp"
#include "tests/supporto/cartella_temporanea.hpp"

namespace {

using namespace orvanta;
constexpr int kTask = 10'000;
constexpr int kNodi = 100;
constexpr int kBaseline = 2;
// Limited to nine by the dates built in riempi, which put a single digit after "2024-03-0".
constexpr int kSnapshot = 5;

// Members are destroyed in reverse order, so the connection closes before the folder holding its
// file goes away.
struct PianoGrande {
    test::CartellaTemporanea cartella;
    std::unique_ptr<Connessione> conn;
    int64_t progetto = 0;
};

void riempi(Connessione& c, int64_t progetto) {
    // One transaction covers the whole fill; otherwise SQLite would commit after each of the more
    // than 18,000 inserts.
    Transazione tx(c);
    for (int n = 0; n < kNodi; ++n)
        c.modifica("INSERT INTO wbs (project_id, code, name) VALUES (?1, ?2, 'Nodo')", progetto,
                   "1." + std::to_string(n + 1));
    c.modifica("INSERT INTO workstream (project_id, name, kind, measure_method) "
               "VALUES (?1, 'Civile', 'costruzione', 'unita_fisiche')",
               progetto);
    c.modifica("INSERT INTO kanban_board (project_id, name) VALUES (?1, 'Cantiere')", progetto);
    const char* tipi[] = {"FS", "SS", "FF", "SF"};
    int64_t riepilogo = 0;
    for (int i = 0; i < kTask; ++i) {
        // Groups of ten: i = 0 is a summary, 1 to 9 are its leaves, 10 opens the next group.
        const bool e_riepilogo = i % 10 == 0;
        // The WBS, workstream and board ids are written as numbers, counting on the rows inserted
        // above having taken ids from 1. Task i = 250 goes under node 1 + 250 % 100 = 51. One task
        // in three is on the board.
        c.modifica("INSERT INTO task (project_id, uid_source, name, wbs_id, workstream_id, kanban_board_id, "
                   "is_summary, parent_task_id, start_planned, finish_planned, duration_planned_days, float_days, "
                   "ev_method) VALUES (?1, ?2, ?3, ?4, 1, ?5, ?6, ?7, '2024-03-04', '2024-03-15', 10, 2, '50_50')",
                   progetto, std::to_string(i + 1), "Attività " + std::to_string(i), int64_t{1 + i % kNodi},
                   i % 3 == 0 ? std::optional<int64_t>(1) : std::nullopt, e_riepilogo,
                   e_riepilogo ? std::nullopt : std::optional<int64_t>(riepilogo));
        const int64_t id = c.ultimo_id();
        if (e_riepilogo) {
            // A summary comes before its leaves, so its id is known when they name it as parent.
            riepilogo = id;
        } else if (id - 1 != riepilogo) {
            // Links go from the task just inserted before to this one and need consecutive ids.
            // The first leaf of a group has its summary before it and gets none, leaving eight
            // links per group, 8,000 in total. For i = 7 the type is SF and the lag 2 * 240 = 480
            // minutes.
            c.modifica("INSERT INTO dependency (pred_id, succ_id, type, lag_minutes) VALUES (?1, ?2, ?3, ?4)", id - 1,
                       id, tipi[i % 4], int64_t{(i % 5) * 240});
        }
    }
    for (int b = 0; b < kBaseline; ++b) {
        c.modifica("INSERT INTO baseline (project_id, name, kind, created_at) VALUES (?1, 'B', 'startup', "
                   "'2024-01-01T00:00:00Z')",
                   progetto);
        // The argument ultimo_id() is evaluated before this INSERT runs, so it is still the id of
        // the baseline just created.
        c.modifica("INSERT INTO baseline_task (baseline_id, task_id, start, finish) "
                   "SELECT ?1, id, start_planned, finish_planned FROM task",
                   c.ultimo_id());
    }
    for (int s = 0; s < kSnapshot; ++s) {
        c.modifica("INSERT INTO status_snapshot (project_id, status_date, label, source) "
                   "VALUES (?1, ?2, 'S', 'manuale')",
                   progetto, "2024-03-0" + std::to_string(s + 1));
        // Progress grows with the date: 0.1 in the snapshot of 1 March, 0.5 in that of 5 March.
        c.modifica("INSERT INTO snapshot_task (snapshot_id, task_id, pct_complete, ac_cost) "
                   "SELECT ?1, id, 0.1 * ?2, 100 FROM task",
                   c.ultimo_id(), int64_t{s + 1});
    }
    tx.conferma();
}

std::unique_ptr<PianoGrande> piano_grande() {
    auto piano = std::make_unique<PianoGrande>();
    const std::string percorso = piano->cartella.percorso("grande.orvanta");
    piano->progetto = crea_progetto_nuovo(percorso, "Bench").id;
    piano->conn = apri_database(percorso, Creazione::Vietata);
    riempi(*piano->conn, piano->progetto);
    return piano;
}

void BM_task_evm_elenco_10000(benchmark::State& stato) {
    // Built before the loop, so the fill stays out of the timing.
    const auto piano = piano_grande();
    for (auto _ : stato) benchmark::DoNotOptimize(task_evm_elenco(*piano->conn, piano->progetto));
    stato.SetItemsProcessed(stato.iterations() * kTask);
}
BENCHMARK(BM_task_evm_elenco_10000)->Unit(benchmark::kMillisecond);

void BM_gantt_elenco_10000(benchmark::State& stato) {
    const auto piano = piano_grande();
    for (auto _ : stato) benchmark::DoNotOptimize(gantt_elenco(*piano->conn, piano->progetto, std::nullopt));
    stato.SetItemsProcessed(stato.iterations() * kTask);
}
BENCHMARK(BM_gantt_elenco_10000)->Unit(benchmark::kMillisecond);

}  // namespace
