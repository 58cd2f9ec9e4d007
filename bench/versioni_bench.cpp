// Saving a version, signed packages and the local history on the
// generator's plans of 2,500 and 10,000 tasks with every synchronised row
// noted (saving a version also at 50,000). "righe" is the number of noted
// rows and "query_per_riga" the statements per row, which must stay
// constant as the plan grows; saving a version is held against the floor
// of the push benchmarks (the same rows inserted in one transaction), and
// riga_completa alone over the same rows shows what capturing them costs. The package holds every
// commit of the version, translated as a push translates it, and is built,
// signed, written, read back and verified ("MB" its file size). The history
// with limite 500 is read over all commits and over 500 only.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "bench/supporto/piano_versionato.hpp"
#include "db/core/apertura.hpp"
#include "db/core/date.hpp"
#include "db/core/entita.hpp"
#include "db/core/giornale.hpp"
#include "db/versioni/commit_log.hpp"
#include "db/versioni/impostazioni.hpp"
#include "sync/package.hpp"
#include "tests/supporto/contatore_query.hpp"

namespace {

using namespace orvanta;

std::vector<std::pair<std::string, int64_t>> note(Connessione& conn) {
    std::vector<std::pair<std::string, int64_t>> righe;
    auto st = conn.prepara("SELECT entity, entity_id FROM dirty_entity ORDER BY rowid");
    while (st.passo()) righe.emplace_back(st.testo(0), st.intero(1));
    return righe;
}

void BM_salva_versione(benchmark::State& stato) {
    const std::string& modello = bench::piano_annotato(static_cast<int>(stato.range(0)));
    const std::string copia = bench::percorso_temporaneo("copia.orvanta");
    test::ContatoreQuery contatore;
    int64_t righe = 0, query = 0;
    for (auto _ : stato) {
        stato.PauseTiming();
        std::filesystem::remove(copia);
        std::filesystem::copy_file(modello, copia);
        auto conn = apri_database(copia, Creazione::Vietata);
        righe = conta_modifiche_non_salvate(*conn);
        contatore.azzera();
        stato.ResumeTiming();
        benchmark::DoNotOptimize(crea_versione(*conn));
        query = contatore.conteggio();
    }
    stato.counters["righe"] = static_cast<double>(righe);
    stato.counters["query_per_riga"] = static_cast<double>(query) / static_cast<double>(righe);
}
BENCHMARK(BM_salva_versione)->Arg(10'000)->Arg(50'000)->Unit(benchmark::kMillisecond)->Iterations(3);

// The floor: each noted row captured once, nothing compared or written.
void BM_riga_completa_delle_note(benchmark::State& stato) {
    auto conn = apri_database(bench::piano_annotato(static_cast<int>(stato.range(0))), Creazione::Vietata);
    const auto righe = note(*conn);
    for (auto _ : stato) {
        Transazione tx(*conn);
        for (const auto& [entita, id] : righe) benchmark::DoNotOptimize(riga_completa(*conn, entita, id));
    }
    stato.counters["righe"] = static_cast<double>(righe.size());
}
BENCHMARK(BM_riga_completa_delle_note)->Arg(2'500)->Arg(10'000)->Unit(benchmark::kMillisecond);

Package package_di_tutti_i_commit(Connessione& conn) {
    Package p;
    p.meta = {"0190f5a2-0000-7000-8000-000000000001", leggi_sync_fingerprint(conn), 0, std::nullopt, leggi_ora_utc(),
              VERSIONE_FORMATO};
    auto st = conn.prepara(
        "SELECT local_seq, entity, entity_id, action, before_json, after_json FROM audit_log ORDER BY local_seq");
    while (st.passo()) {
        const std::string entita = st.testo(1);
        const int64_t id = st.intero(2);
        p.righe.push_back({st.intero(0), entita, id,
                           conn.testo_opz("SELECT global_uid FROM " + entita + " WHERE rowid = ?1", id),
                           st.testo(3), traduci_fk_in_global_uid(conn, entita, st.testo_opz(4)),
                           traduci_fk_in_global_uid(conn, entita, st.testo_opz(5))});
    }
    return p;
}

void BM_package_di_una_versione(benchmark::State& stato) {
    auto conn = apri_database(bench::piano_versionato(static_cast<int>(stato.range(0))), Creazione::Vietata);
    const std::string secret = leggi_sync_secret(*conn);
    const std::string file = bench::percorso_temporaneo("package.json");
    size_t byte = 0, righe = 0;
    for (auto _ : stato) {
        Transazione tx(*conn);
        PackageFirmato firmato = firma_package(package_di_tutti_i_commit(*conn), secret);
        righe = firmato.package.righe.size();
        const std::string testo = testo_file_package(firmato);
        std::ofstream(file, std::ios::binary) << testo;
        byte = testo.size();
        std::ifstream ingresso(file, std::ios::binary);
        const std::string letto((std::istreambuf_iterator<char>(ingresso)), std::istreambuf_iterator<char>());
        verifica_package(leggi_package_firmato(letto), secret);
    }
    stato.counters["righe"] = static_cast<double>(righe);
    stato.counters["MB"] = static_cast<double>(byte) / 1e6;
}
BENCHMARK(BM_package_di_una_versione)->Arg(2'500)->Arg(10'000)->Unit(benchmark::kMillisecond);

// Argument: the commits kept in the log (500, or every one of the 10,000-task version).
void BM_cronologia_locale_500(benchmark::State& stato) {
    const std::string percorso =
        bench::percorso_temporaneo("cronologia-" + std::to_string(stato.range(0)) + ".orvanta");
    if (!std::filesystem::exists(percorso)) {
        std::filesystem::copy_file(bench::piano_versionato(10'000), percorso);
        auto conn = apri_database(percorso, Creazione::Vietata);
        if (stato.range(0) > 0) conn->modifica("DELETE FROM audit_log WHERE local_seq > ?1", stato.range(0));
    }
    auto conn = apri_database(percorso, Creazione::Vietata);
    const int64_t commit = conn->intero("SELECT COUNT(*) FROM audit_log");
    for (auto _ : stato) benchmark::DoNotOptimize(cronologia_locale(*conn, 500));
    stato.counters["commit"] = static_cast<double>(commit);
}
BENCHMARK(BM_cronologia_locale_500)->Arg(500)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace
