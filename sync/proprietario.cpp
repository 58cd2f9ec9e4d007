/*
 * Names the running process, and tells whether the process a file names is gone, by reading
 * Linux's /proc. testo_proprietario writes an identity as four lines and proprietario_di reads
 * them back. proprietario_scomparso compares the owner it reads with the caller's own identity,
 * then looks the pid up again. An owner that cannot be read or compared counts as not gone.
 */
#include "sync/proprietario.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <utility>
#include <vector>

namespace orvanta {
namespace {

std::string prima_riga_di(const char* percorso) {
    char testo[1024] = {};
    FILE* f = std::fopen(percorso, "re");
    if (f == nullptr) return {};
    const bool letto = std::fgets(testo, sizeof testo, f) != nullptr;
    std::fclose(f);
    if (!letto) return {};
    std::string riga(testo);
    while (!riga.empty() && (riga.back() == '\n' || riga.back() == ' ')) riga.pop_back();
    return riga;
}

// The start time of a process in clock ticks since boot, and whether it has
// ended and waits only to be reaped; none when there is no such process.
std::optional<std::pair<std::string, bool>> partenza_di(long pid) {
    const std::string stat = prima_riga_di(("/proc/" + std::to_string(pid) + "/stat").c_str());
    // The name in parentheses may hold spaces: the fields count after its end.
    const auto chiusa = stat.rfind(')');
    if (chiusa == std::string::npos) return std::nullopt;
    std::vector<std::string> campi;
    // Skips the parenthesis and the space, so campi[0] is field 3 and campi[19] is field 22. The
    // last parenthesis is the one sought because the name may contain one itself.
    std::size_t i = chiusa + 2;
    while (i < stat.size()) {
        const auto fine = stat.find(' ', i);
        campi.push_back(stat.substr(i, fine == std::string::npos ? std::string::npos : fine - i));
        if (fine == std::string::npos) break;
        i = fine + 1;
    }
    // Field 3 is the state, field 22 the start time.
    if (campi.size() < 20) return std::nullopt;
    return std::pair{campi[19], campi[0] == "Z" || campi[0] == "X"};
}

std::string spazio_processi() {
    char testo[64] = {};
    // readlink adds no terminator, so the length it returns bounds the text.
    const ssize_t n = ::readlink("/proc/self/ns/pid", testo, sizeof testo - 1);
    return n > 0 ? std::string(testo, static_cast<std::size_t>(n)) : std::string();
}

}  // namespace

std::optional<Proprietario> questo_processo() {
    Proprietario p{prima_riga_di("/proc/sys/kernel/random/boot_id"), spazio_processi(), static_cast<long>(::getpid()),
                   {}};
    const auto partenza = partenza_di(p.pid);
    if (p.avvio.empty() || p.spazio.empty() || !partenza) return std::nullopt;
    p.partenza = partenza->first;
    return p;
}

std::string testo_proprietario(const Proprietario& p) {
    return p.avvio + "\n" + p.spazio + "\n" + std::to_string(p.pid) + "\n" + p.partenza + "\n";
}

std::optional<Proprietario> proprietario_di(const std::string& percorso) {
    // O_NONBLOCK keeps the open from hanging on a FIFO that has no writer.
    const int fd = ::open(percorso.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    char testo[512] = {};
    const ssize_t n = ::read(fd, testo, sizeof testo - 1);
    ::close(fd);
    if (n <= 0) return std::nullopt;
    std::vector<std::string> righe;
    std::string riga;
    // Only lines closed by a line break count, so a file cut short within its fourth line names no
    // owner.
    for (ssize_t i = 0; i < n; ++i) {
        if (testo[i] == '\n') {
            righe.push_back(std::move(riga));
            riga.clear();
        } else {
            riga += testo[i];
        }
    }
    // Digits only, ten at most: std::stol then neither throws nor overflows a 64-bit long.
    if (righe.size() != 4 || righe[2].empty() || righe[2].size() > 10 ||
        righe[2].find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    return Proprietario{righe[0], righe[1], std::stol(righe[2]), righe[3]};
}

bool proprietario_scomparso(const std::string& percorso, const std::optional<Proprietario>& io) {
    const auto chi = proprietario_di(percorso);
    if (!io || !chi || chi->avvio != io->avvio || chi->spazio != io->spazio) return false;
    const auto partenza = partenza_di(chi->pid);
    // Example: the file names pid 812 started at 5000; if 812 now shows 9000, the id was reused
    // and the owner is gone. A process waiting to be reaped counts as gone too.
    return !partenza || partenza->second || partenza->first != chi->partenza;
}

}  // namespace orvanta
