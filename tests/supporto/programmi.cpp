/*
 * Runs the built programs as child processes and talks to the bridge over HTTP. esegui_programma
 * starts a tool, drains its two output pipes and then collects its exit status. PonteProva keeps a
 * bridge running for its own lifetime: the constructor waits for the printed address and takes the
 * port from it, invia sends raw requests there, and the destructor terminates the process and
 * waits for it. Both start their child through avvia.
 */
#include "tests/supporto/programmi.hpp"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <regex>
#include <stdexcept>

extern char** environ;

namespace orvanta::test {
namespace {

// Starts a program from the build's binary folder with standard output sent to uscita. A negative
// errori leaves standard error shared with the test process.
pid_t avvia(const std::string& nome, const std::vector<std::string>& argomenti, int uscita, int errori) {
    const std::string percorso = std::string(ORVANTA_BIN_DIR) + "/" + nome;
    // posix_spawn wants mutable pointers but does not write to the strings; percorso and argomenti
    // outlive the call.
    std::vector<char*> argv{const_cast<char*>(percorso.c_str())};
    for (const auto& a : argomenti) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t azioni;
    posix_spawn_file_actions_init(&azioni);
    // The duplicated descriptor does not inherit close-on-exec, so it stays open in the child
    // while the original pipe ends close.
    posix_spawn_file_actions_adddup2(&azioni, uscita, STDOUT_FILENO);
    if (errori >= 0) posix_spawn_file_actions_adddup2(&azioni, errori, STDERR_FILENO);
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, percorso.c_str(), &azioni, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&azioni);
    if (rc != 0) throw std::runtime_error("cannot start " + percorso);
    return pid;
}

// Reads both pipes to their end, whichever fills first.
void leggi_entrambi(int a, std::string& testo_a, int b, std::string& testo_b) {
    // Reading one pipe to its end before the other could deadlock: the child would block on the
    // full second pipe and never close the first.
    std::array<pollfd, 2> fd{{{a, POLLIN, 0}, {b, POLLIN, 0}}};
    std::array<std::string*, 2> testi{&testo_a, &testo_b};
    int aperti = 2;
    char buf[65536];
    while (aperti > 0) {
        if (::poll(fd.data(), fd.size(), -1) < 0) break;
        for (std::size_t i = 0; i < fd.size(); ++i) {
            // Any event leads to a read, not just POLLIN, because a closed pipe may report a
            // hang-up alone; that read returns 0 and retires the pipe.
            if (fd[i].fd < 0 || fd[i].revents == 0) continue;
            const ssize_t n = ::read(fd[i].fd, buf, sizeof buf);
            if (n > 0) {
                testi[i]->append(buf, static_cast<std::size_t>(n));
            } else {
                ::close(fd[i].fd);
                // poll ignores negative descriptors, so the finished pipe no longer wakes the
                // loop.
                fd[i].fd = -1;
                --aperti;
            }
        }
    }
}

}  // namespace

Uscita esegui_programma(const std::string& nome, const std::vector<std::string>& argomenti) {
    int uscita[2];
    int errori[2];
    // Close-on-exec keeps these ends out of other children, which would otherwise hold a pipe open
    // and delay its end of file.
    if (::pipe2(uscita, O_CLOEXEC) != 0 || ::pipe2(errori, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
    const pid_t pid = avvia(nome, argomenti, uscita[1], errori[1]);
    ::close(uscita[1]);
    ::close(errori[1]);
    Uscita u;
    // End of file comes only when no write end is left, hence the parent's copies are closed
    // first. Waiting for the child before reading could hang on a full pipe.
    leggi_entrambi(uscita[0], u.standard, errori[0], u.errori);
    int stato = 0;
    ::waitpid(pid, &stato, 0);
    // Follows the shell convention for signals: a child killed by SIGKILL (9) gives 128 + 9 = 137.
    u.codice = WIFEXITED(stato) ? WEXITSTATUS(stato) : 128 + WTERMSIG(stato);
    return u;
}

PonteProva::PonteProva(const std::vector<std::string>& opzioni) {
    // Port 0 lets the system pick a free port, so several bridges can run at once.
    std::vector<std::string> argomenti{"--port", "0"};
    argomenti.insert(argomenti.end(), opzioni.begin(), opzioni.end());
    int uscita[2];
    if (::pipe2(uscita, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
    pid_ = avvia("orvanta-bridge", argomenti, uscita[1], -1);
    ::close(uscita[1]);
    // The bridge prints its address once it listens.
    std::string riga;
    // One byte at a time, stopping at the newline; the loop also ends if the bridge exits without
    // printing a line.
    char c;
    while (riga.find('\n') == std::string::npos && ::read(uscita[0], &c, 1) == 1) riga.push_back(c);
    ::close(uscita[0]);
    std::smatch m;
    if (!std::regex_search(riga, m, std::regex(R"(http://127\.0\.0\.1:(\d+)/)")))
        throw std::runtime_error("orvanta-bridge printed: " + riga);
    porta_ = std::stoi(m[1]);
}

PonteProva::~PonteProva() {
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
}

// Sends the text exactly as given, so tests can also try malformed requests, and reads until the
// bridge closes the connection.
RispostaHttp PonteProva::invia(const std::string& richiesta) const {
    const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in ind{};
    ind.sin_family = AF_INET;
    ind.sin_port = htons(static_cast<uint16_t>(porta_));
    ind.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(s, reinterpret_cast<sockaddr*>(&ind), sizeof ind) != 0) {
        ::close(s);
        throw std::runtime_error("cannot reach orvanta-bridge");
    }
    for (std::size_t inviati = 0; inviati < richiesta.size();) {
        // MSG_NOSIGNAL turns a closed connection into an error return instead of a SIGPIPE that
        // would end the test process.
        const ssize_t n = ::send(s, richiesta.data() + inviati, richiesta.size() - inviati, MSG_NOSIGNAL);
        if (n <= 0) break;  // the bridge may answer and close before reading it all
        inviati += static_cast<std::size_t>(n);
    }
    std::string dati;
    char buf[65536];
    for (ssize_t n; (n = ::recv(s, buf, sizeof buf, 0)) > 0;) dati.append(buf, static_cast<std::size_t>(n));
    ::close(s);
    RispostaHttp r;
    // Without an HTTP/1.1 status line the default RispostaHttp is returned, not an exception.
    if (dati.rfind("HTTP/1.1 ", 0) != 0) return r;
    // The prefix is 9 characters long, so "HTTP/1.1 200 OK" gives 200.
    r.stato = std::stoi(dati.substr(9, 3));
    const auto corpo = dati.find("\r\n\r\n");
    if (corpo != std::string::npos) r.corpo = dati.substr(corpo + 4);
    return r;
}

RispostaHttp PonteProva::posta(const std::string& percorso, const std::string& corpo) const {
    // Host and Origin both carry the bridge's own address and port, as a page served by it would
    // send.
    const std::string origine = "127.0.0.1:" + std::to_string(porta_);
    return invia("POST " + percorso + " HTTP/1.1\r\nHost: " + origine + "\r\nOrigin: http://" + origine +
                 "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(corpo.size()) +
                 "\r\n\r\n" + corpo);
}

}  // namespace orvanta::test
