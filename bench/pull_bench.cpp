// Pulling the generator's plan of 2,500, 5,000 and 10,000 tasks, pushed
// whole as one package, into a second copy of the project that holds as
// many pending commits of its own as the plan has tasks: the listing (every
// row read and verified), the conflict detection, the preview and the pull
// with its restores. Then a pull in which every task's name is a conflict,
// each settled by a side. Each must grow linearly with the plan. Beside
// them, the pull of the plans of 10,000 and 50,000 tasks into a copy with
// nothing pending, held against the floor of the push benchmarks: the
// same rows inserted in one transaction. "package_MB" is the package file
// and "picco_MB" the most memory the pull added at once.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "bench/supporto/piano_versionato.hpp"
#include "bench/supporto/picco_memoria.hpp"
#include "db/core/apertura.hpp"
#include "db/core/giornale.hpp"
#include "db/core/identita.hpp"
#include "db/versioni/commit_log.hpp"
#include "db/versioni/impostazioni.hpp"
#include "sync/hub.hpp"
#include "sync/orchestrazione.hpp"

namespace {

using namespace orvanta;
namespace fs = std::filesystem;

// The hub folder after the plan's push, once per size.
const std::string& hub_con_piano(int task) {
    static std::map<int, std::string> fatti;
    auto [it, nuovo] = fatti.try_emplace(task);
    if (nuovo) {
        it->second = bench::percorso_temporaneo("hub-pull-" + std::to_string(task));
        fs::create_directories(it->second);
        fs::copy_file(bench::hub_vuoto(task), percorso_hub(it->second));
        const std::string progetto = bench::percorso_temporaneo("pusher-" + std::to_string(task) + ".orvanta");
        fs::copy_file(bench::piano_versionato(task), progetto);
        {
            auto conn = apri_database(progetto, Creazione::Vietata);
            conn->modifica("UPDATE project SET hub_folder = ?1", it->second);
        }
        sync_push(progetto);
    }
    return it->second;
}

// Every task renamed, noted and saved as a version.
void rinomina_task(const std::string& progetto, const std::string& suffisso) {
    auto conn = apri_database(progetto, Creazione::Vietata);
    {
        Transazione tx(*conn);
        conn->modifica("UPDATE task SET name = name || ?1", suffisso);
        conn->esegui("INSERT INTO dirty_entity (entity, entity_id) SELECT 'task', rowid FROM task");
        tx.conferma();
    }
    crea_versione(*conn);
}

// A copy that renamed every task while the hub received every task renamed
// by another copy: one name conflict per task. Once per size.
struct ScenaConflitti {
    std::string copia;
    std::vector<Risoluzione> risoluzioni;
};

const ScenaConflitti& scena_conflitti(int task) {
    static std::map<int, ScenaConflitti> fatte;
    auto [it, nuova] = fatte.try_emplace(task);
    if (nuova) {
        const std::string n = std::to_string(task);
        const std::string cartella = bench::percorso_temporaneo("hub-conflitti-" + n);
        fs::create_directories(cartella);
        fs::copy_file(bench::hub_vuoto(task), percorso_hub(cartella));
        const std::string loro = bench::percorso_temporaneo("loro-" + n + ".orvanta");
        fs::copy_file(bench::piano_versionato(task), loro);
        {
            auto conn = apri_database(loro, Creazione::Vietata);
            conn->modifica("UPDATE project SET hub_folder = ?1", cartella);
        }
        sync_push(loro);
        it->second.copia = bench::percorso_temporaneo("mia-" + n + ".orvanta");
        fs::copy_file(loro, it->second.copia);
        rinomina_task(loro, " (loro)");
        sync_push(loro);
        rinomina_task(it->second.copia, " (mio)");
        auto conn = apri_database(it->second.copia, Creazione::Vietata);
        auto st = conn->prepara("SELECT global_uid FROM task");
        while (st.passo()) it->second.risoluzioni.push_back({{"task", st.testo(0)}, "name", Lato::Loro});
    }
    return it->second;
}

// A second copy of the lineage without the plan, one WBS node of its own per
// task saved as a pending commit; once per size, copied for each run.
const std::string& copia_con_commit(int task) {
    static std::map<int, std::string> fatti;
    auto [it, nuovo] = fatti.try_emplace(task);
    if (nuovo) {
        it->second = bench::percorso_temporaneo("copia-pull-" + std::to_string(task) + ".orvanta");
        fs::copy_file(bench::hub_vuoto(task), it->second);
        auto conn = apri_database(it->second, Creazione::Vietata);
        Transazione tx(*conn);
        conn->modifica("UPDATE project SET hub_folder = ?1", hub_con_piano(task));
        const int64_t progetto = conn->intero("SELECT id FROM project ORDER BY id LIMIT 1");
        for (int i = 0; i < task; ++i) {
            conn->modifica("INSERT INTO wbs (project_id, code, name, global_uid) VALUES (?1, ?2, ?3, ?4)", progetto,
                           "L." + std::to_string(i), "Locale " + std::to_string(i), nuovo_global_uid());
            const int64_t id = conn->ultimo_id();
            registra_commit(*conn, "locale", "wbs", id, "crea", std::nullopt, riga_completa(*conn, "wbs", id));
        }
        tx.conferma();
    }
    return it->second;
}

std::string copia_fresca(int task) {
    const std::string copia = bench::percorso_temporaneo("pull.orvanta");
    fs::remove(copia);
    fs::copy_file(copia_con_commit(task), copia);
    return copia;
}

void BM_pull_elenco(benchmark::State& stato) {
    const int task = static_cast<int>(stato.range(0));
    const std::string copia = copia_fresca(task);
    auto conn = apri_database(copia, Creazione::Vietata);
    size_t righe = 0;
    for (auto _ : stato) righe = elenca_package_hub(*conn, hub_con_piano(task)).righe_entranti.size();
    stato.counters["righe"] = static_cast<double>(righe);
}
BENCHMARK(BM_pull_elenco)->Arg(2'500)->Arg(5'000)->Arg(10'000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_pull_conflitti(benchmark::State& stato) {
    const int task = static_cast<int>(stato.range(0));
    const std::string copia = copia_fresca(task);
    auto conn = apri_database(copia, Creazione::Vietata);
    const ElencoPull elenco = elenca_package_hub(*conn, hub_con_piano(task));
    for (auto _ : stato) benchmark::DoNotOptimize(rileva_conflitti(elenco.righe_locali, elenco.righe_entranti));
    stato.counters["locali"] = static_cast<double>(elenco.righe_locali.size());
}
BENCHMARK(BM_pull_conflitti)->Arg(2'500)->Arg(5'000)->Arg(10'000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_pull_anteprima(benchmark::State& stato) {
    const int task = static_cast<int>(stato.range(0));
    const std::string copia = copia_fresca(task);
    for (auto _ : stato) benchmark::DoNotOptimize(sync_anteprima_pull(copia));
}
BENCHMARK(BM_pull_anteprima)->Arg(2'500)->Arg(5'000)->Arg(10'000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_pull_applicato(benchmark::State& stato) {
    const int task = static_cast<int>(stato.range(0));
    for (auto _ : stato) {
        stato.PauseTiming();
        const std::string copia = copia_fresca(task);
        stato.ResumeTiming();
        if (sync_pull(copia).pacchetti_applicati != 1) stato.SkipWithError("nulla applicato");
    }
}
BENCHMARK(BM_pull_applicato)->Arg(2'500)->Arg(5'000)->Arg(10'000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_pull_di_un_piano(benchmark::State& stato) {
    const int task = static_cast<int>(stato.range(0));
    const std::string& cartella = hub_con_piano(task);
    const std::string copia = bench::percorso_temporaneo("pull-piano.orvanta");
    bench::PiccoMemoria picco;
    double picco_mb = 0;
    for (auto _ : stato) {
        stato.PauseTiming();
        fs::remove(copia);
        fs::copy_file(bench::hub_vuoto(task), copia);
        apri_database(copia, Creazione::Vietata)->modifica("UPDATE project SET hub_folder = ?1", cartella);
        picco.azzera();
        stato.ResumeTiming();
        if (sync_pull(copia).pacchetti_applicati != 1) stato.SkipWithError("nulla applicato");
        stato.PauseTiming();
        picco_mb = std::max(picco_mb, picco.mb());
        stato.ResumeTiming();
    }
    for (const auto& file : fs::directory_iterator(cartella + "/applied"))
        stato.counters["package_MB"] = static_cast<double>(file.file_size()) / (1024.0 * 1024.0);
    stato.counters["picco_MB"] = picco_mb;
}
BENCHMARK(BM_pull_di_un_piano)->Arg(10'000)->Arg(50'000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_pull_con_risoluzioni(benchmark::State& stato) {
    const ScenaConflitti& scena = scena_conflitti(static_cast<int>(stato.range(0)));
    const std::string copia = bench::percorso_temporaneo("pull-risolto.orvanta");
    for (auto _ : stato) {
        stato.PauseTiming();
        fs::remove(copia);
        fs::copy_file(scena.copia, copia);
        stato.ResumeTiming();
        if (sync_applica_pull(copia, scena.risoluzioni, {}).pacchetti_applicati != 1)
            stato.SkipWithError("nulla applicato");
    }
    stato.counters["conflitti"] = static_cast<double>(scena.risoluzioni.size());
}
BENCHMARK(BM_pull_con_risoluzioni)->Arg(2'500)->Arg(5'000)->Arg(10'000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
