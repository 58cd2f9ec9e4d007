#include "sync/orchestrazione.hpp"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "db/core/apertura.hpp"
#include "db/core/date.hpp"
#include "db/core/file_sistema.hpp"
#include "db/core/testo.hpp"
#include "db/versioni/impostazioni.hpp"
#include "sync/cartella_hub.hpp"
#include "sync/hub.hpp"
#include "sync/incoming.hpp"
#include "sync/trasporto.hpp"

namespace orvanta {
namespace {

// The push is written down before its file reaches the hub, so that an
// answer lost on the way is recognised afterwards in applied/.
void registra_invio(Connessione& conn, const PackageFirmato& firmato) {
    const PackageMeta& meta = firmato.package.meta;
    conn.modifica(
        "INSERT INTO progress_package (package_uid, project_id, base_revision, project_fingerprint, created_at,\n"
        "                              content_hash, signature)\n"
        "     VALUES (?1, (SELECT id FROM project ORDER BY id LIMIT 1), ?2, ?3, ?4, ?5, ?6)",
        meta.package_uid, meta.base_revision, meta.project_fingerprint, meta.created_at, firmato.content_hash,
        firmato.signature);
}

void annulla_invio(Connessione& conn, const std::string& uid) {
    conn.modifica("DELETE FROM progress_package WHERE package_uid = ?1 AND hub_revision IS NULL", uid);
}

// In one transaction: the package accepted at `revisione`, its commits
// pushed, the revision known.
void registra_accettazione(Connessione& conn, const std::string& uid, const std::string& fingerprint,
                           int64_t ultimo_seq, int64_t revisione) {
    Transazione tx(conn);
    conn.modifica("UPDATE progress_package SET applied_at = ?2, hub_revision = ?3 WHERE package_uid = ?1", uid,
                  leggi_ora_utc(), revisione);
    segna_commit_inviati(conn, uid, ultimo_seq);
    const auto locale = leggi_stato_sync(conn);
    aggiorna_stato_sync(conn, fingerprint, std::max(revisione, locale ? locale->revisione_nota : 0), true, false);
    tx.conferma();
}

int64_t ultimo_seq(const Package& package) {
    int64_t massimo = 0;
    for (const RigaPackage& r : package.righe) massimo = std::max(massimo, r.local_seq);
    return massimo;
}

}  // namespace

Json in_json(const EsitoPush& esito) {
    return {{"inviato", esito.inviato}, {"nuovaRevisione", valore_o_null(esito.nuova_revisione)}};
}

std::optional<int64_t> completa_push_in_sospeso(Connessione& conn, const std::string& cartella) {
    std::vector<std::string> in_sospeso;
    {
        auto st = conn.prepara("SELECT package_uid FROM progress_package WHERE hub_revision IS NULL ORDER BY id");
        while (st.passo()) in_sospeso.push_back(st.testo(0));
    }
    if (in_sospeso.empty()) return std::nullopt;
    std::map<std::string, PackageApplicato> applicati;
    for (auto& a : elenca_applicati(cartella)) applicati.emplace(a.uid, std::move(a));

    const std::string secret = leggi_sync_secret(conn);
    std::optional<int64_t> completata;
    for (const std::string& uid : in_sospeso) {
        const auto trovato = applicati.find(uid);
        if (trovato == applicati.end()) continue;
        // The file tells which commits went: only when it is this push's own,
        // unaltered, are they marked.
        PackageFirmato firmato;
        try {
            firmato = leggi_file_package(nel_hub(cartella, "applied/" + trovato->second.nome));
            verifica_package(firmato, secret);
        } catch (const ErroreComando&) {
            continue;
        }
        const auto hash = conn.testo_opz("SELECT content_hash FROM progress_package WHERE package_uid = ?1", uid);
        if (hash != firmato.content_hash) continue;
        // The revision it was accepted at is the one after its base: a file
        // renamed to another revision is not this push's acceptance.
        if (firmato.package.meta.base_revision.value_or(0) + 1 != trovato->second.revisione) continue;
        registra_accettazione(conn, uid, firmato.package.meta.project_fingerprint, ultimo_seq(firmato.package),
                              trovato->second.revisione);
        completata = std::max(completata.value_or(0), trovato->second.revisione);
    }
    return completata;
}

EsitoPush sync_push(const std::string& percorso) {
    auto conn = apri_database(percorso, Creazione::Vietata);
    const auto cartella = leggi_hub_folder(*conn);
    if (!cartella) throw ErroreComando("nessuna cartella di sync configurata");
    const std::string secret = leggi_sync_secret(*conn);
    const std::string fingerprint_progetto = leggi_sync_fingerprint(*conn);
    verifica_hub_del_progetto(*cartella, fingerprint_progetto);
    // Also when there is nothing to send: what a dead push left is set right.
    riallinea_stato_hub(*cartella, fingerprint_progetto);
    pulisci_incoming(*cartella);

    // A refusal that found this file's own lost push accepted meanwhile
    // (the hub repairs it under the lock) is tried once more on the new base.
    for (bool riprova = true;; riprova = false) {
        const std::optional<int64_t> completata = completa_push_in_sospeso(*conn, *cartella);
        const auto locale = leggi_stato_sync(*conn);
        Package package =
            prepara_package(*conn, locale ? std::optional<int64_t>(locale->revisione_nota) : std::nullopt, {});
        if (package.righe.empty()) return {completata.has_value(), completata};
        solo_identita_se_mai_tenuta(package);
        const int64_t seq = ultimo_seq(package);
        PackageFirmato firmato = firma_package(std::move(package), secret);
        const std::string uid = firmato.package.meta.package_uid;
        const std::string fingerprint = firmato.package.meta.project_fingerprint;

        if (!esiste_percorso(percorso_hub(*cartella))) throw ErroreComando("l'hub " + cita(*cartella) + " non esiste");
        const std::string incoming = nel_hub(*cartella, "incoming");
        std::error_code ec;
        std::filesystem::create_directories(incoming, ec);
        if (ec) throw ErroreComando(testo_errore_os(ec.value()));

        registra_invio(*conn, firmato);
        // Named with this process before it is written: should the push be
        // killed, the next push or pull here takes its file away.
        const InvioInCorso invio(incoming, uid);
        const std::string file = incoming + "/" + uid + ".json";
        int64_t revisione = 0;
        try {
            scrivi_file_atomico(file, [&](const ScaricoTesto& scarico) { scrivi_file_package(firmato, scarico); });
            // From here on the file is the package: the hub reads it back,
            // and the rows are not held twice.
            std::vector<RigaPackage>().swap(firmato.package.righe);
            revisione = applica_push(*cartella, uid);
        } catch (const ErroreDopoApplicazione&) {
            throw;  // the hub holds the rows: the package stays recorded as sent
        } catch (const ErroreComando&) {
            // Refused: nothing of this push stays in the hub folder.
            ::unlink(file.c_str());
            annulla_invio(*conn, uid);
            bool completata_ora = false;
            try {
                completata_ora = riprova && completa_push_in_sospeso(*conn, *cartella).has_value();
            } catch (const ErroreComando&) {
                // The refusal is the answer; the lost push is completed another time.
            }
            if (completata_ora) continue;
            throw;
        }
        registra_accettazione(*conn, uid, fingerprint, seq, revisione);
        return {true, revisione};
    }
}

}  // namespace orvanta
