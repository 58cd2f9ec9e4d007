/*
 * Times commands sent through `chiama_comando` and reports the statements per iteration as
 * "query". One function also times the making of the answer text, while the other hands each call
 * a new output path. Both stop at the first failed call, leaving "query" unset.
 */
#include "bench/supporto/comando_contato.hpp"

#include <filesystem>
#include <utility>

#include "app/comandi/dispatcher.hpp"
#include "tests/supporto/cartella_temporanea.hpp"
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
    // The counter spans the whole loop, hence the division: 12 statements over 4 iterations give
    // 3.
    stato.counters["query"] = static_cast<double>(contatore.conteggio()) / static_cast<double>(stato.iterations());
}

void misura_comando_su_file_nuovo(benchmark::State& stato, const char* comando, const std::string& estensione,
                                  const std::function<std::string(const std::string& destinazione)>& argomenti) {
    test::CartellaTemporanea uscite;
    test::ContatoreQuery contatore;
    int n = 0;
    for (auto _ : stato) {
        // The number grows before use, so the paths run uscita-1, uscita-2 and so on, and none
        // repeats within a run.
        const std::string destinazione = uscite.percorso("uscita-" + std::to_string(++n) + estensione);
        auto esito = chiama_comando(comando, argomenti(destinazione));
        if (!esito.riuscito) {
            stato.SkipWithError(esito.errore.c_str());
            return;
        }
        stato.PauseTiming();
        // Removed with the clock stopped, so outputs don't pile up and deletion isn't measured.
        std::filesystem::remove(destinazione);
        stato.ResumeTiming();
    }
    stato.counters["query"] = static_cast<double>(contatore.conteggio()) / static_cast<double>(stato.iterations());
}

}  // namespace orvanta::bench
