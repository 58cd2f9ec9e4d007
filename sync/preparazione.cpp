#include <nlohmann/json.hpp>

#include "db/core/date.hpp"
#include "db/core/entita.hpp"
#include "db/core/identita.hpp"
#include "db/versioni/impostazioni.hpp"
#include "sync/orchestrazione.hpp"
#include "sync/legami_sospesi.hpp"
#include "sync/riferimenti_sospesi.hpp"

namespace orvanta {
namespace {

// The identity a deleted row had, as its image tells.
std::optional<std::string> identita_da_immagine(const std::optional<std::string>& testo) {
    if (!testo) return std::nullopt;
    const auto immagine = nlohmann::json::parse(*testo, nullptr, false);
    if (!immagine.is_object()) return std::nullopt;
    const auto it = immagine.find("global_uid");
    if (it == immagine.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

}  // namespace

Package prepara_package(Connessione& conn, std::optional<int64_t> base, std::optional<std::string> mittente) {
    Package package;
    // One read transaction for every look-up: each statement alone would
    // take and drop the file's lock again.
    Transazione lettura(conn);
    const std::string fingerprint = leggi_sync_fingerprint(conn);
    {
        auto st = conn.prepara(
            "SELECT local_seq, entity, entity_id, action, before_json, after_json FROM audit_log\n"
            " WHERE pushed_in_package IS NULL ORDER BY local_seq");
        while (st.passo())
            package.righe.push_back(
                {st.intero(0), st.testo(1), st.intero(2), std::nullopt, st.testo(3), st.testo_opz(4), st.testo_opz(5)});
    }
    for (RigaPackage& r : package.righe) {
        verifica_entita_syncabile(r.entity);
        // A commit is named by the identity its images carry: a row created
        // and deleted since the last push is gone, and its local id may
        // since name another row (a table without its own counter gives a
        // deleted row's id to the next one), or this copy's row may have
        // taken the identity of the hub's row of the same key. Its creation
        // is then overtaken by its deletion wherever it arrives, instead of
        // arriving as a row nobody can place or as another row's deletion.
        r.entity_global_uid = identita_da_immagine(r.after_json);
        if (!r.entity_global_uid) r.entity_global_uid = identita_da_immagine(r.before_json);
        // An image without one (a predecessor edit) names the row it was made on.
        // The entity is one of the synchronised tables checked just above.
        if (!r.entity_global_uid)
            r.entity_global_uid =
                conn.testo_opz("SELECT global_uid FROM " + r.entity + " WHERE rowid = ?1", r.entity_id);
    }
    // A deletion's image names a row deleted here after it (a column's
    // board) by that row's identity: a row taken back from this copy's
    // deletion comes back where it was.
    IdentitaEliminate eliminate;
    for (const RigaPackage& r : package.righe)
        if (r.action == "elimina" && r.entity_global_uid) eliminate[{r.entity, r.entity_id}] = *r.entity_global_uid;
    for (RigaPackage& r : package.righe) {
        r.before_json =
            traduci_fk_in_global_uid(conn, r.entity, r.before_json, r.action == "elimina" ? &eliminate : nullptr);
        r.after_json = traduci_fk_in_global_uid(conn, r.entity, r.after_json);
    }
    lettura.conferma();
    package.meta.package_uid = nuovo_global_uid();
    package.meta.project_fingerprint = fingerprint;
    package.meta.base_revision = base;
    package.meta.from_user_global_uid = std::move(mittente);
    package.meta.created_at = leggi_ora_utc();
    package.meta.schema_version = VERSIONE_FORMATO;
    return package;
}

void solo_identita_se_mai_tenuta(Package& package) {
    for (RigaPackage& r : package.righe)
        if (r.action == "elimina" && r.entity_id == 0 && r.entity_global_uid)
            r.before_json = testo_json(Json{{"global_uid", *r.entity_global_uid}});
}

void segna_commit_inviati(Connessione& conn, const std::string& package_uid, int64_t ultimo_seq) {
    dimentica_riferimenti_inviati(conn, ultimo_seq);
    dimentica_legami_inviati(conn, ultimo_seq);
    conn.modifica("UPDATE audit_log SET pushed_in_package = ?1 WHERE pushed_in_package IS NULL AND local_seq <= ?2",
                  package_uid, ultimo_seq);
}

}  // namespace orvanta
