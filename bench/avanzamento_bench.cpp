// Progress proposals on the generator's plans of 2,500 and 10,000 tasks,
// each with a latest snapshot holding a row for every task and three
// proposals per task in an older manual snapshot (30,000 at 10,000 tasks),
// a third of them still waiting. Measured: the day's first proposal, which
// seeds the day's snapshot from the latest, beside the bare INSERT…SELECT
// of the same rows; a later proposal of the same day; the progress list and
// the waiting list as the page receives them. The counter "query" is the
// number of statements per call.
#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>

#include "bench/generatore/generatore_piano.hpp"
#include "bench/supporto/comando_contato.hpp"
#include "db/avanzamento/registrazione.hpp"
#include "db/core/apertura.hpp"
#include "db/core/json.hpp"
#include "db/core/date.hpp"
#include "tests/supporto/cartella_temporanea.hpp"
#include "tests/supporto/contatore_query.hpp"

namespace {

using namespace orvanta;

constexpr int kVociPerTask = 3;

struct Progetto {
    std::string percorso;
    int64_t id = 0;
    std::string uid_foglia;
};

void riempi(Connessione& conn, int64_t progetto) {
    Transazione tx(conn);
    conn.modifica(
        "INSERT INTO status_snapshot (project_id, status_date, label, source) "
        "VALUES (?1, '2024-06-15', 'Avanzamento manuale', 'manuale')",
        progetto);
    const int64_t manuale = conn.ultimo_id();
    // Three proposals per task, round the tasks; every third one still waits.
    conn.modifica(
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < ?3), "
        "f AS (SELECT id, row_number() OVER (ORDER BY id) - 1 AS k, count(*) OVER () AS quante FROM task "
        "      WHERE project_id = ?1 AND is_summary = 0) "
        "INSERT INTO progress_entry (snapshot_id, task_id, entered_at, pct_complete, actual_cost, state, note, "
        "  global_uid) "
        "SELECT ?2, f.id, '2024-06-15T10:00:00Z', (n.i % 100) / 100.0, n.i, "
        "  CASE n.i % 3 WHEN 0 THEN 'inviato' WHEN 1 THEN 'applicato' ELSE 'respinto' END, "
        "  CASE n.i % 3 WHEN 2 THEN 'motivo' END, uuid_v7() "
        "FROM n JOIN f ON f.k = n.i % f.quante",
        progetto, manuale, int64_t{kVociPerTask} * conn.intero("SELECT COUNT(*) FROM task WHERE project_id = ?1",
                                                               progetto));
    conn.modifica(
        "INSERT INTO status_snapshot (project_id, status_date, label, source) "
        "VALUES (?1, '2024-06-30', 'Import piano', 'import_piano')",
        progetto);
    conn.modifica(
        "INSERT INTO snapshot_task (snapshot_id, task_id, actual_start, pct_complete, ac_cost) "
        "SELECT ?1, id, start_planned, (id % 100) / 100.0, id * 10.0 FROM task WHERE project_id = ?2",
        conn.ultimo_id(), progetto);
    tx.conferma();
}

// Built once per size for every benchmark of this file; removed at exit.
const Progetto& progetto(int task) {
    static test::CartellaTemporanea cartella;
    static std::map<int, Progetto> fatti;
    auto [it, nuovo] = fatti.try_emplace(task);
    if (nuovo) {
        it->second.percorso = cartella.percorso("avanzamento-" + std::to_string(task) + ".orvanta");
        const auto piano = bench::genera_piano(it->second.percorso, {.task = task});
        it->second.id = piano.progetto_id;
        auto conn = apri_database(it->second.percorso, Creazione::Vietata);
        riempi(*conn, piano.progetto_id);
        it->second.uid_foglia =
            *conn->testo_opz("SELECT uid_source FROM task WHERE id = ?1", piano.foglie.at(piano.foglie.size() / 2));
    }
    return it->second;
}

// Noon of the n-th day of 2025: a day with no manual snapshot yet.
void fissa_giorno(int n) {
    using namespace std::chrono;
    fissa_ora_utc(system_clock::time_point(sys_days(2025y / January / 1) + days(n) + hours(12)));
}

// The day's manual snapshot goes again, so every iteration seeds a new one
// from the same latest snapshot.
void togli_snapshot_del_giorno(Connessione& conn, int64_t progetto) {
    conn.modifica("DELETE FROM status_snapshot WHERE project_id = ?1 AND status_date >= '2025-01-01'", progetto);
}

void BM_prima_proposta_del_giorno(benchmark::State& stato) {
    const Progetto& p = progetto(static_cast<int>(stato.range(0)));
    test::ContatoreQuery contatore;
    auto conn = apri_database(p.percorso, Creazione::Vietata);
    int64_t query = 0;
    int giorno = 0;
    for (auto _ : stato) {
        fissa_giorno(giorno++);
        contatore.azzera();
        benchmark::DoNotOptimize(registra_avanzamento(*conn, p.id, {.uid = p.uid_foglia, .pct = 40}));
        query += contatore.conteggio();
        stato.PauseTiming();
        togli_snapshot_del_giorno(*conn, p.id);
        stato.ResumeTiming();
    }
    fissa_ora_utc(std::nullopt);
    stato.counters["query"] = static_cast<double>(query) / static_cast<double>(stato.iterations());
}
BENCHMARK(BM_prima_proposta_del_giorno)->Arg(2'500)->Arg(10'000)->Unit(benchmark::kMillisecond);

// The same rows copied by the statement alone, in a transaction of its own.
void BM_copia_nuda_dello_snapshot(benchmark::State& stato) {
    const Progetto& p = progetto(static_cast<int>(stato.range(0)));
    auto conn = apri_database(p.percorso, Creazione::Vietata);
    const int64_t ultimo = conn->intero(
        "SELECT id FROM status_snapshot WHERE project_id = ?1 ORDER BY status_date DESC, id DESC LIMIT 1", p.id);
    for (auto _ : stato) {
        Transazione tx(*conn, Transazione::Modo::Immediata);
        conn->modifica(
            "INSERT INTO status_snapshot (project_id, status_date, label, source) "
            "VALUES (?1, '2025-01-01', 'Avanzamento manuale', 'manuale')",
            p.id);
        conn->modifica(
            "INSERT INTO snapshot_task (snapshot_id, task_id, actual_start, actual_finish, pct_complete, ac_cost) "
            "SELECT ?2, task_id, actual_start, actual_finish, pct_complete, ac_cost FROM snapshot_task "
            "WHERE snapshot_id = ?1",
            ultimo, conn->ultimo_id());
        tx.conferma();
        stato.PauseTiming();
        togli_snapshot_del_giorno(*conn, p.id);
        stato.ResumeTiming();
    }
}
BENCHMARK(BM_copia_nuda_dello_snapshot)->Arg(2'500)->Arg(10'000)->Unit(benchmark::kMillisecond);

void BM_proposta_successiva(benchmark::State& stato) {
    const Progetto& p = progetto(static_cast<int>(stato.range(0)));
    // The counter sees only the connections opened after it.
    test::ContatoreQuery contatore;
    auto conn = apri_database(p.percorso, Creazione::Vietata);
    fissa_giorno(0);
    registra_avanzamento(*conn, p.id, {.uid = p.uid_foglia, .pct = 40});
    contatore.azzera();
    for (auto _ : stato)
        benchmark::DoNotOptimize(registra_avanzamento(*conn, p.id, {.uid = p.uid_foglia, .pct = 45, .nota = "ok"}));
    stato.counters["query"] = static_cast<double>(contatore.conteggio()) / static_cast<double>(stato.iterations());
    togli_snapshot_del_giorno(*conn, p.id);
    fissa_ora_utc(std::nullopt);
}
BENCHMARK(BM_proposta_successiva)->Arg(2'500)->Arg(10'000)->Unit(benchmark::kMicrosecond);

void misura_elenco(benchmark::State& stato, const char* comando) {
    bench::misura_comando(stato, comando, Json{{"percorso", progetto(static_cast<int>(stato.range(0))).percorso}}.dump());
}

void BM_avanzamento_elenco(benchmark::State& stato) { misura_elenco(stato, "avanzamento_elenco"); }
BENCHMARK(BM_avanzamento_elenco)->Arg(2'500)->Arg(10'000)->Unit(benchmark::kMillisecond);

void BM_approvazioni_elenco(benchmark::State& stato) { misura_elenco(stato, "approvazioni_elenco"); }
BENCHMARK(BM_approvazioni_elenco)->Arg(2'500)->Arg(10'000)->Unit(benchmark::kMillisecond);

}  // namespace
