// The big reads as a fresh process runs them: one orvanta-cmd child per call
// on generated plans of 10,000 and 50,000 tasks, with a startup baseline and
// five status snapshots of every task, its answer drained through a pipe as
// a transport would. The cost of the memory a big answer touches shows here,
// where a warm benchmark loop hides it. Counters: the answer's bytes, the
// child's peak resident memory and that peak over the answer's size.
// ORVANTA_CMD names another orvanta-cmd to measure, for a before and after
// on the same plans.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>

#include "bench/generatore/generatore_piano.hpp"
#include "db/core/connessione.hpp"
#include "db/core/json.hpp"
#include "tests/supporto/cartella_temporanea.hpp"

extern char** environ;

namespace {

using namespace orvanta;

constexpr int kSnapshot = 5;

std::string programma() {
    if (const char* altro = std::getenv("ORVANTA_CMD")) return altro;
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "orvanta-cmd").string();
}

void aggiungi_misure(const std::string& percorso, int64_t progetto) {
    Connessione c(percorso, Creazione::Vietata);
    Transazione tx(c);
    c.modifica(
        "INSERT INTO baseline (project_id, name, kind, created_at) VALUES (?1, 'B', 'startup', '2024-01-01T00:00:00Z')",
        progetto);
    c.modifica(
        "INSERT INTO baseline_task (baseline_id, task_id, start, finish, cost) "
        "SELECT ?1, id, start_planned, finish_planned, id * 12.5 FROM task WHERE project_id = ?2",
        c.ultimo_id(), progetto);
    for (int s = 0; s < kSnapshot; ++s) {
        c.modifica("INSERT INTO status_snapshot (project_id, status_date, label, source) VALUES (?1, ?2, 'S', 'manuale')",
                   progetto, "2024-03-0" + std::to_string(s + 1));
        c.modifica(
            "INSERT INTO snapshot_task (snapshot_id, task_id, pct_complete, ac_cost) "
            "SELECT ?1, id, (id % 100) / 100.0 * ?2 / 5, id * 3.75 FROM task WHERE project_id = ?3",
            c.ultimo_id(), int64_t{s + 1}, progetto);
    }
    tx.conferma();
}

// One plan per size for the whole run: generating 50,000 tasks takes a while.
const std::string& piano(int task) {
    static test::CartellaTemporanea cartella;
    static std::map<int, std::string> piani;
    auto [it, nuovo] = piani.try_emplace(task, cartella.percorso("piano-" + std::to_string(task) + ".orvanta"));
    if (nuovo) aggiungi_misure(it->second, bench::genera_piano(it->second, {task, bench::FormaRete::Strati, 1}).progetto_id);
    return it->second;
}

struct Figlio {
    std::size_t byte = 0;
    long picco_kb = 0;
    bool riuscito = false;
};

Figlio esegui(const std::string& cmd, const char* comando, const std::string& argomenti) {
    int tubo[2];
    if (pipe(tubo) != 0) return {};
    posix_spawn_file_actions_t azioni;
    posix_spawn_file_actions_init(&azioni);
    posix_spawn_file_actions_adddup2(&azioni, tubo[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&azioni, tubo[0]);
    posix_spawn_file_actions_addclose(&azioni, tubo[1]);
    std::string nome = comando;
    std::string args = argomenti;
    std::string percorso = cmd;
    char* argv[] = {percorso.data(), nome.data(), args.data(), nullptr};
    pid_t pid = 0;
    const int errore = posix_spawn(&pid, cmd.c_str(), &azioni, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&azioni);
    close(tubo[1]);
    Figlio esito;
    if (errore == 0) {
        char blocco[1 << 16];
        ssize_t letti = 0;
        while ((letti = read(tubo[0], blocco, sizeof blocco)) > 0) esito.byte += static_cast<std::size_t>(letti);
        int stato = 0;
        rusage uso{};
        wait4(pid, &stato, 0, &uso);
        esito.picco_kb = uso.ru_maxrss;
        esito.riuscito = WIFEXITED(stato) && WEXITSTATUS(stato) == 0;
    }
    close(tubo[0]);
    return esito;
}

void misura(benchmark::State& stato, const char* comando) {
    const int task = static_cast<int>(stato.range(0));
    const std::string argomenti = Json{{"percorso", piano(task)}}.dump();
    const std::string cmd = programma();
    Figlio ultimo;
    long picco_kb = 0;
    for (auto _ : stato) {
        ultimo = esegui(cmd, comando, argomenti);
        if (!ultimo.riuscito) {
            stato.SkipWithError("orvanta-cmd failed");
            return;
        }
        picco_kb = std::max(picco_kb, ultimo.picco_kb);
    }
    stato.counters["risposta_MB"] = static_cast<double>(ultimo.byte) / 1e6;
    stato.counters["picco_MB"] = static_cast<double>(picco_kb) / 1024;
    stato.counters["picco_su_risposta"] = static_cast<double>(picco_kb) * 1024 / static_cast<double>(ultimo.byte);
    stato.SetItemsProcessed(stato.iterations() * task);
}

void BM_processo_elenca_task(benchmark::State& s) { misura(s, "elenca_task"); }
void BM_processo_task_evm_elenco(benchmark::State& s) { misura(s, "task_evm_elenco"); }
void BM_processo_gantt_elenco(benchmark::State& s) { misura(s, "gantt_elenco"); }
void BM_processo_dati_monitoraggio(benchmark::State& s) { misura(s, "dati_monitoraggio"); }
BENCHMARK(BM_processo_elenca_task)->Arg(10'000)->Arg(50'000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_processo_task_evm_elenco)->Arg(10'000)->Arg(50'000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_processo_gantt_elenco)->Arg(10'000)->Arg(50'000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_processo_dati_monitoraggio)->Arg(10'000)->Arg(50'000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
