// The cost of opening a project file: an up-to-date one (a few reads), and a
// new one walked through the whole migration chain.
#include <benchmark/benchmark.h>

#include <string>

#include "db/core/apertura.hpp"
#include "db/core/identita.hpp"
#include "db/core/migrations/migrazioni.hpp"
#include "tests/supporto/cartella_temporanea.hpp"

namespace {


void BM_apri_file_aggiornato(benchmark::State& stato) {
    orvanta::test::CartellaTemporanea cartella;
    const std::string percorso = cartella.percorso("aggiornato.orvanta");
    orvanta::apri_database(percorso, orvanta::Creazione::Consentita)->modifica("INSERT INTO project (name, source_type) VALUES ('P', 'manuale')");
    orvanta::apri_database(percorso, orvanta::Creazione::Vietata);
    for (auto _ : stato) benchmark::DoNotOptimize(orvanta::apri_database(percorso, orvanta::Creazione::Vietata));
}
BENCHMARK(BM_apri_file_aggiornato)->Unit(benchmark::kMicrosecond);

// The 36 migrations alone, without the administrator's password hash.
void BM_migra_file_nuovo(benchmark::State& stato) {
    orvanta::test::CartellaTemporanea cartella;
    const std::string percorso = cartella.percorso("nuovo.orvanta");
    for (auto _ : stato) {
        stato.PauseTiming();
        std::filesystem::remove(percorso);
        stato.ResumeTiming();
        orvanta::Connessione conn(percorso, orvanta::Creazione::Consentita);
        orvanta::registra_uuid_v7(conn);
        orvanta::migrate(conn);
    }
}
BENCHMARK(BM_migra_file_nuovo)->Unit(benchmark::kMillisecond);

// What a new project file pays: the chain and the seeding.
void BM_apri_file_nuovo(benchmark::State& stato) {
    orvanta::test::CartellaTemporanea cartella;
    const std::string percorso = cartella.percorso("nuovo.orvanta");
    for (auto _ : stato) {
        stato.PauseTiming();
        std::filesystem::remove(percorso);
        stato.ResumeTiming();
        benchmark::DoNotOptimize(orvanta::apri_database(percorso, orvanta::Creazione::Consentita));
    }
}
BENCHMARK(BM_apri_file_nuovo)->Unit(benchmark::kMillisecond);

}  // namespace
