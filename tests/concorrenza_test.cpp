// Several processes writing one project at once, as several copies of the
// application on a shared file do: each write waits for the others within
// the busy timeout instead of failing with "database is locked".
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <thread>
#include <vector>

#include "db/core/connessione.hpp"
#include "tests/supporto/cartella_temporanea.hpp"
#include "tests/supporto/chiamata.hpp"
#include "tests/supporto/progetto_prova.hpp"

// POSIX leaves this declaration to the program. It stays outside the namespace so that it names
// the C library's variable, which passes this process's environment to the child.
extern char** environ;

namespace orvanta {
namespace {

// Runs `orvanta-cmd NAME JSON` with its error text appended to `errori`;
// answers the exit status.
int orvanta_cmd(const std::string& nome, const Json& argomenti, const std::string& errori) {
    const std::string programma = std::string(ORVANTA_BIN_DIR) + "/orvanta-cmd";
    // Kept in a variable because argv points into its buffer until the spawn call returns.
    const std::string testo = argomenti.dump();
    posix_spawn_file_actions_t azioni;
    posix_spawn_file_actions_init(&azioni);
    posix_spawn_file_actions_addopen(&azioni, 1, "/dev/null", O_WRONLY, 0);
    // Appending keeps the errors of earlier calls by the same writer, which all share one log.
    posix_spawn_file_actions_addopen(&azioni, 2, errori.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    char* argv[] = {const_cast<char*>(programma.c_str()), const_cast<char*>(nome.c_str()),
                    const_cast<char*>(testo.c_str()), nullptr};
    pid_t pid = 0;
    const int avvio = posix_spawn(&pid, programma.c_str(), &azioni, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&azioni);
    // posix_spawn returns an error number and leaves no child to wait for. The -1, also used for a
    // child ended by a signal, cannot be confused with an exit status, which is 0 to 255.
    if (avvio != 0) return -1;
    int stato = 0;
    if (::waitpid(pid, &stato, 0) != pid || !WIFEXITED(stato)) return -1;
    return WEXITSTATUS(stato);
}

TEST(Concorrenza, ScrittoriInPiuProcessiNonTrovanoIlFileBloccato) {
    test::ProgettoProva p;
    // All writers rename this one task, so they contend for the same row as well as for the file.
    const int64_t condiviso = test::esito_ok("crea_task", p.argomenti({{"input", {{"nome", "Condiviso"}}}}))["id"];
    constexpr int kProcessi = 6;
    constexpr int kGiri = 8;
    test::CartellaTemporanea log;
    // Each thread changes only its own element and the totals are read after the joins, so no lock
    // is needed.
    std::vector<int> fallite(kProcessi, 0);
    std::vector<std::thread> scrittori;
    for (int i = 0; i < kProcessi; ++i) {
        // The index is captured by value, since the loop goes on changing it while the threads
        // run.
        scrittori.emplace_back([&, i] {
            const std::string errori = log.percorso("errori-" + std::to_string(i));
            for (int g = 0; g < kGiri; ++g) {
                // Unique to writer and round, such as "2_5", so no two writers create the same WBS
                // code.
                const std::string chiave = std::to_string(i) + "_" + std::to_string(g);
                const std::pair<const char*, Json> chiamate[] = {
                    {"crea_task", {{"input", {{"nome", "T" + chiave}, {"inizio", "2024-03-04"}, {"durataGiorni", 2}}}}},
                    {"task_imposta_nome", {{"id", condiviso}, {"nome", "Condiviso " + chiave}}},
                    {"crea_wbs", {{"codice", chiave}, {"nome", "W" + chiave}}},
                };
                for (const auto& [nome, argomenti] : chiamate)
                    if (orvanta_cmd(nome, p.argomenti(argomenti), errori) != 0) ++fallite[i];
            }
        });
    }
    for (auto& s : scrittori) s.join();

    for (int i = 0; i < kProcessi; ++i) {
        EXPECT_EQ(fallite[i], 0) << test::leggi_tutto(log.percorso("errori-" + std::to_string(i)));
    }
    Connessione conn(p.percorso(), Creazione::Vietata);
    // An exit status of 0 does not prove that a row was kept, so the rows are counted: 6 × 8 = 48
    // created tasks plus the shared one make 49.
    EXPECT_EQ(conn.intero("SELECT count(*) FROM task"), 1 + kProcessi * kGiri);
    EXPECT_EQ(conn.intero("SELECT count(*) FROM wbs"), kProcessi * kGiri);
}

}  // namespace
}  // namespace orvanta
