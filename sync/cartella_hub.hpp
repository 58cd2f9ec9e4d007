#pragma once
// The hub folder's layout: the names of the packages it holds, the
// revisions applied/ holds and the first one it lacks; and the one rule for
// reaching them: its database, applied/, incoming/, the packages and the
// state file are never read or written through a symbolic link that leads
// out of the folder.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvanta {

/// `<cartella>/<relativo>`, `relativo` naming something of the hub ("applied",
/// "incoming/<uid>.json"). A symbolic link on the way that leads outside the
/// hub folder, or nowhere, is refused with a message naming it; one that
/// stays inside is followed, and the answer is then the path it leads to.
/// Something not there yet is answered as the joined path.
std::string nel_hub(const std::string& cartella, std::string_view relativo);

/// A package identity as a name in incoming/ or applied/: a version-7 UUID
/// text, and never anything that could name a path outside those folders.
bool identita_package_valida(std::string_view uid);

/// `<revision in 20 digits>_<uid>.json`.
std::string nome_applicato(int64_t revisione, const std::string& uid);

/// A package accepted by the hub, as its name in applied/ tells.
struct PackageApplicato {
    int64_t revisione = 0;
    std::string uid;
    std::string nome;
};

/// The packages of applied/ by revision, then by name: a name is the
/// revision in decimal (an optional sign, digits only, within 64 bits), "_"
/// and the identity, ".json" being left out of it. Other names are ignored.
std::vector<PackageApplicato> elenca_applicati(const std::string& cartella);

/// Every name in applied/, as the folder lists them; none when the hub has
/// taken no push yet.
std::vector<std::string> nomi_in_applied(const std::string& cartella);

/// The first revision above `nota` that `applicati` (by revision) lack while
/// the hub has a later one: a later file, or the revision its state file
/// records (`revisione_hub`). None when they go on without a gap.
std::optional<int64_t> prima_revisione_mancante(const std::vector<PackageApplicato>& applicati, int64_t nota,
                                                std::optional<int64_t> revisione_hub);

/// What to say of a revision missing from applied/, and what to do about it,
/// when no file there holds its package.
std::string messaggio_revisione_mancante(int64_t revisione);

/// A file of applied/ that holds a package under another name than the one
/// the hub gave it (`nome`).
struct PackageFuoriNome {
    std::string file;
    std::string nome;
};

/// The file of applied/ other than its own name that names the package
/// `uid`, which the hub gave `revisione`.
std::optional<PackageFuoriNome> cerca_fuori_nome(const std::string& cartella, int64_t revisione,
                                                 const std::string& uid);

/// What to say of revision `revisione` missing while `fuori_nome` holds its package.
std::string messaggio_package_fuori_nome(int64_t revisione, const PackageFuoriNome& fuori_nome);

}  // namespace orvanta
