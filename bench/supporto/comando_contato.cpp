#include "bench/supporto/comando_contato.hpp"

#include <utility>

#include "app/comandi/dispatcher.hpp"
#include "tests/supporto/contatore_query.hpp"

namespace orvanta::bench {

void misura_comando(benchmark::State& stato, const char* comando, const std::string& argomenti) {
    test::ContatoreQuery contatore;
    for (auto _ : stato) {
        auto esito = chiama_comando(comando, argomenti);
        if (!esito.riuscito) {
            stato.SkipWithError(esito.errore.c_str());
            return;
        }
        benchmark::DoNotOptimize(testo_risposta(std::move(esito)));
    }
    stato.counters["query"] = static_cast<double>(contatore.conteggio()) / static_cast<double>(stato.iterations());
}

}  // namespace orvanta::bench
