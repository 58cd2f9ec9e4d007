// Listing the hub's applied packages above the known revision. Every file
// kept is read and verified in full; a file at or below the known revision
// is passed over by its name alone.
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <filesystem>
#include <system_error>

#include "db/core/errore.hpp"
#include "db/core/file_sistema.hpp"
#include "db/sync/entita.hpp"
#include "db/sync/impostazioni.hpp"
#include "sync/orchestrazione.hpp"

namespace orvanta {
namespace {

namespace fs = std::filesystem;

// The revision a name begins with: an optional sign, then digits only, up
// to the first "_"; the rest of the name is not looked at.
std::optional<int64_t> revisione_del_nome(std::string_view nome) {
    const std::size_t trattino = nome.find('_');
    if (trattino == std::string_view::npos) return std::nullopt;
    std::string_view cifre = nome.substr(0, trattino);
    bool negativa = false;
    if (!cifre.empty() && (cifre.front() == '+' || cifre.front() == '-')) {
        negativa = cifre.front() == '-';
        cifre.remove_prefix(1);
    }
    if (cifre.empty() || !std::all_of(cifre.begin(), cifre.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    // Read with the sign in front, so that the most negative value fits.
    const std::string testo = (negativa ? "-" : "") + std::string(cifre);
    int64_t valore = 0;
    const auto [fine, errore] = std::from_chars(testo.data(), testo.data() + testo.size(), valore);
    if (errore != std::errc() || fine != testo.data() + testo.size()) return std::nullopt;
    return valore;
}

PackageFirmato leggi_e_verifica(const fs::directory_entry& voce, const std::string& nome, const std::string& secret) {
    std::string testo;
    try {
        // A link is not followed: whatever the hub folder holds, no file
        // outside it is read, nor its content quoted in a message.
        std::error_code ec;
        const fs::file_status tipo = voce.symlink_status(ec);
        if (ec) throw ErroreComando(testo_errore_os(ec.value()));
        if (fs::is_symlink(tipo)) throw ErroreComando(testo_errore_os(ELOOP));
        if (fs::is_directory(tipo)) throw ErroreComando(testo_errore_os(EISDIR));
        testo = leggi_file(voce.path().string());
    } catch (const ErroreComando& e) {
        throw ErroreComando("lettura di " + nome + ": " + e.what());
    }
    PackageFirmato firmato;
    try {
        firmato = leggi_package_firmato(testo);
    } catch (const std::exception& e) {
        throw ErroreComando(nome + ": package malformato: " + e.what());
    }
    try {
        verifica_package(firmato, secret);
        verifica_versione_formato(firmato.package);
        for (const RigaPackage& r : firmato.package.righe) verifica_entita_syncabile(r.entity);
    } catch (const ErroreComando& e) {
        throw ErroreComando(nome + ": " + e.what());
    }
    return firmato;
}

}  // namespace

ElencoPull elenca_package_hub(Connessione& conn, const std::string& cartella) {
    const std::string secret = leggi_sync_secret(conn);
    const auto locale = leggi_stato_sync(conn);
    const int64_t nota = locale ? locale->revisione_nota : 0;

    ElencoPull elenco;
    const fs::path applied = fs::path(cartella) / "applied";
    std::error_code ec;
    fs::directory_iterator it(applied, ec);
    if (ec && ec != std::errc::no_such_file_or_directory) throw ErroreComando(testo_errore_os(ec.value()));
    if (!ec) {
        for (; it != fs::directory_iterator(); it.increment(ec)) {
            // Only the entry's own name is used, joined to applied/: nothing
            // the hub holds leads a read elsewhere.
            const std::string nome = it->path().filename().string();
            const auto revisione = revisione_del_nome(nome);
            if (!revisione || *revisione <= nota) continue;
            elenco.pacchetti.emplace_back(*revisione, leggi_e_verifica(*it, nome, secret));
        }
        if (ec) throw ErroreComando(testo_errore_os(ec.value()));
    }
    std::stable_sort(elenco.pacchetti.begin(), elenco.pacchetti.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });

    elenco.righe_locali = prepara_package(conn, std::nullopt, std::nullopt).righe;
    for (const auto& [revisione, firmato] : elenco.pacchetti)
        elenco.righe_entranti.insert(elenco.righe_entranti.end(), firmato.package.righe.begin(),
                                     firmato.package.righe.end());
    return elenco;
}

}  // namespace orvanta
