// Listing the hub's applied packages above the known revision. Every file
// kept is read and verified in full; a file at or below the known revision
// is passed over by its name alone. The local pending commits a listed
// package already carries are set apart: they are on the hub.
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <filesystem>
#include <iterator>
#include <map>
#include <system_error>
#include <unordered_map>

#include "db/core/date.hpp"
#include "db/core/entita.hpp"
#include "db/core/errore.hpp"
#include "db/core/file_sistema.hpp"
#include "db/versioni/impostazioni.hpp"
#include "sync/hub.hpp"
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

PackageFirmato leggi_e_verifica(const fs::path& percorso, const std::string& nome, const std::string& secret) {
    PackageFirmato firmato;
    try {
        // A link is not followed: whatever the hub folder holds, no file
        // outside it is read, nor its content quoted in a message.
        firmato = leggi_file_package(percorso.string());
    } catch (const ErroreFilePackage& e) {
        throw ErroreComando("lettura di " + nome + ": " + e.what());
    } catch (const ErroreComando& e) {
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

// The identity a name in applied/ gives its package: what follows the
// first "_", without ".json".
std::string identita_del_nome(std::string_view nome) {
    nome.remove_prefix(nome.find('_') + 1);
    if (nome.ends_with(".json")) nome.remove_suffix(5);
    return std::string(nome);
}

// A package that is already on the revision line under another revision
// (an old file copied into applied/ under a new name) is refused: applying
// it again would undo what came after it.
void rifiuta_gia_applicato(Connessione& conn, const std::string& nome, const std::string& uid, int64_t revisione,
                           const std::multimap<std::string, int64_t>& per_identita) {
    std::optional<int64_t> altra;
    const auto [da, a] = per_identita.equal_range(uid);
    for (auto it = da; it != a; ++it)
        if (it->second < revisione) altra = std::min(altra.value_or(it->second), it->second);
    if (!altra)
        altra = conn.intero_opz("SELECT hub_revision FROM progress_package WHERE package_uid = ?1 AND hub_revision < ?2",
                                uid, revisione);
    if (altra)
        throw ErroreComando(nome + ": package " + uid + " già applicato alla revisione " + std::to_string(*altra));
}

bool stessa_riga(const RigaPackage& a, const RigaPackage& b) {
    return a.local_seq == b.local_seq && a.entity == b.entity && a.entity_id == b.entity_id &&
           a.entity_global_uid == b.entity_global_uid && a.action == b.action && a.before_json == b.before_json &&
           a.after_json == b.after_json;
}

// Takes out of the local rows the longest run from the first that listed
// packages carry identically, each with the first package that does. Only
// a run from the first: commits of a copy's own that happen to equal
// another copy's are never taken from the middle of what it still sends,
// where the commits before them would go without them.
void separa_commit_gia_sull_hub(ElencoPull& elenco) {
    if (elenco.righe_locali.empty() || elenco.righe_entranti.empty()) return;
    std::unordered_map<int64_t, std::size_t> per_seq;
    for (std::size_t i = 0; i < elenco.righe_locali.size(); ++i) per_seq.emplace(elenco.righe_locali[i].local_seq, i);
    std::vector<std::optional<std::size_t>> pacchetto(elenco.righe_locali.size());
    for (const RigaPackage& r : elenco.righe_entranti) {
        const auto it = per_seq.find(r.local_seq);
        if (it != per_seq.end() && !pacchetto[it->second] && stessa_riga(elenco.righe_locali[it->second], r))
            pacchetto[it->second] = r.pacchetto;
    }
    std::size_t n = 0;
    for (; n < elenco.righe_locali.size() && pacchetto[n]; ++n)
        elenco.gia_sull_hub.push_back({*pacchetto[n], elenco.righe_locali[n].local_seq});
    elenco.righe_locali.erase(elenco.righe_locali.begin(), elenco.righe_locali.begin() + static_cast<std::ptrdiff_t>(n));
}

}  // namespace

ElencoPull elenca_package_hub(Connessione& conn, const std::string& cartella) {
    const std::string secret = leggi_sync_secret(conn);
    verifica_hub_del_progetto(cartella, leggi_sync_fingerprint(conn));
    const auto locale = leggi_stato_sync(conn);
    const int64_t nota = locale ? locale->revisione_nota : 0;

    ElencoPull elenco;
    std::vector<std::pair<int64_t, std::string>> da_leggere;
    std::multimap<std::string, int64_t> per_identita;  // every name's identity, with its revision
    const fs::path applied = fs::path(cartella) / "applied";
    std::error_code ec;
    fs::directory_iterator it(applied, ec);
    if (ec && ec != std::errc::no_such_file_or_directory) throw ErroreComando(testo_errore_os(ec.value()));
    if (!ec) {
        for (; it != fs::directory_iterator(); it.increment(ec)) {
            // Only the entry's own name is used, joined to applied/: nothing
            // the hub holds leads a read elsewhere.
            std::string nome = it->path().filename().string();
            const auto revisione = revisione_del_nome(nome);
            if (!revisione) continue;
            per_identita.emplace(identita_del_nome(nome), *revisione);
            if (*revisione > nota) da_leggere.emplace_back(*revisione, std::move(nome));
        }
        if (ec) throw ErroreComando(testo_errore_os(ec.value()));
    }
    std::stable_sort(da_leggere.begin(), da_leggere.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });

    for (auto& [revisione, nome] : da_leggere) {
        PackageFirmato firmato = leggi_e_verifica(applied / nome, nome, secret);
        rifiuta_gia_applicato(conn, nome, firmato.package.meta.package_uid, revisione, per_identita);
        per_identita.emplace(firmato.package.meta.package_uid, revisione);
        for (RigaPackage& r : firmato.package.righe) r.pacchetto = elenco.pacchetti.size();
        // The rows move to the incoming list: a pull of a whole plan holds them once.
        if (elenco.righe_entranti.empty())
            elenco.righe_entranti = std::move(firmato.package.righe);
        else
            std::move(firmato.package.righe.begin(), firmato.package.righe.end(),
                      std::back_inserter(elenco.righe_entranti));
        std::vector<RigaPackage>().swap(firmato.package.righe);
        elenco.pacchetti.emplace_back(revisione, std::move(firmato));
    }

    elenco.righe_locali = prepara_package(conn, std::nullopt, std::nullopt).righe;
    separa_commit_gia_sull_hub(elenco);
    return elenco;
}

void segna_commit_gia_sull_hub(Connessione& conn, const ElencoPull& elenco) {
    std::optional<std::size_t> registrato;
    for (const CommitGiaSullHub& c : elenco.gia_sull_hub) {
        const auto& [revisione, firmato] = elenco.pacchetti.at(c.pacchetto);
        const PackageMeta& meta = firmato.package.meta;
        if (registrato != c.pacchetto) {
            // As the file the commits were made in recorded its push.
            conn.modifica(
                "INSERT INTO progress_package (package_uid, project_id, base_revision, project_fingerprint, created_at,\n"
                "                              content_hash, signature, applied_at, hub_revision)\n"
                "     VALUES (?1, (SELECT id FROM project ORDER BY id LIMIT 1), ?2, ?3, ?4, ?5, ?6, ?7, ?8)\n"
                "ON CONFLICT (package_uid) DO UPDATE SET applied_at = COALESCE(applied_at, excluded.applied_at),\n"
                "                                        hub_revision = COALESCE(hub_revision, excluded.hub_revision)",
                meta.package_uid, meta.base_revision, meta.project_fingerprint, meta.created_at, firmato.content_hash,
                firmato.signature, leggi_ora_utc(), revisione);
            registrato = c.pacchetto;
        }
        conn.modifica("UPDATE audit_log SET pushed_in_package = ?1 WHERE local_seq = ?2 AND pushed_in_package IS NULL",
                      meta.package_uid, c.local_seq);
    }
}

}  // namespace orvanta
