// Listing the hub's applied packages above the known revision. Every file
// kept is read and verified in full; a file at or below the known revision
// is passed over by its name alone. The local pending commits a listed
// package already carries are set apart, with the rows that carry them:
// they are on the hub, and this file's own.
#include <algorithm>
#include <filesystem>
#include <iterator>
#include <limits>
#include <map>
#include <unordered_map>

#include "db/core/date.hpp"
#include "db/core/entita.hpp"
#include "db/core/errore.hpp"
#include "db/core/testo.hpp"
#include "db/versioni/impostazioni.hpp"
#include "sync/cartella_hub.hpp"
#include "sync/hub.hpp"
#include "sync/orchestrazione.hpp"

namespace orvanta {
namespace {

namespace fs = std::filesystem;

PackageFirmato leggi_e_verifica(const fs::path& percorso, const std::string& nome, const std::string& secret) {
    PackageFirmato firmato;
    try {
        // Reached inside the hub folder, and the file itself no link: no
        // file outside the folder is read, nor its content quoted in a message.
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

// The revision a package is, from its signed content: the one after the
// revision it was built on. A file whose name says another revision or
// another identity is refused, named: the name alone never moves what this
// file knows of the hub.
int64_t revisione_del_package(const PackageFirmato& firmato, const PackageApplicato& a) {
    const PackageMeta& meta = firmato.package.meta;
    if (meta.package_uid != a.uid)
        throw ErroreComando(a.nome + ": il nome dice il package " + cita(a.uid) + ", il file contiene il package " +
                            cita(meta.package_uid) + "; rimetti al file il nome che l'hub gli ha dato");
    const int64_t base = meta.base_revision.value_or(0);
    if (base == std::numeric_limits<int64_t>::max() || base + 1 != a.revisione)
        throw ErroreComando(a.nome + ": il nome dice la revisione " + std::to_string(a.revisione) +
                            ", ma il package è costruito sulla revisione " + std::to_string(base) +
                            "; rimetti al file il nome che l'hub gli ha dato");
    return base + 1;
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
// where the commits before them would go without them. The incoming rows
// that carry the run go too: they are this file's own history, already
// written here, as they are for the file that pushed them; left in, they
// would meet what this file changed since as another copy's changes.
void separa_commit_gia_sull_hub(ElencoPull& elenco) {
    if (elenco.righe_locali.empty() || elenco.righe_entranti.empty()) return;
    std::unordered_map<int64_t, std::size_t> per_seq;
    for (std::size_t i = 0; i < elenco.righe_locali.size(); ++i) per_seq.emplace(elenco.righe_locali[i].local_seq, i);
    std::vector<std::optional<std::size_t>> entrante(elenco.righe_locali.size());  // the incoming row carrying it
    for (std::size_t j = 0; j < elenco.righe_entranti.size(); ++j) {
        const RigaPackage& r = elenco.righe_entranti[j];
        const auto it = per_seq.find(r.local_seq);
        if (it != per_seq.end() && !entrante[it->second] && stessa_riga(elenco.righe_locali[it->second], r))
            entrante[it->second] = j;
    }
    // A file's pending commits open the package that carried them and
    // follow in it row for row: a commit that merely equals one in the
    // middle of another copy's package is that copy's, not this file's.
    const auto apre_un_package = [&](std::size_t j) {
        return j == 0 || elenco.righe_entranti[j - 1].pacchetto != elenco.righe_entranti[j].pacchetto;
    };
    std::vector<bool> proprie(elenco.righe_entranti.size(), false);
    std::size_t n = 0;
    for (; n < elenco.righe_locali.size() && entrante[n]; ++n) {
        const std::size_t j = *entrante[n];
        if (!apre_un_package(j) && (n == 0 || *entrante[n - 1] + 1 != j)) break;
        proprie[j] = true;
        elenco.gia_sull_hub.push_back({elenco.righe_entranti[j].pacchetto, elenco.righe_locali[n].local_seq});
    }
    if (n == 0) return;
    elenco.righe_locali.erase(elenco.righe_locali.begin(), elenco.righe_locali.begin() + static_cast<std::ptrdiff_t>(n));
    std::size_t tenute = 0;
    for (std::size_t j = 0; j < elenco.righe_entranti.size(); ++j)
        if (!proprie[j]) {
            if (tenute != j) elenco.righe_entranti[tenute] = std::move(elenco.righe_entranti[j]);
            ++tenute;
        }
    elenco.righe_entranti.resize(tenute);
}

}  // namespace

ElencoPull elenca_package_hub(Connessione& conn, const std::string& cartella) {
    const std::string secret = leggi_sync_secret(conn);
    verifica_hub_del_progetto(cartella, leggi_sync_fingerprint(conn));
    const auto locale = leggi_stato_sync(conn);
    const int64_t nota = locale ? locale->revisione_nota : 0;

    ElencoPull elenco;
    const std::vector<PackageApplicato> applicati = elenca_applicati(cartella);
    // Only the revisions that follow the known one without a gap: what comes
    // after a missing one waits for it.
    const std::optional<int64_t> mancante = prima_revisione_mancante(applicati, nota, leggi_revisione_hub(cartella));
    std::multimap<std::string, int64_t> per_identita;  // every name's identity, with its revision
    for (const PackageApplicato& a : applicati) per_identita.emplace(a.uid, a.revisione);

    const PackageApplicato* precedente = nullptr;
    for (const PackageApplicato& a : applicati) {
        if (a.revisione <= nota) continue;
        if (mancante && a.revisione >= *mancante) break;
        if (precedente && precedente->revisione == a.revisione)
            throw ErroreComando(a.nome + ": la revisione " + std::to_string(a.revisione) + " ha già il package " +
                                precedente->nome + ": togli da applied/ quello che l'hub non ha accettato");
        precedente = &a;
        PackageFirmato firmato = leggi_e_verifica(nel_hub(cartella, "applied/" + a.nome), a.nome, secret);
        rifiuta_gia_applicato(conn, a.nome, firmato.package.meta.package_uid, a.revisione, per_identita);
        const int64_t revisione = revisione_del_package(firmato, a);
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
    // Nothing to take before the missing revision: the pull has nothing to
    // do but say so.
    if (mancante && elenco.pacchetti.empty()) throw ErroreComando(messaggio_revisione_mancante(cartella, *mancante));
    elenco.revisione_mancante = mancante;

    elenco.righe_locali = prepara_package(conn, std::nullopt, std::nullopt).righe;
    separa_commit_gia_sull_hub(elenco);
    return elenco;
}

void segna_commit_gia_sull_hub(Connessione& conn, const ElencoPull& elenco) {
    std::optional<std::size_t> registrato;
    const auto& gia = elenco.gia_sull_hub;
    for (std::size_t i = 0; i < gia.size(); ++i) {
        const CommitGiaSullHub& c = gia[i];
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
        // The commits are a run from the first pending one: each package's
        // part of it is marked sent as a push marks it, with the kept
        // references and links a push forgets.
        if (i + 1 == gia.size() || gia[i + 1].pacchetto != c.pacchetto)
            segna_commit_inviati(conn, meta.package_uid, c.local_seq);
    }
}

}  // namespace orvanta
