// Creating and listing tasks at the size of a large plan: 10,000 tasks
// created one command body at a time (each its own transaction), then the
// whole list read back in UID order.
#include <benchmark/benchmark.h>

#include "tests/supporto/cartella_temporanea.hpp"
#include "db/core/apertura.hpp"
#include "db/core/progetti.hpp"
#include "db/piano/task/creazione.hpp"
#include "db/piano/task/riga_task.hpp"

namespace {

using namespace orvanta;
constexpr int kTask = 10'000;

NuovoTaskInput nuovo(int i) {
    NuovoTaskInput n;
    n.nome = "Attività " + std::to_string(i);
    n.inizio = "2024-03-04";
    n.durata_giorni = 1 + i % 15;
    return n;
}

void BM_crea_10000_task(benchmark::State& stato) {
    for (auto _ : stato) {
        stato.PauseTiming();
        test::CartellaTemporanea cartella;
        const std::string percorso = cartella.percorso("crea.orvanta");
        const int64_t progetto = crea_progetto_nuovo(percorso, "Bench").id;
        auto conn = apri_database(percorso, Creazione::Vietata);
        stato.ResumeTiming();
        for (int i = 0; i < kTask; ++i) benchmark::DoNotOptimize(crea_task(*conn, progetto, nuovo(i)).id);
    }
    stato.SetItemsProcessed(stato.iterations() * kTask);
}
BENCHMARK(BM_crea_10000_task)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_elenca_10000_task(benchmark::State& stato) {
    test::CartellaTemporanea cartella;
    const std::string percorso = cartella.percorso("elenca.orvanta");
    const int64_t progetto = crea_progetto_nuovo(percorso, "Bench").id;
    auto conn = apri_database(percorso, Creazione::Vietata);
    {
        // Set up in one transaction: the list, not the creation, is measured here.
        Transazione tx(*conn);
        for (int i = 0; i < kTask; ++i)
            conn->modifica(
                "INSERT INTO task (project_id, uid_source, name, start_planned, duration_planned_days) "
                "VALUES (?1, ?2, ?3, '2024-03-04', ?4)",
                progetto, std::to_string(kTask - i), nuovo(i).nome, static_cast<double>(1 + i % 15));
        tx.conferma();
    }
    for (auto _ : stato) benchmark::DoNotOptimize(elenca_task_json(*conn, progetto));
    stato.SetItemsProcessed(stato.iterations() * kTask);
}
BENCHMARK(BM_elenca_10000_task)->Unit(benchmark::kMillisecond);

}  // namespace
