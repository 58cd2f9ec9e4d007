#include "sync/lock_hub.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <optional>
#include <random>
#include <thread>

#include "db/core/errore.hpp"
#include "db/core/file_sistema.hpp"
#include "sync/proprietario.hpp"

namespace orvanta {
namespace {

using Orologio = std::chrono::system_clock;
using std::chrono::nanoseconds;

constexpr int kTentativi = 10;
constexpr auto kAttesa = std::chrono::milliseconds(100);
constexpr auto kScadenza = std::chrono::seconds(120);

nanoseconds istante(const struct timespec& t) { return std::chrono::seconds(t.tv_sec) + nanoseconds(t.tv_nsec); }

// The file server's time now: the modification time it gave the file this
// push wrote, moved on by the time elapsed here since it was read.
class OraServer {
public:
    explicit OraServer(const std::string& riferimento) : partenza_(std::chrono::steady_clock::now()) {
        struct stat info {};
        base_ = ::stat(riferimento.c_str(), &info) == 0 ? istante(info.st_mtim)
                                                        : Orologio::now().time_since_epoch();
    }
    nanoseconds adesso() const { return base_ + (std::chrono::steady_clock::now() - partenza_); }

private:
    std::chrono::steady_clock::time_point partenza_;
    nanoseconds base_{};
};

[[noreturn]] void errore_lock(const std::string& percorso, int codice) {
    throw ErroreComando("creazione del lock " + percorso + ": " + testo_errore_os(codice));
}

bool stesso_file(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_mtim.tv_sec == b.st_mtim.tv_sec &&
           a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
}

// Breaks the stale lock `giudicato`: it is renamed away to a name of its
// own first, so that of two pushers judging it stale at once only one takes
// it, and a lock created meanwhile by a third, found under the name instead,
// goes back where it was.
void rompi(const std::string& percorso, const struct stat& giudicato) {
    std::random_device casuale;
    char suffisso[17];
    std::snprintf(suffisso, sizeof suffisso, "%08x%08x", casuale(), casuale());
    const std::string preso = percorso + ".scaduto-" + suffisso;
    if (::rename(percorso.c_str(), preso.c_str()) != 0) return;  // someone else took it first
    struct stat info {};
    if (::lstat(preso.c_str(), &info) == 0 && stesso_file(info, giudicato)) {
        ::unlink(preso.c_str());
        return;
    }
    if (rinomina_senza_sostituire(preso, percorso) != 0) ::unlink(preso.c_str());
}

}  // namespace

LockHub::LockHub(const std::string& cartella, const std::string& riferimento, bool attendi)
    : percorso_(cartella + "/hub.lock") {
    controlla_percorso(percorso_);
    const OraServer ora(riferimento);
    const std::optional<Proprietario> io = questo_processo();
    for (int tentativo = 1; tentativo <= kTentativi; ++tentativo) {
        const int fd = ::open(percorso_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            // The owner is written in: a lock left by a push that died here
            // is broken at once by the next push from this machine.
            // An owner not written only makes the lock wait out its age.
            if (io) {
                const std::string chi = testo_proprietario(*io);
                [[maybe_unused]] const ssize_t scritti = ::write(fd, chi.data(), chi.size());
            }
            struct stat info {};
            const int esito = ::fstat(fd, &info);
            const int codice = errno;
            ::close(fd);
            if (esito != 0) {
                ::unlink(percorso_.c_str());
                errore_lock(percorso_, codice);
            }
            dispositivo_ = info.st_dev;
            inode_ = info.st_ino;
            return;
        }
        if (errno != EEXIST) errore_lock(percorso_, errno);
        struct stat info {};
        if (::stat(percorso_.c_str(), &info) != 0) {
            // Gone since: the next attempt at once. Any other failure leaves
            // a lock that may be alive, which is never deleted blind.
            if (errno == ENOENT) continue;
            errore_lock(percorso_, errno);
        }
        if (ora.adesso() - istante(info.st_mtim) > kScadenza || proprietario_scomparso(percorso_, io)) {
            rompi(percorso_, info);
            continue;
        }
        if (!attendi) break;
        if (tentativo < kTentativi) std::this_thread::sleep_for(kAttesa);
    }
    throw ErroreComando("hub occupato da un altro push: riprova più tardi");
}

bool LockHub::proprio() const {
    struct stat info {};
    return ::lstat(percorso_.c_str(), &info) == 0 && info.st_dev == dispositivo_ && info.st_ino == inode_;
}

void LockHub::rinnova() const {
    if (proprio()) ::utimensat(AT_FDCWD, percorso_.c_str(), nullptr, 0);
}

LockHub::~LockHub() {
    if (proprio()) ::unlink(percorso_.c_str());
}

}  // namespace orvanta
