#include "sync/trasporto.hpp"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <limits>
#include <optional>

#include "db/core/apertura.hpp"
#include "db/core/date.hpp"
#include "db/core/entita.hpp"
#include "db/core/errori_sqlite.hpp"
#include "db/core/file_sistema.hpp"
#include "db/core/json.hpp"
#include "db/core/testo.hpp"
#include "db/versioni/impostazioni.hpp"
#include "sync/applica.hpp"
#include "sync/cartella_hub.hpp"
#include "sync/incoming.hpp"
#include "sync/lock_hub.hpp"
#include "sync/package.hpp"

namespace orvanta {
namespace {

namespace fs = std::filesystem;

OsservatorePush osservatore = nullptr;

void passo(std::string_view nome) {
    if (osservatore != nullptr) osservatore(nome);
}

void scrivi_record(Connessione& hub, const PackageFirmato& firmato, int64_t revisione) {
    const PackageMeta& meta = firmato.package.meta;
    aggiorna_stato_sync(hub, meta.project_fingerprint, revisione, true, false);
    hub.modifica(
        "INSERT INTO progress_package (package_uid, project_id, base_revision, project_fingerprint, created_at,\n"
        "                              content_hash, signature, applied_at, hub_revision)\n"
        "     VALUES (?1, (SELECT id FROM project ORDER BY id LIMIT 1), ?2, ?3, ?4, ?5, ?6, ?7, ?8)",
        meta.package_uid, meta.base_revision, meta.project_fingerprint, meta.created_at, firmato.content_hash,
        firmato.signature, leggi_ora_utc(), revisione);
}

std::string percorso_incoming(const std::string& cartella, const std::string& uid) {
    return nel_hub(cartella, "incoming/" + uid + ".json");
}

// Moves an accepted package into applied/, never over another file.
void sposta_in_applied(const std::string& cartella, const std::string& uid, int64_t revisione) {
    const std::string applied = nel_hub(cartella, "applied");
    std::error_code ec;
    fs::create_directories(applied, ec);
    if (ec) throw ErroreComando(testo_errore_os(ec.value()));
    const std::string da = percorso_incoming(cartella, uid);
    const int errore = rinomina_senza_sostituire(da, applied + "/" + nome_applicato(revisione, uid));
    if (errore != 0) throw ErroreComando("spostamento di " + da + " in applied/: " + testo_errore_os(errore));
}

// Finishes a push that died after the hub database committed it: its file
// goes to applied/ under the revision the database gave it.
void completa_spostamento(const std::string& cartella, const RecordHub& record) {
    if (!record.uid) return;
    const auto applicati = elenca_applicati(cartella);
    const bool presente = std::any_of(applicati.begin(), applicati.end(), [&](const PackageApplicato& a) {
        return a.revisione == record.revisione && a.uid == *record.uid;
    });
    if (!presente && esiste_percorso(percorso_incoming(cartella, *record.uid)))
        sposta_in_applied(cartella, *record.uid, record.revisione);
}

// The package's rows written into the hub database. A reference that
// database cannot honour is a fault of the hub, not of the pushing project,
// and is worded so.
void applica_all_hub(Connessione& hub, const std::vector<RigaPackage>& righe,
                     const std::function<void()>& prima_del_commit) {
    try {
        applica_in_transazione(hub, righe, Transazione::Modo::Immediata, prima_del_commit);
    } catch (const ErroreRiferimento& e) {
        throw ErroreComando(e.eliminazione
                                ? "un elemento che il package elimina è ancora usato da altri dati nel database dell'hub"
                                : "un elemento indicato dal package non esiste nel database dell'hub");
    }
}

// What every package passes before the hub database takes it.
void verifica_per_hub(Connessione& hub, const PackageFirmato& firmato, const std::string& fingerprint,
                      const std::string& secret) {
    if (firmato.package.meta.project_fingerprint != fingerprint)
        throw ErroreComando("il package non appartiene a questo hub (fingerprint di progetto diverso)");
    // The hub's own secret: what it accepts, every pulling copy accepts too.
    verifica_package(firmato, secret);
    verifica_versione_formato(firmato.package);
    for (const RigaPackage& r : firmato.package.righe) verifica_entita_syncabile(r.entity);
    const std::string& uid = firmato.package.meta.package_uid;
    if (const auto gia = hub.intero_opz("SELECT hub_revision FROM progress_package WHERE package_uid = ?1", uid))
        throw ErroreComando("package " + uid + " già applicato all'hub alla revisione " + std::to_string(*gia));
}

std::string messaggio_push_fermo(const std::string& cartella, int64_t mancante) {
    return "push rifiutato: " + messaggio_revisione_mancante(cartella, mancante);
}

std::string messaggio_superato(int64_t base, int64_t hub) {
    return "push rifiutato: costruito sulla revisione " + std::to_string(base) + ", l'hub è già alla " +
           std::to_string(hub) + " — fai un pull e riprova";
}

// applied/ ahead of the hub database: a hub.orvanta put back from an older
// copy. The database first takes the packages it lacks, in revision order,
// each checked as a push is, so that the revision line goes on from the
// last file and every copy made of the hub afterwards holds every row. A
// file it cannot take stops every push, named, until it leaves applied/.
int64_t recupera_da_applied(Connessione& hub, const std::string& cartella, const std::vector<PackageApplicato>& applicati,
                            const std::string& fingerprint, const std::string& secret, int64_t revisione,
                            const LockHub& lock) {
    for (const PackageApplicato& a : applicati) {
        if (a.revisione <= revisione) continue;
        const auto rifiuto = [&](const std::string& motivo) {
            return ErroreComando("hub.orvanta è alla revisione " + std::to_string(revisione) + " ma applied/ contiene " +
                                 a.nome + ", che l'hub non può recuperare: " + motivo +
                                 ". Se quel file non è un package accettato da questo hub, toglilo da applied/ e "
                                 "riprova");
        };
        // What comes after a missing revision waits for it: the packages
        // taken so far stay taken.
        if (a.revisione != revisione + 1) throw ErroreComando(messaggio_push_fermo(cartella, revisione + 1));
        PackageFirmato firmato;
        try {
            firmato = leggi_file_package(nel_hub(cartella, "applied/" + a.nome));
            if (firmato.package.meta.package_uid != a.uid) throw ErroreComando("packageUid diverso dal nome del file");
            verifica_per_hub(hub, firmato, fingerprint, secret);
            const int64_t base = firmato.package.meta.base_revision.value_or(0);
            if (base != revisione)
                throw ErroreComando("costruito sulla revisione " + std::to_string(base) + ", non sulla " +
                                    std::to_string(revisione));
            applica_all_hub(hub, firmato.package.righe, [&] { scrivi_record(hub, firmato, a.revisione); });
        } catch (const ErroreComando& e) {
            throw rifiuto(e.what());
        }
        revisione = a.revisione;
        lock.rinnova();
    }
    return revisione;
}


}  // namespace

void scrivi_file_atomico(const std::string& destinazione, std::string_view byte) {
    scrivi_file_atomico(destinazione, [&](const ScaricoTesto& scarico) { scarico(byte); });
}

void scrivi_file_atomico(const std::string& destinazione, const std::function<void(const ScaricoTesto&)>& produttore) {
    const std::string temporaneo = fs::path(destinazione).replace_extension("tmp").string();
    // A write that fails leaves no part of itself in the folder.
    try {
        scrivi_file_sincronizzato(temporaneo, produttore);
    } catch (const ErroreComando& e) {
        ::unlink(temporaneo.c_str());
        throw ErroreComando("scrittura di " + temporaneo + ": " + e.what());
    }
    if (::rename(temporaneo.c_str(), destinazione.c_str()) != 0) {
        const int codice = errno;
        ::unlink(temporaneo.c_str());
        throw ErroreComando("spostamento di " + temporaneo + " in " + destinazione + ": " + testo_errore_os(codice));
    }
}

void scrivi_stato_hub(const std::string& cartella, const StatoHub& stato) {
    const std::string testo = "{\n  \"revision\": " + std::to_string(stato.revision) + ",\n  \"updated_at\": " +
                              testo_json(stato.updated_at) + "\n}";
    scrivi_file_atomico(cartella + "/hub_state.json", testo);
}

void imposta_osservatore_push(OsservatorePush nuovo) { osservatore = nuovo; }

int64_t applica_push(const std::string& cartella, const std::string& uid) {
    const std::string hub_db = percorso_hub(cartella);
    // The hub side never makes a hub: without its database the folder is
    // not one, and nothing is written into it.
    if (!esiste_percorso(hub_db)) throw ErroreComando("l'hub " + cita(cartella) + " non esiste");
    if (!identita_package_valida(uid))
        throw ErroreComando("package " + cita(uid) + " non trovato in incoming/: nome non valido");
    const std::string incoming = percorso_incoming(cartella, uid);

    LockHub lock(cartella, incoming);
    passo("lock");

    PackageFirmato firmato;
    try {
        firmato = leggi_file_package(incoming);
    } catch (const ErroreFilePackage& e) {
        throw ErroreComando("package " + uid + " non trovato in incoming/: " + e.what());
    } catch (const ErroreComando& e) {
        throw ErroreComando("package " + uid + " malformato: " + e.what());
    }
    if (firmato.package.meta.package_uid != uid)
        throw ErroreComando("package " + uid + " malformato: packageUid «" +
                            cita(firmato.package.meta.package_uid) + "» diverso dal nome del file");

    auto hub = apri_database(hub_db, Creazione::Vietata);
    const std::string fingerprint = leggi_sync_fingerprint(*hub);
    const std::string secret = leggi_sync_secret(*hub);
    const RecordHub record = leggi_record_hub(*hub, fingerprint);
    completa_spostamento(cartella, record);
    // Under the lock, once a dead push's package the hub had taken is in
    // applied/: what that push left goes with the rest a killed push left.
    pulisci_incoming(cartella);
    const int64_t da_file = leggi_stato_hub(cartella).revision;
    const std::vector<PackageApplicato> applicati = elenca_applicati(cartella);
    const int64_t base = firmato.package.meta.base_revision.value_or(0);
    // A package the folder lacks above the base, before a later one or the
    // revision the hub has given: a pull from there stops at it, and the
    // push says the same.
    if (const auto mancante = prima_revisione_mancante(applicati, base, std::max(da_file, record.revisione)))
        throw ErroreComando(messaggio_push_fermo(cartella, *mancante));
    const int64_t recuperata =
        recupera_da_applied(*hub, cartella, applicati, fingerprint, secret, record.revisione, lock);
    // A revision the state file has already given is never given again.
    const int64_t revisione = std::max(da_file, recuperata);
    if (revisione != da_file) scrivi_stato_hub(cartella, {revisione, leggi_ora_utc()});

    verifica_per_hub(*hub, firmato, fingerprint, secret);
    if (base != revisione) throw ErroreComando(messaggio_superato(base, revisione));
    if (revisione == std::numeric_limits<int64_t>::max())
        throw ErroreComando("l'hub è alla revisione più alta possibile e non accetta altri package");
    // Nor passed over: the database waits for its package to be back in applied/.
    if (recuperata < revisione) throw ErroreComando(messaggio_push_fermo(cartella, recuperata + 1));
    lock.rinnova();
    passo("verificato");

    const int64_t nuova = revisione + 1;
    applica_all_hub(*hub, firmato.package.righe, [&] {
        // The lock is the usual guard; this catches a push that ran while
        // another had taken the lock for stale.
        const int64_t ora = leggi_record_hub(*hub, fingerprint).revisione;
        if (ora != recuperata) throw ErroreComando(messaggio_superato(base, std::max(ora, revisione)));
        scrivi_record(*hub, firmato, nuova);
    });
    hub.reset();
    lock.rinnova();
    passo("applicato");

    try {
        sposta_in_applied(cartella, uid, nuova);
        passo("spostato");
        scrivi_stato_hub(cartella, {nuova, leggi_ora_utc()});
    } catch (const ErroreComando& e) {
        throw ErroreDopoApplicazione(e.what());
    }
    passo("stato");
    return nuova;
}

void riallinea_stato_hub(const std::string& cartella, const std::string& fingerprint) {
    // What is reached through a link out of the folder is refused, named,
    // before anything is looked at.
    const std::string stato = nel_hub(cartella, "hub_state.json");
    nel_hub(cartella, "incoming");
    const std::string hub_db = percorso_hub(cartella);
    if (!esiste_percorso(hub_db) || hub_di_altro_progetto(cartella, fingerprint)) return;
    const std::string lock = cartella + "/hub.lock";
    const std::string temporaneo = cartella + "/hub_state.tmp";
    // A hub that has taken no package needs no record: its absence says 0.
    const auto da_scrivere = [&](int64_t del_database) -> std::optional<int64_t> {
        if (!esiste_percorso(stato)) return del_database > 0 ? std::optional(del_database) : std::nullopt;
        return leggi_stato_hub(cartella).revision < del_database ? std::optional(del_database) : std::nullopt;
    };
    try {
        if (!esiste_percorso(lock) && !esiste_percorso(temporaneo) &&
            !da_scrivere(revisione_del_database_hub(cartella)))
            return;
        // The reference is the hub database: its last change is no later
        // than now, so a lock is never judged older than it is.
        const LockHub preso(cartella, hub_db, false);
        // Under the lock, a temporary state file is what a dead push left.
        ::unlink(temporaneo.c_str());
        // Read once under the lock: moving the package leaves the database as it is.
        const RecordHub record = leggi_record_hub(cartella).value_or(RecordHub{});
        completa_spostamento(cartella, record);
        if (const auto revisione = da_scrivere(record.revisione)) scrivi_stato_hub(cartella, {*revisione, leggi_ora_utc()});
    } catch (const ErroreComando&) {
        // A live push holds the lock and writes the record itself; a folder
        // this workstation cannot write is told by the push that needs it.
    }
}

}  // namespace orvanta
