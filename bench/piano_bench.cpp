// Scheduling on generated plans. On 10,000 tasks and about 15,000 links in
// the first three shapes: date propagation after the first leaf moves, and a
// predecessor edit on the leaf in the middle (the whole command body: cycle
// check, dependencies, commit, propagation and roll-up). On 10,000 and
// 50,000 tasks whose summaries are predecessors of the next block: a
// duration edit on the first leaf that moves the whole plan, and one that
// changes nothing.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>

#include "tests/supporto/cartella_temporanea.hpp"
#include "bench/generatore/generatore_piano.hpp"
#include "db/core/apertura.hpp"
#include "db/piano/task/pianificazione.hpp"
#include "db/piano/task/predecessori.hpp"
#include "db/piano/task/programmazione.hpp"

namespace {

using namespace orvanta;
using orvanta::bench::FormaRete;

struct PianoPronto {
    orvanta::test::CartellaTemporanea cartella;
    std::string percorso;
    orvanta::bench::PianoGenerato piano;
};

// Each shape and size is generated once per run of the benchmark binary.
const PianoPronto& piano(FormaRete forma, int task = 10'000) {
    static std::map<std::pair<FormaRete, int>, std::unique_ptr<PianoPronto>> pronti;
    auto& p = pronti[{forma, task}];
    if (!p) {
        p = std::make_unique<PianoPronto>();
        p->percorso = p->cartella.percorso("piano.orvanta");
        p->piano = orvanta::bench::genera_piano(p->percorso, {task, forma, 42});
    }
    return *p;
}

void BM_propaga_dal_primo(benchmark::State& stato, FormaRete forma) {
    const auto& p = piano(forma);
    auto conn = apri_database(p.percorso, Creazione::Vietata);
    const int64_t primo = p.piano.foglie.front();
    const auto durata = conn->intero_opz("SELECT duration_planned_days FROM task WHERE id = ?1", primo).value_or(0);
    bool avanti = false;
    for (auto _ : stato) {
        // The first leaf moves by a week each time, so every reached task moves.
        const char* inizio = (avanti = !avanti) ? "2024-01-15" : "2024-01-08";
        Transazione tx(*conn);
        conn->modifica("UPDATE task SET start_planned = ?2, finish_planned = ?2 WHERE id = ?1", primo, inizio);
        propaga_dipendenze(*conn, p.piano.progetto_id, primo, false);
        tx.conferma();
    }
    stato.counters["collegamenti"] = static_cast<double>(p.piano.collegamenti);
    benchmark::DoNotOptimize(durata);
}
BENCHMARK_CAPTURE(BM_propaga_dal_primo, catena, FormaRete::Catena)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_propaga_dal_primo, ventaglio, FormaRete::Ventaglio)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_propaga_dal_primo, strati, FormaRete::Strati)->Unit(benchmark::kMillisecond);

void BM_imposta_predecessori_a_meta(benchmark::State& stato, FormaRete forma) {
    const auto& p = piano(forma);
    auto conn = apri_database(p.percorso, Creazione::Vietata);
    const auto& foglie = p.piano.foglie;
    const int64_t meta = foglie[foglie.size() / 2];
    const std::string prima =
        *conn->testo_opz("SELECT uid_source FROM task WHERE id = ?1", foglie[foglie.size() / 2 - 1]);
    bool con_ritardo = false;
    for (auto _ : stato) {
        const std::string testo = (con_ritardo = !con_ritardo) ? prima + "FS+2g" : prima;
        task_imposta_predecessori(*conn, p.piano.progetto_id, meta, testo);
    }
}
BENCHMARK_CAPTURE(BM_imposta_predecessori_a_meta, catena, FormaRete::Catena)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_imposta_predecessori_a_meta, ventaglio, FormaRete::Ventaglio)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_imposta_predecessori_a_meta, strati, FormaRete::Strati)->Unit(benchmark::kMillisecond);

// The first leaf's duration alternates between 2 and 6 days, so every task
// after it moves, summaries and the blocks after them included; with
// `cambia` false it is set to the duration it has, and nothing moves.
void BM_durata_con_riepiloghi_predecessori(benchmark::State& stato, bool cambia) {
    const auto& p = piano(FormaRete::Riepiloghi, static_cast<int>(stato.range(0)));
    auto conn = apri_database(p.percorso, Creazione::Vietata);
    const int64_t primo = p.piano.foglie.front();
    const double iniziale = conn->reale("SELECT duration_planned_days FROM task WHERE id = ?1", primo);
    bool lunga = false;
    for (auto _ : stato) {
        const double durata = cambia ? ((lunga = !lunga) ? 6.0 : 2.0) : iniziale;
        task_imposta_durata(*conn, p.piano.progetto_id, primo, durata);
    }
    stato.counters["task"] = static_cast<double>(stato.range(0));
}
BENCHMARK_CAPTURE(BM_durata_con_riepiloghi_predecessori, sposta_tutto, true)
    ->Arg(10'000)
    ->Arg(50'000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(4);
BENCHMARK_CAPTURE(BM_durata_con_riepiloghi_predecessori, invariata, false)
    ->Arg(10'000)
    ->Arg(50'000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(4);

// The floor an edit is measured against: one write transaction rewriting
// the dates of every task of the same plan.
void BM_riscrittura_di_tutte_le_date(benchmark::State& stato) {
    const auto& p = piano(FormaRete::Riepiloghi, static_cast<int>(stato.range(0)));
    auto conn = apri_database(p.percorso, Creazione::Vietata);
    struct Date {
        int64_t id;
        std::optional<std::string> inizio, fine;
    };
    std::vector<Date> date;
    {
        auto st = conn->prepara("SELECT id, start_planned, finish_planned FROM task");
        while (st.passo()) date.push_back({st.intero(0), st.testo_opz(1), st.testo_opz(2)});
    }
    auto riscrivi = [&](bool spostate) {
        Transazione tx(*conn, Transazione::Modo::Immediata);
        for (const auto& d : date)
            conn->modifica("UPDATE task SET start_planned = ?2, finish_planned = ?3 WHERE id = ?1", d.id,
                           spostate ? d.fine : d.inizio, d.fine);
        tx.conferma();
    };
    bool spostate = false;
    for (auto _ : stato) riscrivi(spostate = !spostate);
    // The plan goes back as it was for the benchmarks after this one.
    riscrivi(false);
}
BENCHMARK(BM_riscrittura_di_tutte_le_date)->Arg(10'000)->Arg(50'000)->Unit(benchmark::kMillisecond)->Iterations(4);

}  // namespace
