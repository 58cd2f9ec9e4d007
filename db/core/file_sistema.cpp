#include "db/core/file_sistema.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <algorithm>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>
#include <memory>
#include <random>
#include <vector>

#include "db/core/errore.hpp"
#include "db/core/testo.hpp"
#include "db/core/testo_utf8.hpp"

namespace orvanta {
namespace {

// Links followed before giving up, as the kernel does.
constexpr int kMassimoCollegamenti = 40;

[[noreturn]] void solleva_os(int codice) { throw ErroreComando(testo_errore_os(codice)); }

[[noreturn]] void solleva_non_regolare(const std::string& percorso) {
    throw ErroreComando("il percorso " + cita(percorso) + " non è un file regolare");
}

// A folder is answered as the system would answer writing or reading it.
void richiedi_file_regolare(const struct stat& info, const std::string& percorso) {
    if (S_ISDIR(info.st_mode)) solleva_os(EISDIR);
    if (!S_ISREG(info.st_mode)) solleva_non_regolare(percorso);
}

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

std::string cartella_di(const std::string& percorso) {
    const auto barra = percorso.rfind('/');
    if (barra == std::string::npos) return ".";
    return barra == 0 ? "/" : percorso.substr(0, barra);
}

// A new name in a folder is durable once the folder itself is flushed; a
// folder that cannot be flushed leaves the name as durable as the system
// makes it anyway.
void sincronizza_cartella(const std::string& percorso) {
    Descrittore cartella{::open(cartella_di(percorso).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (cartella.fd >= 0) ::fsync(cartella.fd);
}

// The file a write to `percorso` reaches: symbolic links in its last
// component followed, a relative target read from the link's folder. A path
// at which nothing exists yet is its own target.
std::string destinazione_reale(const std::string& percorso) {
    std::string p = percorso;
    for (int salti = 0;; ++salti) {
        struct stat info {};
        if (::lstat(p.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return p;
        if (salti == kMassimoCollegamenti) solleva_os(ELOOP);
        std::string bersaglio(PATH_MAX, '\0');
        const ssize_t n = ::readlink(p.c_str(), bersaglio.data(), bersaglio.size());
        if (n < 0) solleva_os(errno);
        bersaglio.resize(static_cast<std::size_t>(n));
        if (bersaglio.empty() || bersaglio.front() != '/') bersaglio = cartella_di(p) + "/" + bersaglio;
        p = bersaglio;
    }
}

}  // namespace

int rinomina_senza_sostituire(const std::string& da, const std::string& a) {
    controlla_percorso(da);
    controlla_percorso(a);
    int esito = ::renameat2(AT_FDCWD, da.c_str(), AT_FDCWD, a.c_str(), RENAME_NOREPLACE);
    if (esito != 0 && (errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP)) {
        // A file system without the no-replace rename: a hard link is refused
        // just the same when the name is taken.
        esito = ::link(da.c_str(), a.c_str());
        if (esito == 0) {
            ::unlink(da.c_str());
        } else if (errno == EPERM || errno == ENOSYS || errno == EOPNOTSUPP) {
            // Nor hard links (FAT and the like): a plain rename after a look
            // at the name, the best such a file system offers.
            struct stat info {};
            if (::lstat(a.c_str(), &info) == 0) {
                errno = EEXIST;
            } else if (errno == ENOENT) {
                esito = ::rename(da.c_str(), a.c_str());
            }
        }
    }
    return esito == 0 ? 0 : errno;
}

namespace {

// The system's own descriptions are English; the user reads Italian.
const char* descrizione_errore_os(int codice) {
    switch (codice) {
        case ENOENT: return "file o cartella inesistente";
        case EACCES: return "permesso negato";
        case EPERM: return "operazione non permessa";
        case EISDIR: return "è una cartella";
        case ENOTDIR: return "un elemento del percorso non è una cartella";
        case ELOOP: return "troppi collegamenti simbolici di seguito (forse un collegamento circolare)";
        case ENOSPC: return "spazio esaurito sul disco";
        case EDQUOT: return "quota del disco superata";
        case EROFS: return "file system in sola lettura";
        case EFBIG: return "file troppo grande";
        case ENAMETOOLONG: return "nome del file troppo lungo";
        case EEXIST: return "il file esiste già";
        case EIO: return "errore di lettura o scrittura sul dispositivo";
        case EBUSY: return "dispositivo o risorsa occupati";
        case ETXTBSY: return "file in uso";
        case EXDEV: return "spostamento tra dischi diversi non possibile";
        case EINVAL: return "argomento non valido";
        case EMFILE:
        case ENFILE: return "troppi file aperti";
        case ENOMEM: return "memoria insufficiente";
        case ENXIO:
        case ENODEV: return "dispositivo inesistente";
        case EAGAIN: return "risorsa momentaneamente non disponibile";
        case ENOTEMPTY: return "la cartella non è vuota";
        case ENOTSUP: return "operazione non supportata dal file system";
        default: return "errore del sistema operativo";
    }
}

}  // namespace

std::string testo_errore_os(int codice) {
    return std::string(descrizione_errore_os(codice)) + " (os error " + std::to_string(codice) + ")";
}

std::string file_non_esiste(const std::string& percorso) { return "il file " + cita(percorso) + " non esiste"; }
std::string file_esiste_gia(const std::string& percorso) { return "il file " + cita(percorso) + " esiste già"; }

void controlla_percorso(const std::string& percorso) {
    if (percorso.find('\0') != std::string::npos) throw ErroreComando("il percorso contiene un carattere NUL");
}

bool esiste_percorso(const std::string& percorso) {
    controlla_percorso(percorso);
    struct stat info {};
    return ::stat(percorso.c_str(), &info) == 0;
}

namespace {

constexpr std::string_view kSegnoTemporaneo = ".tmp-";
constexpr std::size_t kCifreTemporaneo = 16;
constexpr const char* kCompagni[] = {"-journal", "-wal", "-shm"};
// A file younger than this may be one whose maker has not yet locked it.
constexpr std::time_t kEtaMinimaAbbandonato = 5;

bool esadecimale_minuscolo(std::string_view t) {
    return std::all_of(t.begin(), t.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// The length of a temporary file's name at the start of `nome` (a name,
// ".tmp-" and sixteen digits), or 0 when it holds none.
std::size_t nome_temporaneo(std::string_view nome) {
    const auto segno = nome.rfind(kSegnoTemporaneo);
    if (segno == std::string_view::npos || segno == 0) return 0;
    const std::size_t cifre = segno + kSegnoTemporaneo.size();
    if (nome.size() < cifre + kCifreTemporaneo || !esadecimale_minuscolo(nome.substr(cifre, kCifreTemporaneo))) return 0;
    return cifre + kCifreTemporaneo;
}

bool vecchio(const struct stat& info) { return std::time(nullptr) - info.st_mtime >= kEtaMinimaAbbandonato; }

// Removes an abandoned temporary file: no process holds its lock, and the
// name still leads to the file that was locked.
void recupera(const std::string& percorso) {
    struct stat nome {};
    if (::lstat(percorso.c_str(), &nome) != 0 || !S_ISREG(nome.st_mode) || !vecchio(nome)) return;
    Descrittore f{::open(percorso.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC)};
    if (f.fd < 0 || ::flock(f.fd, LOCK_EX | LOCK_NB) != 0) return;
    struct stat aperto {};
    if (::fstat(f.fd, &aperto) != 0 || ::lstat(percorso.c_str(), &nome) != 0 || aperto.st_ino != nome.st_ino ||
        aperto.st_dev != nome.st_dev)
        return;
    ::unlink(percorso.c_str());
    for (const char* compagno : kCompagni) ::unlink((percorso + compagno).c_str());
}

}  // namespace

FileTemporaneo::FileTemporaneo(const std::string& percorso) {
    controlla_percorso(percorso);
    // O_EXCL with mode 0666 gives the file the usual permissions and never
    // opens one that someone else made. The lock, held while this object
    // lives, tells a later sweep that the file is still in use.
    std::random_device casuale;
    for (int tentativo = 0;; ++tentativo) {
        char suffisso[kCifreTemporaneo + 1];
        std::snprintf(suffisso, sizeof suffisso, "%08x%08x", casuale(), casuale());
        percorso_ = percorso + std::string(kSegnoTemporaneo) + suffisso;
        const int fd = ::open(percorso_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            ::flock(fd, LOCK_EX);
            blocco_ = fd;
            return;
        }
        if (errno != EEXIST || tentativo > 16) solleva_os(errno);
    }
}

FileTemporaneo::~FileTemporaneo() {
    if (!pubblicato_) {
        ::unlink(percorso_.c_str());
        // A database built here and given up may leave its journal beside it.
        for (const char* compagno : kCompagni) ::unlink((percorso_ + compagno).c_str());
    }
    ::close(blocco_);
}

void FileTemporaneo::rimuovi_abbandonati(const std::string& percorso) {
    controlla_percorso(percorso);
    std::string cartella = std::filesystem::path(percorso).parent_path().string();
    if (cartella.empty()) cartella = ".";
    std::unique_ptr<DIR, int (*)(DIR*)> elenco(::opendir(cartella.c_str()), ::closedir);
    if (!elenco) return;
    std::vector<std::string> principali, compagni;
    while (const dirent* voce = ::readdir(elenco.get())) {
        const std::string_view nome(voce->d_name);
        const std::size_t lunghezza = nome_temporaneo(nome);
        if (lunghezza == 0) continue;
        const std::string_view resto = nome.substr(lunghezza);
        if (resto.empty()) principali.emplace_back(nome);
        else if (std::find(std::begin(kCompagni), std::end(kCompagni), resto) != std::end(kCompagni))
            compagni.emplace_back(nome);
    }
    for (const auto& nome : principali) recupera(cartella + "/" + nome);
    // A journal whose database is gone serves no one.
    for (const auto& nome : compagni) {
        const std::string compagno = cartella + "/" + nome;
        const std::string principale = compagno.substr(0, compagno.rfind('-'));
        struct stat info {};
        if (::lstat(principale.c_str(), &info) == 0 || errno != ENOENT) continue;
        if (::lstat(compagno.c_str(), &info) == 0 && S_ISREG(info.st_mode) && vecchio(info)) ::unlink(compagno.c_str());
    }
}

void FileTemporaneo::scrivi(std::string_view contenuto, int modo) {
    Descrittore f{::open(percorso_.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC)};
    if (f.fd < 0) solleva_os(errno);
    scrivi_tutto(f.fd, contenuto);
    if (modo >= 0 && ::fchmod(f.fd, static_cast<mode_t>(modo)) != 0) solleva_os(errno);
    if (::fsync(f.fd) != 0) solleva_os(errno);
    f.chiudi();
}

void FileTemporaneo::consolida(int modo) {
    Descrittore f{::open(percorso_.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC)};
    if (f.fd < 0) solleva_os(errno);
    if (modo >= 0 && ::fchmod(f.fd, static_cast<mode_t>(modo)) != 0) solleva_os(errno);
    if (::fsync(f.fd) != 0) solleva_os(errno);
    f.chiudi();
}

void FileTemporaneo::pubblica_senza_sostituire(const std::string& destinazione, const std::string& nome_mostrato) {
    controlla_percorso(destinazione);
    const int errore = rinomina_senza_sostituire(percorso_, destinazione);
    if (errore == EEXIST) throw ErroreComando(file_esiste_gia(nome_mostrato));
    if (errore != 0) solleva_os(errore);
    pubblicato_ = true;
    sincronizza_cartella(destinazione);
}

void FileTemporaneo::pubblica_sostituendo(const std::string& destinazione) {
    controlla_percorso(destinazione);
    if (::rename(percorso_.c_str(), destinazione.c_str()) != 0) solleva_os(errno);
    pubblicato_ = true;
    sincronizza_cartella(destinazione);
}

void scrivi_file_sincronizzato(const std::string& percorso, std::string_view contenuto) {
    scrivi_file_sincronizzato(percorso, [&](const ScaricoTesto& scarico) { scarico(contenuto); });
}

void scrivi_file_sincronizzato(const std::string& percorso, const std::function<void(const ScaricoTesto&)>& produttore) {
    controlla_percorso(percorso);
    Descrittore f{::open(percorso.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666)};
    if (f.fd < 0) solleva_os(errno);
    produttore([&](std::string_view pezzo) { scrivi_tutto(f.fd, pezzo); });
    if (::fsync(f.fd) != 0) solleva_os(errno);
    f.chiudi();
}

void crea_file(const std::string& percorso, std::string_view contenuto) {
    controlla_percorso(percorso);
    if (esiste_percorso(percorso)) throw ErroreComando(file_esiste_gia(percorso));
    FileTemporaneo temporaneo(percorso);
    temporaneo.scrivi(contenuto);
    temporaneo.pubblica_senza_sostituire(percorso, percorso);
}

void sostituisci_file(const std::string& percorso, std::string_view contenuto) {
    controlla_percorso(percorso);
    const std::string destinazione = destinazione_reale(percorso);
    int modo = -1;
    struct stat info {};
    if (::stat(destinazione.c_str(), &info) == 0) {
        richiedi_file_regolare(info, percorso);
        modo = static_cast<int>(info.st_mode & 07777);
    } else if (errno != ENOENT) {
        solleva_os(errno);
    }
    FileTemporaneo temporaneo(destinazione);
    temporaneo.scrivi(contenuto, modo);
    temporaneo.pubblica_sostituendo(destinazione);
}

void salva_file(const std::string& percorso, std::string_view contenuto, bool sostituzione_confermata) {
    if (sostituzione_confermata) {
        sostituisci_file(percorso, contenuto);
    } else {
        crea_file(percorso, contenuto);
    }
}

std::string leggi_file(const std::string& percorso, std::uintmax_t massimo, const std::string& testo_troppo_grande) {
    controlla_percorso(percorso);
    struct stat info {};
    if (::stat(percorso.c_str(), &info) != 0) solleva_os(errno);
    richiedi_file_regolare(info, percorso);
    if (static_cast<std::uintmax_t>(info.st_size) > massimo) throw ErroreComando(testo_troppo_grande);
    // Opened without waiting, and looked at again through the descriptor:
    // what was swapped in after the check above is refused all the same.
    Descrittore f{::open(percorso.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
    if (f.fd < 0) solleva_os(errno);
    if (::fstat(f.fd, &info) != 0) solleva_os(errno);
    richiedi_file_regolare(info, percorso);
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

std::string estensione_minuscola(const std::string& percorso) {
    // The last component, as a path library sees it: trailing "/" and "."
    // components do not count.
    std::string_view resto = percorso;
    std::string_view nome;
    while (!resto.empty()) {
        const auto barra = resto.rfind('/');
        nome = barra == std::string_view::npos ? resto : resto.substr(barra + 1);
        resto = barra == std::string_view::npos ? std::string_view() : resto.substr(0, barra);
        if (!nome.empty() && nome != ".") break;
        nome = {};
    }
    if (nome.empty() || nome == "..") return {};
    const auto punto = nome.rfind('.');
    if (punto == std::string_view::npos || punto == 0) return {};
    std::string estensione(nome.substr(punto + 1));
    if (!utf8_valido(estensione)) return {};
    for (char& c : estensione)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return estensione;
}

}  // namespace orvanta
