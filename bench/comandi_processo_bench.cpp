// The big reads as a fresh process runs them: one orvanta-cmd child per call
// on generated plans of 10,000 and 50,000 tasks, with a startup baseline and
// five status snapshots of every task, its answer drained through a pipe as
// a transport would. The cost of the memory a big answer touches shows here,
// where a warm benchmark loop hides it. Counters: the answer's bytes, the
// child's peak resident memory and that peak over the answer's size. The
// same reads through a fresh orvanta-bridge, one POST each, count the
// bridge's peak once its answer has gone out; and each read against the
// sqlite3 CLI running the same joins. ORVANTA_CMD and ORVANTA_BRIDGE name
// other programs to measure, for a before and after on the same plans.
#include <benchmark/benchmark.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string_view>
#include <vector>

#include "bench/generatore/generatore_piano.hpp"
#include "bench/supporto/pavimento_letture.hpp"
#include "db/core/connessione.hpp"
#include "db/core/json.hpp"
#include "tests/supporto/cartella_temporanea.hpp"

extern char** environ;

namespace {

using namespace orvanta;

constexpr int kSnapshot = 5;

std::string programma(const char* variabile, const char* nome) {
    if (const char* altro = std::getenv(variabile)) return altro;
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / nome).string();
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

// The peak resident memory of a live process, in kB.
long picco_vivo_kb(pid_t pid) {
    std::ifstream stato("/proc/" + std::to_string(pid) + "/status");
    for (std::string riga; std::getline(stato, riga);)
        if (riga.rfind("VmHWM:", 0) == 0) return std::stol(riga.substr(6));
    return 0;
}

// Runs `argv` (its first item the program) with its output drained
// through a pipe: the bytes and the child's peak.
Figlio esegui(std::vector<std::string> argv) {
    int tubo[2];
    if (pipe(tubo) != 0) return {};
    posix_spawn_file_actions_t azioni;
    posix_spawn_file_actions_init(&azioni);
    posix_spawn_file_actions_adddup2(&azioni, tubo[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&azioni, tubo[0]);
    posix_spawn_file_actions_addclose(&azioni, tubo[1]);
    std::vector<char*> puntatori;
    for (auto& a : argv) puntatori.push_back(a.data());
    puntatori.push_back(nullptr);
    pid_t pid = 0;
    const int errore = posix_spawnp(&pid, argv[0].c_str(), &azioni, nullptr, puntatori.data(), environ);
    posix_spawn_file_actions_destroy(&azioni);
    close(tubo[1]);
    Figlio esito;
    if (errore == 0) {
        char blocco[1 << 16];
        ssize_t letti = 0;
        // The peak is read at every block drained, while the child lives
        // (it sends its answer as it writes it, or whole at the end). The
        // peak that wait4 reports would not do: a spawned child starts from
        // this process's own peak.
        while ((letti = read(tubo[0], blocco, sizeof blocco)) > 0) {
            esito.byte += static_cast<std::size_t>(letti);
            esito.picco_kb = std::max(esito.picco_kb, picco_vivo_kb(pid));
        }
        int stato = 0;
        waitpid(pid, &stato, 0);
        esito.riuscito = WIFEXITED(stato) && WEXITSTATUS(stato) == 0;
    }
    close(tubo[0]);
    return esito;
}

// One POST to a fresh bridge, its answer drained; the body's bytes and the
// bridge's peak, read before it is ended.
Figlio chiama_ponte(const std::string& ponte, const char* comando, const std::string& argomenti) {
    int tubo[2];
    if (pipe(tubo) != 0) return {};
    posix_spawn_file_actions_t azioni;
    posix_spawn_file_actions_init(&azioni);
    posix_spawn_file_actions_adddup2(&azioni, tubo[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&azioni, tubo[0]);
    posix_spawn_file_actions_addclose(&azioni, tubo[1]);
    std::string percorso = ponte;
    std::string porta_opz = "--port";
    std::string zero = "0";
    char* argv[] = {percorso.data(), porta_opz.data(), zero.data(), nullptr};
    pid_t pid = 0;
    const int errore = posix_spawn(&pid, ponte.c_str(), &azioni, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&azioni);
    close(tubo[1]);
    Figlio esito;
    if (errore != 0) {
        close(tubo[0]);
        return esito;
    }
    // It prints its address once it listens.
    std::string riga;
    for (char c; riga.find('\n') == std::string::npos && read(tubo[0], &c, 1) == 1;) riga.push_back(c);
    close(tubo[0]);
    const auto due_punti = riga.find("127.0.0.1:");
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in ind{};
    ind.sin_family = AF_INET;
    ind.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (due_punti != std::string::npos) ind.sin_port = htons(static_cast<uint16_t>(std::stoi(riga.substr(due_punti + 10))));
    if (due_punti != std::string::npos && connect(s, reinterpret_cast<sockaddr*>(&ind), sizeof ind) == 0) {
        const std::string origine = "127.0.0.1:" + std::to_string(ntohs(ind.sin_port));
        const std::string richiesta = std::string("POST /invoke/") + comando + " HTTP/1.1\r\nHost: " + origine +
                                      "\r\nContent-Type: application/json\r\nContent-Length: " +
                                      std::to_string(argomenti.size()) + "\r\n\r\n" + argomenti;
        send(s, richiesta.data(), richiesta.size(), MSG_NOSIGNAL);
        std::string testa;
        std::size_t totale = 0;
        char blocco[1 << 16];
        for (ssize_t letti; (letti = recv(s, blocco, sizeof blocco, 0)) > 0;) {
            if (testa.size() < 4096) testa.append(blocco, static_cast<std::size_t>(std::min<ssize_t>(letti, 4096)));
            totale += static_cast<std::size_t>(letti);
        }
        const auto corpo = testa.find("\r\n\r\n");
        esito.riuscito = corpo != std::string::npos && testa.compare(corpo + 4, 10, R"({"ok":true)") == 0;
        if (esito.riuscito) esito.byte = totale - corpo - 4;
        esito.picco_kb = picco_vivo_kb(pid);
    }
    close(s);
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    return esito;
}

void misura(benchmark::State& stato, const char* comando) {
    const int task = static_cast<int>(stato.range(0));
    const std::string argomenti = Json{{"percorso", piano(task)}}.dump();
    const std::string cmd = programma("ORVANTA_CMD", "orvanta-cmd");
    Figlio ultimo;
    long picco_kb = 0;
    for (auto _ : stato) {
        ultimo = esegui({cmd, comando, argomenti});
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

void misura_ponte(benchmark::State& stato, const char* comando) {
    const int task = static_cast<int>(stato.range(0));
    const std::string argomenti = Json{{"percorso", piano(task)}}.dump();
    const std::string ponte = programma("ORVANTA_BRIDGE", "orvanta-bridge");
    Figlio ultimo;
    long picco_kb = 0;
    for (auto _ : stato) {
        ultimo = chiama_ponte(ponte, comando, argomenti);
        if (!ultimo.riuscito) {
            stato.SkipWithError("orvanta-bridge failed");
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

// The command against its floor, the sqlite3 CLI running the same joins,
// turn by turn so that a busy moment of the machine weighs on both. The
// time shown is the command's; counters: the floor's time, the command's
// time over the floor's and its answer's bytes over the floor's.
void su_pavimento(benchmark::State& stato, const char* comando, std::string_view pavimento) {
    const int task = static_cast<int>(stato.range(0));
    const std::string argomenti = Json{{"percorso", piano(task)}}.dump();
    const std::string cmd = programma("ORVANTA_CMD", "orvanta-cmd");
    using Orologio = std::chrono::steady_clock;
    const auto cronometra = [](Figlio& esito, std::vector<std::string> argv) {
        const auto t0 = Orologio::now();
        esito = esegui(std::move(argv));
        return std::chrono::duration<double>(Orologio::now() - t0).count();
    };
    Figlio risposta;
    Figlio fondo;
    double secondi_comando = 0;
    double secondi_pavimento = 0;
    for (auto _ : stato) {
        secondi_pavimento += cronometra(fondo, {"sqlite3", piano(task), std::string(pavimento)});
        const double s = cronometra(risposta, {cmd, comando, argomenti});
        if (!risposta.riuscito || !fondo.riuscito || fondo.byte == 0) {
            stato.SkipWithError("orvanta-cmd or sqlite3 failed");
            return;
        }
        secondi_comando += s;
        stato.SetIterationTime(s);
    }
    const auto n = static_cast<double>(stato.iterations());
    stato.counters["pavimento_ms"] = secondi_pavimento / n * 1e3;
    stato.counters["su_pavimento"] = secondi_comando / secondi_pavimento;
    stato.counters["byte_su_pavimento"] = static_cast<double>(risposta.byte) / static_cast<double>(fondo.byte);
}

void BM_su_pavimento_elenca_task(benchmark::State& s) { su_pavimento(s, "elenca_task", bench::kPavimentoElencaTask); }
void BM_su_pavimento_task_evm_elenco(benchmark::State& s) {
    su_pavimento(s, "task_evm_elenco", bench::kPavimentoTaskEvmElenco);
}
void BM_su_pavimento_gantt_elenco(benchmark::State& s) { su_pavimento(s, "gantt_elenco", bench::kPavimentoGanttElenco); }
void BM_su_pavimento_dati_monitoraggio(benchmark::State& s) {
    su_pavimento(s, "dati_monitoraggio", bench::kPavimentoDatiMonitoraggio);
}
BENCHMARK(BM_su_pavimento_elenca_task)->Arg(50'000)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_su_pavimento_task_evm_elenco)->Arg(50'000)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_su_pavimento_gantt_elenco)->Arg(50'000)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_su_pavimento_dati_monitoraggio)->Arg(50'000)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_ponte_task_evm_elenco(benchmark::State& s) { misura_ponte(s, "task_evm_elenco"); }
void BM_ponte_dati_monitoraggio(benchmark::State& s) { misura_ponte(s, "dati_monitoraggio"); }
BENCHMARK(BM_ponte_task_evm_elenco)->Arg(50'000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ponte_dati_monitoraggio)->Arg(50'000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
