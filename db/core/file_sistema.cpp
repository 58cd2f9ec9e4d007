#include "db/core/file_sistema.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>

#include "db/core/errore.hpp"

namespace orvanta {
namespace {

[[noreturn]] void solleva_os(int codice) { throw ErroreComando(testo_errore_os(codice)); }

void scrivi_tutto(int fd, std::string_view contenuto) {
    const char* p = contenuto.data();
    std::size_t resta = contenuto.size();
    while (resta > 0) {
        ssize_t n = ::write(fd, p, resta);
        if (n < 0) {
            if (errno == EINTR) continue;
            solleva_os(errno);
        }
        p += n;
        resta -= static_cast<std::size_t>(n);
    }
}

struct Descrittore {
    int fd;
    ~Descrittore() {
        if (fd >= 0) ::close(fd);
    }
    void chiudi() {
        int f = fd;
        fd = -1;
        if (::close(f) != 0) solleva_os(errno);
    }
};

}  // namespace

std::string testo_errore_os(int codice) {
    return std::string(std::strerror(codice)) + " (os error " + std::to_string(codice) + ")";
}

void controlla_percorso(const std::string& percorso) {
    if (percorso.find('\0') != std::string::npos) throw ErroreComando("il percorso contiene un carattere NUL");
}

bool esiste_percorso(const std::string& percorso) {
    controlla_percorso(percorso);
    struct stat info {};
    return ::stat(percorso.c_str(), &info) == 0;
}

void crea_file(const std::string& percorso, std::string_view contenuto) {
    controlla_percorso(percorso);
    Descrittore f{::open(percorso.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666)};
    if (f.fd < 0) solleva_os(errno);
    scrivi_tutto(f.fd, contenuto);
    f.chiudi();
}

void sostituisci_file(const std::string& percorso, std::string_view contenuto) {
    controlla_percorso(percorso);
    // The temporary file sits in the target's folder so the rename stays on
    // one file system; O_EXCL with mode 0666 gives it the usual permissions.
    std::random_device casuale;
    std::string temporaneo;
    Descrittore f{-1};
    for (int tentativo = 0; f.fd < 0; ++tentativo) {
        char suffisso[17];
        std::snprintf(suffisso, sizeof suffisso, "%08x%08x", casuale(), casuale());
        temporaneo = percorso + ".tmp-" + suffisso;
        f.fd = ::open(temporaneo.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (f.fd < 0 && (errno != EEXIST || tentativo > 16)) solleva_os(errno);
    }
    try {
        scrivi_tutto(f.fd, contenuto);
        if (::fsync(f.fd) != 0) solleva_os(errno);
        f.chiudi();
        if (::rename(temporaneo.c_str(), percorso.c_str()) != 0) solleva_os(errno);
    } catch (...) {
        ::unlink(temporaneo.c_str());
        throw;
    }
}

std::string leggi_file(const std::string& percorso, std::uintmax_t massimo, const std::string& testo_troppo_grande) {
    controlla_percorso(percorso);
    struct stat info {};
    if (::stat(percorso.c_str(), &info) != 0) solleva_os(errno);
    if (static_cast<std::uintmax_t>(info.st_size) > massimo) throw ErroreComando(testo_troppo_grande);
    Descrittore f{::open(percorso.c_str(), O_RDONLY | O_CLOEXEC)};
    if (f.fd < 0) solleva_os(errno);
    std::string dati;
    // One allocation of the size known now, so the file is never held twice.
    dati.reserve(static_cast<std::size_t>(info.st_size));
    char blocco[65536];
    for (;;) {
        ssize_t n = ::read(f.fd, blocco, sizeof blocco);
        if (n < 0) {
            if (errno == EINTR) continue;
            solleva_os(errno);
        }
        if (n == 0) break;
        dati.append(blocco, static_cast<std::size_t>(n));
        if (dati.size() > massimo) throw ErroreComando(testo_troppo_grande);
    }
    return dati;
}

std::string leggi_file(const std::string& percorso) {
    return leggi_file(percorso, std::numeric_limits<std::uintmax_t>::max(), {});
}

std::uintmax_t dimensione_file(const std::string& percorso) {
    controlla_percorso(percorso);
    struct stat info {};
    if (::stat(percorso.c_str(), &info) != 0) solleva_os(errno);
    return static_cast<std::uintmax_t>(info.st_size);
}

}  // namespace orvanta
