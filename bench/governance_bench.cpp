// Governance reads on the generator's plans of 2,500, 5,000 and 10,000
// tasks, each with two baselines holding a row for every task (the second
// with costs and dates moved) and a scope row on every third WBS node of the
// first. Measured: the comparison of the two baselines and the first one's
// scope, each beside its bare query run with the same statement; the reserves
// and the cost-governance answer through the frame with 250 and 1,000
// usages and half as many risks. The counter "query" is the number of
// statements per call.
#include <benchmark/benchmark.h>

#include <map>
#include <string>

#include "bench/generatore/generatore_piano.hpp"
#include "bench/supporto/comando_contato.hpp"
#include "db/core/apertura.hpp"
#include "db/core/json.hpp"
#include "db/governance/confronto_baseline.hpp"
#include "db/governance/scope_baseline.hpp"
#include "tests/supporto/cartella_temporanea.hpp"
#include "tests/supporto/contatore_query.hpp"

namespace {

using namespace orvanta;

struct Progetto {
    std::string percorso;
    int64_t id = 0;
    int64_t baseline_a = 0, baseline_b = 0;
};

// Costs depend on the task id alone, so two baselines differ by a fixed ratio: task 100 has 100 %
// 97 = 3, hence 30 at scale 10 and 33 at scale 11. spostamento moves both dates by that many days
// and must be zero or more, because a plus sign is put in front of it.
int64_t baseline_con_righe(Connessione& conn, int64_t progetto, const char* nome, double scala, int spostamento) {
    conn.modifica(
        "INSERT INTO baseline (project_id, name, kind, created_at, locked, bac_total) "
        "VALUES (?1, ?2, 'startup', '2024-01-01T00:00:00Z', 1, 1e6)",
        progetto, nome);
    const int64_t id = conn.ultimo_id();
    conn.modifica(
        "INSERT INTO baseline_task (baseline_id, task_id, start, finish, duration, cost, global_uid) "
        "SELECT ?1, id, date(start_planned, ?3), date(finish_planned, ?3), duration_planned_days, "
        "       (id % 97) * ?4, uuid_v7() FROM task WHERE project_id = ?2",
        id, progetto, "+" + std::to_string(spostamento) + " days", scala);
    return id;
}

// Built once per size for every benchmark of this file; removed at exit.
const Progetto& progetto(int task) {
    static test::CartellaTemporanea cartella;
    static std::map<int, Progetto> fatti;
    // try_emplace adds an empty entry just for a size not seen yet, and nuovo then triggers the
    // build. References into a std::map survive later insertions, so the one returned stays valid
    // while other sizes are added.
    auto [it, nuovo] = fatti.try_emplace(task);
    if (nuovo) {
        Progetto& p = it->second;
        p.percorso = cartella.percorso("governance-" + std::to_string(task) + ".orvanta");
        p.id = bench::genera_piano(p.percorso, {.task = task}).progetto_id;
        auto conn = apri_database(p.percorso, Creazione::Vietata);
        Transazione tx(*conn);
        p.baseline_a = baseline_con_righe(*conn, p.id, "Avvio", 10.0, 0);
        p.baseline_b = baseline_con_righe(*conn, p.id, "Variante", 11.0, 3);
        // Nodes whose id is a multiple of 3 get a row, included when the id is odd: 3 is in, 6 is
        // out.
        conn->modifica(
            "INSERT INTO baseline_scope (baseline_id, wbs_id, included, note, global_uid) "
            "SELECT ?1, id, id % 2, 'nota', uuid_v7() FROM wbs WHERE project_id = ?2 AND id % 3 = 0",
            p.baseline_a, p.id);
        tx.conferma();
    }
    return it->second;
}

// The comparison's grouped query alone: the same joins and aggregates,
// the rows stepped and their columns read.
constexpr const char* kConfrontoNudo = R"sql(
SELECT w.code, w.name, TOTAL(ba.cost), TOTAL(bb.cost), MIN(ba.start), MAX(ba.finish), MIN(bb.start), MAX(bb.finish)
  FROM wbs w
  LEFT JOIN task t ON t.wbs_id = w.id
  LEFT JOIN baseline_task ba ON ba.baseline_id = ?2 AND ba.task_id = t.id
  LEFT JOIN baseline_task bb ON bb.baseline_id = ?3 AND bb.task_id = t.id
 WHERE w.project_id = ?1
 GROUP BY w.id
 ORDER BY w.code
)sql";

// The left join keeps WBS nodes without a scope row, and COALESCE reports them as included, so the
// result has a row for every node of the project.
constexpr const char* kScopeNudo = R"sql(
SELECT w.id, w.code, w.name, COALESCE(s.included, 1), s.note
  FROM wbs w LEFT JOIN baseline_scope s ON s.baseline_id = ?2 AND s.wbs_id = w.id
 WHERE w.project_id = ?1
 ORDER BY w.code
)sql";

// Times chiamata on an open connection. Building the plan and opening the file happen before the
// loop, so they stay out of the measured time.
template <typename F>
void misura(benchmark::State& stato, F&& chiamata) {
    const Progetto& p = progetto(static_cast<int>(stato.range(0)));
    test::ContatoreQuery contatore;
    auto conn = apri_database(p.percorso, Creazione::Vietata);
    // Zeroed after the opening, so that statements run while opening do not count towards the
    // calls.
    contatore.azzera();
    for (auto _ : stato) benchmark::DoNotOptimize(chiamata(*conn, p));
    // The total divided by the iterations: 30 statements over 10 iterations show as 3.
    stato.counters["query"] = static_cast<double>(contatore.conteggio()) / static_cast<double>(stato.iterations());
    // Gives Complexity() the task count to fit the times against.
    stato.SetComplexityN(stato.range(0));
}

void nudo(benchmark::State& stato, const char* sql, bool due_baseline) {
    const Progetto& p = progetto(static_cast<int>(stato.range(0)));
    auto conn = apri_database(p.percorso, Creazione::Vietata);
    for (auto _ : stato) {
        // Prepared inside the loop, so compiling the statement is part of the measured time.
        auto st = conn->prepara(sql);
        st.lega_tutti(p.id, p.baseline_a);
        // The scope query has no third parameter, so it is bound just for the comparison.
        if (due_baseline) st.lega(3, p.baseline_b);
        // Adding up the text lengths makes the loop read every column of every row, and
        // DoNotOptimize keeps the compiler from dropping that work.
        int64_t lunghezza = 0;
        while (st.passo())
            for (int c = 0; c < st.colonne(); ++c) lunghezza += static_cast<int64_t>(st.vista_testo(c).size());
        benchmark::DoNotOptimize(lunghezza);
    }
    stato.SetComplexityN(stato.range(0));
}

void BM_confronta_baseline(benchmark::State& stato) {
    misura(stato,
           [](Connessione& c, const Progetto& p) { return confronta_baseline(c, p.id, p.baseline_a, p.baseline_b); });
}
BENCHMARK(BM_confronta_baseline)->Arg(2'500)->Arg(5'000)->Arg(10'000)->Unit(benchmark::kMillisecond)->Complexity();

// Passes true because kConfrontoNudo uses ?3 for the second baseline.
void BM_confronto_nudo(benchmark::State& stato) { nudo(stato, kConfrontoNudo, true); }
BENCHMARK(BM_confronto_nudo)->Arg(2'500)->Arg(5'000)->Arg(10'000)->Unit(benchmark::kMillisecond)->Complexity();

void BM_baseline_scope_elenco(benchmark::State& stato) {
    misura(stato, [](Connessione& c, const Progetto& p) { return baseline_scope_elenco(c, p.id, p.baseline_a); });
}
// Shown in microseconds, like its bare query below, so the two can be read side by side.
BENCHMARK(BM_baseline_scope_elenco)->Arg(2'500)->Arg(5'000)->Arg(10'000)->Unit(benchmark::kMicrosecond)->Complexity();

void BM_scope_nudo(benchmark::State& stato) { nudo(stato, kScopeNudo, false); }
BENCHMARK(BM_scope_nudo)->Arg(2'500)->Arg(5'000)->Arg(10'000)->Unit(benchmark::kMicrosecond)->Complexity();

// The 10,000-task plan with `consumi` usages over a year and half as many
// risks, recorded afresh for each count.
const std::string& progetto_con_riserve(int consumi) {
    // Keyed by the number of usages; the two reserve benchmarks share the files, so a count is
    // generated once per run.
    static std::map<int, std::string> fatti;
    static test::CartellaTemporanea cartella;
    auto [it, nuovo] = fatti.try_emplace(consumi);
    if (nuovo) {
        it->second = cartella.percorso("riserve-" + std::to_string(consumi) + ".orvanta");
        const int64_t id = bench::genera_piano(it->second, {.task = 10'000}).progetto_id;
        auto conn = apri_database(it->second, Creazione::Vietata);
        Transazione tx(*conn);
        // The recursive query counts from 0 to ?2 - 1, so 250 gives 250 rows. Kinds rotate by
        // three, amounts run from 1 to 50, and dates wrap after 365 days, so row 365 falls on the
        // first day again. One row in four has a note and every other one is approved.
        conn->modifica(
            "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < ?2) "
            "INSERT INTO reserve_usage (project_id, kind, amount, date, note, approved) "
            "SELECT ?1, CASE i % 3 WHEN 0 THEN 'contingency' WHEN 1 THEN 'management_reserve' ELSE 'buffer_tempo' END, "
            "       1 + i % 50, date('2025-01-01', '+' || (i % 365) || ' days'), "
            "       CASE WHEN i % 4 = 0 THEN 'nota ' || i END, i % 2 FROM n",
            id, int64_t{consumi});
        // Probabilities cycle from 0 to 100. Every fifth risk, starting with the first, has a NULL
        // contingency because its CASE has no ELSE.
        conn->modifica(
            "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < ?2) "
            "INSERT INTO risk (project_id, description, probability_pct, impact_estimated, contingency_allocated) "
            "SELECT ?1, 'Rischio ' || i, i % 101, 1000 + i, CASE WHEN i % 5 THEN 100 + i END FROM n",
            id, int64_t{consumi / 2});
        tx.conferma();
    }
    return it->second;
}

// The argument is evaluated before misura_comando is entered, so a plan is generated, if needed,
// ahead of the measurement.
void comando_con_riserve(benchmark::State& stato, const char* comando) {
    bench::misura_comando(stato, comando,
                          Json{{"percorso", progetto_con_riserve(static_cast<int>(stato.range(0)))}}.dump());
}

void BM_riserve_dati(benchmark::State& stato) { comando_con_riserve(stato, "riserve_dati"); }
BENCHMARK(BM_riserve_dati)->Arg(250)->Arg(1'000)->Unit(benchmark::kMillisecond);

void BM_governance(benchmark::State& stato) { comando_con_riserve(stato, "governance"); }
BENCHMARK(BM_governance)->Arg(250)->Arg(1'000)->Unit(benchmark::kMillisecond);

}  // namespace
