// The cost of opening a project file: an up-to-date one (a few reads), and a
// new one walked through the whole migration chain.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "db/apertura.hpp"
#include "db/identita.hpp"
#include "db/migrations/migrazioni.hpp"

namespace {

class Cartella {
public:
    Cartella() {
        std::string modello = (std::filesystem::temp_directory_path() / "orvanta-bench-XXXXXX").string();
        if (::mkdtemp(modello.data()) != nullptr) percorso_ = modello;
    }
    ~Cartella() {
        std::error_code ignorato;
        if (!percorso_.empty()) std::filesystem::remove_all(percorso_, ignorato);
    }
    std::string file(const std::string& nome) const { return (percorso_ / nome).string(); }

private:
    std::filesystem::path percorso_;
};

void BM_apri_file_aggiornato(benchmark::State& stato) {
    Cartella cartella;
    const std::string percorso = cartella.file("aggiornato.orvanta");
    orvanta::apri_database(percorso)->modifica("INSERT INTO project (name, source_type) VALUES ('P', 'manuale')");
    orvanta::apri_database(percorso);
    for (auto _ : stato) benchmark::DoNotOptimize(orvanta::apri_database(percorso));
}
BENCHMARK(BM_apri_file_aggiornato)->Unit(benchmark::kMicrosecond);

// The 36 migrations alone, without the administrator's password hash.
void BM_migra_file_nuovo(benchmark::State& stato) {
    Cartella cartella;
    const std::string percorso = cartella.file("nuovo.orvanta");
    for (auto _ : stato) {
        stato.PauseTiming();
        std::filesystem::remove(percorso);
        stato.ResumeTiming();
        orvanta::Connessione conn(percorso);
        orvanta::registra_uuid_v7(conn);
        orvanta::migrate(conn);
    }
}
BENCHMARK(BM_migra_file_nuovo)->Unit(benchmark::kMillisecond);

// What a project command pays on a new path: the chain and the seeding.
void BM_apri_file_nuovo(benchmark::State& stato) {
    Cartella cartella;
    const std::string percorso = cartella.file("nuovo.orvanta");
    for (auto _ : stato) {
        stato.PauseTiming();
        std::filesystem::remove(percorso);
        stato.ResumeTiming();
        benchmark::DoNotOptimize(orvanta::apri_database(percorso));
    }
}
BENCHMARK(BM_apri_file_nuovo)->Unit(benchmark::kMillisecond);

}  // namespace
