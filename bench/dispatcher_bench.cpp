// The cost of one command call through the frame: name lookup, argument
// reading, the body and the answer's JSON text.
#include <benchmark/benchmark.h>

#include "app/comandi/dispatcher.hpp"

namespace {

void BM_versione_app(benchmark::State& stato) {
    for (auto _ : stato) {
        auto esito = orvanta::chiama_comando("versione_app", "{}");
        benchmark::DoNotOptimize(esito.valore.dump());
    }
}
BENCHMARK(BM_versione_app);

// Arguments read and refused before any file is opened.
void BM_argomenti_rifiutati(benchmark::State& stato) {
    for (auto _ : stato) {
        auto esito = orvanta::chiama_comando("task_imposta_nome", R"({"percorso":"x.orvanta","id":7.5,"nome":"n"})");
        benchmark::DoNotOptimize(esito.errore);
    }
}
BENCHMARK(BM_argomenti_rifiutati);

void BM_nome_sconosciuto(benchmark::State& stato) {
    for (auto _ : stato) {
        auto esito = orvanta::chiama_comando("Versione_app", "{}");
        benchmark::DoNotOptimize(esito.errore);
    }
}
BENCHMARK(BM_nome_sconosciuto);

}  // namespace
