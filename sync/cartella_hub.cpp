/*
 * Resolves paths under the hub folder and reads the package files in applied/ by their names
 * alone, without opening them. Directory reads go through nel_hub, which follows a symbolic link
 * only when its target lies within the hub. Names are split at the first "_" into revision and
 * identity, then sorted, and the gap search relies on that order. The remaining functions build
 * the expected name of a package, look for one stored under a different name, and word the
 * messages for both cases.
 */
#include "sync/cartella_hub.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <memory>
#include <system_error>

#include "db/core/errore.hpp"
#include "db/core/file_sistema.hpp"

namespace orvanta {
namespace {

namespace fs = std::filesystem;

// realpath allocates the result with malloc, hence the free deleter. Nothing is returned when the
// path cannot be resolved, as with a link whose target is gone.
std::optional<std::string> percorso_reale(const std::string& percorso) {
    const std::unique_ptr<char, decltype(&std::free)> reale(::realpath(percorso.c_str(), nullptr), &std::free);
    if (!reale) return std::nullopt;
    return std::string(reale.get());
}

// Compares text, so both paths must already be resolved. The slash test keeps /srv/hub2 from
// counting as inside /srv/hub; the root is handled apart because it already ends in a slash.
bool dentro(const std::string& percorso, const std::string& radice) {
    if (radice == "/") return true;
    return percorso == radice || (percorso.starts_with(radice) && percorso[radice.size()] == '/');
}

[[noreturn]] void fuori(const fs::path& collegamento) {
    throw ErroreComando(collegamento.string() +
                        " è un collegamento simbolico che non porta dentro la cartella dell'hub: l'hub non lo segue. "
                        "Metti al suo posto il file o la cartella vera");
}

// The revision a name in applied/ begins with: an optional sign, then
// digits only, up to the first "_".
std::optional<int64_t> revisione_del_nome(std::string_view nome) {
    const std::size_t trattino = nome.find('_');
    if (trattino == std::string_view::npos) return std::nullopt;
    std::string_view cifre = nome.substr(0, trattino);
    bool negativa = false;
    if (!cifre.empty() && (cifre.front() == '+' || cifre.front() == '-')) {
        negativa = cifre.front() == '-';
        cifre.remove_prefix(1);
    }
    // The digits are checked first because from_chars would stop quietly at the first other
    // character. A lone sign or an empty prefix is refused too.
    if (cifre.empty() || !std::all_of(cifre.begin(), cifre.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    // Read with the sign in front, so that the most negative value fits.
    const std::string testo = (negativa ? "-" : "") + std::string(cifre);
    int64_t valore = 0;
    const auto [fine, errore] = std::from_chars(testo.data(), testo.data() + testo.size(), valore);
    // A number beyond 64 bits fails here, and the name then counts as having no revision.
    if (errore != std::errc() || fine != testo.data() + testo.size()) return std::nullopt;
    return valore;
}

// The identity a name in applied/ gives its package: what follows the
// first "_", without ".json".
std::string identita_del_nome(std::string_view nome) {
    // "00000000000000000007_ab-1.json" gives "ab-1". In a name without "_", npos plus one wraps to
    // zero and nothing is cut.
    nome.remove_prefix(nome.find('_') + 1);
    if (nome.ends_with(".json")) nome.remove_suffix(5);
    return std::string(nome);
}

}  // namespace

std::string nel_hub(const std::string& cartella, std::string_view relativo) {
    const fs::path voluto = fs::path(cartella) / relativo;
    controlla_percorso(voluto.string());
    fs::path percorso = cartella;
    std::optional<std::string> radice;
    bool seguito = false;
    bool presente = true;  // what is looked at so far is there
    for (const fs::path& parte : fs::path(relativo)) {
        percorso /= parte;
        // lstat looks at the link itself, where stat would already have followed it.
        struct stat info {};
        // Beyond what is not there, there is no link to follow.
        if (!presente || ::lstat(percorso.c_str(), &info) != 0) {
            presente = false;
            continue;
        }
        if (!S_ISLNK(info.st_mode)) continue;
        // The hub folder is resolved as well, so a hub that is itself reached through a link still
        // compares equal to its real location.
        if (!radice) radice = percorso_reale(cartella);
        const auto meta = percorso_reale(percorso.string());
        if (!radice || !meta || !dentro(*meta, *radice)) fuori(percorso);
        // The walk goes on from the real target, so that later parts are looked up, and their
        // links checked, where they actually are.
        percorso = *meta;
        seguito = true;
    }
    return seguito ? percorso.string() : voluto.string();
}

// Letters, digits and hyphens only, so an accepted identity can hold no slash or dot that would
// change the path of a file named after it.
bool identita_package_valida(std::string_view uid) {
    return !uid.empty() && uid.size() <= 64 && std::all_of(uid.begin(), uid.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-';
    });
}

// Revision 42 becomes twenty digits ending in 42, so for non-negative revisions name order is
// revision order. The most negative 64-bit value takes exactly twenty characters, and the buffer
// adds one for the terminator.
std::string nome_applicato(int64_t revisione, const std::string& uid) {
    char cifre[21];
    std::snprintf(cifre, sizeof cifre, "%020lld", static_cast<long long>(revisione));
    return std::string(cifre) + "_" + uid + ".json";
}

std::vector<std::string> nomi_in_applied(const std::string& cartella) {
    const std::string applied = nel_hub(cartella, "applied");
    std::vector<std::string> nomi;
    std::error_code ec;
    fs::directory_iterator it(applied, ec);
    if (ec) {
        // A hub that has taken no push yet has no applied/.
        if (ec == std::errc::no_such_file_or_directory) return nomi;
        throw ErroreComando("lettura di " + applied + ": " + testo_errore_os(ec.value()));
    }
    // Only the entries' own names: joined to applied/ again, nothing the
    // hub holds leads a read elsewhere.
    for (; it != fs::directory_iterator(); it.increment(ec)) nomi.push_back(it->path().filename().string());
    // A failed increment turns the iterator into the end one, so the loop stops as if finished;
    // only this check tells a partial listing from a whole one.
    if (ec) throw ErroreComando("lettura di " + applied + ": " + testo_errore_os(ec.value()));
    return nomi;
}

std::vector<PackageApplicato> elenca_applicati(const std::string& cartella) {
    std::vector<PackageApplicato> elenco;
    for (std::string& nome : nomi_in_applied(cartella)) {
        const auto revisione = revisione_del_nome(nome);
        if (!revisione) continue;
        // Braced initializers are evaluated left to right, so the identity is read before the name
        // is moved away; swapping them would read a moved-from string.
        elenco.push_back({*revisione, identita_del_nome(nome), std::move(nome)});
    }
    // Directory order is unspecified; ties on revision are settled by name so that the result is
    // repeatable.
    std::sort(elenco.begin(), elenco.end(), [](const PackageApplicato& a, const PackageApplicato& b) {
        return a.revisione != b.revisione ? a.revisione < b.revisione : a.nome < b.nome;
    });
    return elenco;
}

// `applicati` must be in ascending revision order. With `nota` 4 and revisions 3, 5, 5, 6, 8, the
// 3 and the second 5 are skipped, the expected revision climbs to 7, and 8 shows that 7 is
// missing. With only 5 and 6 present, 7 is reported if the hub stands at 7 or later. The checks
// against the maximum keep the increment from overflowing.
std::optional<int64_t> prima_revisione_mancante(const std::vector<PackageApplicato>& applicati, int64_t nota,
                                                std::optional<int64_t> revisione_hub) {
    if (nota == std::numeric_limits<int64_t>::max()) return std::nullopt;
    int64_t attesa = nota + 1;
    for (const PackageApplicato& a : applicati) {
        if (a.revisione < attesa) continue;
        if (a.revisione > attesa) return attesa;
        if (attesa == std::numeric_limits<int64_t>::max()) return std::nullopt;
        ++attesa;
    }
    if (revisione_hub && *revisione_hub >= attesa) return attesa;
    return std::nullopt;
}

std::string messaggio_revisione_mancante(int64_t revisione) {
    return "manca il package della revisione " + std::to_string(revisione) +
           " in applied/ nella cartella dell'hub: se la cartella si sta ancora copiando (per esempio da un servizio "
           "cloud) aspetta che finisca, altrimenti rimetti in applied/ il file di quella revisione; poi riprova";
}

std::optional<PackageFuoriNome> cerca_fuori_nome(const std::string& cartella, int64_t revisione,
                                                 const std::string& uid) {
    // An empty identity would be found inside every name, so it must be refused before the search.
    if (!identita_package_valida(uid)) return std::nullopt;
    const std::string giusto = nome_applicato(revisione, uid);
    std::vector<std::string> nomi = nomi_in_applied(cartella);
    // Sorted so that, with several candidates, the same one is reported each time.
    std::sort(nomi.begin(), nomi.end());
    for (std::string& nome : nomi)
        if (nome != giusto && nome.find(uid) != std::string::npos) return PackageFuoriNome{std::move(nome), giusto};
    return std::nullopt;
}

std::string messaggio_package_fuori_nome(int64_t revisione, const PackageFuoriNome& fuori_nome) {
    return "manca il package della revisione " + std::to_string(revisione) +
           " in applied/ nella cartella dell'hub, ma il file " + fuori_nome.file +
           " in applied/ è quel package sotto un altro nome: rimettigli il nome " + fuori_nome.nome +
           " (o toglilo da applied/), poi riprova";
}

}  // namespace orvanta
