#include "sync/hub.hpp"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <memory>

#include "db/core/apertura.hpp"
#include "db/core/date.hpp"
#include "db/core/errore.hpp"
#include "db/core/file_sistema.hpp"
#include "db/versioni/impostazioni.hpp"
#include "sync/cartella_hub.hpp"
#include "sync/json_rigoroso.hpp"

namespace orvanta {
namespace {

// The side files SQLite may leave beside a database it had open.
struct FileAccessori {
    std::string percorso;
    ~FileAccessori() {
        for (const char* s : {"-journal", "-wal", "-shm"}) ::unlink((percorso + s).c_str());
    }
};

// The whole database as one read of the source: the backup step takes a
// read lock for its whole run, so the copy is one consistent state.
void copia_database(Connessione& sorgente, const std::string& destinazione) {
    Connessione dest(destinazione, Creazione::Vietata);
    sqlite3_backup* copia = sqlite3_backup_init(dest.grezza(), "main", sorgente.grezza(), "main");
    if (copia == nullptr) dest.solleva(sqlite3_errcode(dest.grezza()));
    const int passo = sqlite3_backup_step(copia, -1);
    const int fine = sqlite3_backup_finish(copia);
    if (passo != SQLITE_DONE) throw ErroreComando("copia del file: " + std::string(sqlite3_errstr(passo)));
    if (fine != SQLITE_OK) dest.solleva(fine);
}

// A copy that opens as a project of the same lineage, emptied of what only
// the workstation that made it may send: another copy of the hub must never
// push this project's pending work a second time.
void prepara_copia(const std::string& copia, const std::string& fingerprint) {
    auto conn = apri_database(copia, Creazione::Vietata);
    if (conn->intero("SELECT COUNT(*) FROM project") == 0) throw ErroreComando("il file non contiene un progetto");
    if (leggi_sync_fingerprint(*conn) != fingerprint)
        throw ErroreComando("la copia dell'hub non ha il fingerprint del progetto");
    Transazione tx(*conn, Transazione::Modo::Immediata);
    conn->esegui(
        "DELETE FROM dirty_entity;\n"
        "DELETE FROM audit_log WHERE pushed_in_package IS NULL\n"
        "    OR pushed_in_package IN (SELECT package_uid FROM progress_package WHERE hub_revision IS NULL);\n"
        "DELETE FROM progress_package WHERE hub_revision IS NULL;\n"
        "DELETE FROM hub_sync_state;");
    tx.conferma();
}

void crea_hub(Connessione& conn, const std::string& percorso, const std::string& cartella, const std::string& hub) {
    std::error_code ec;
    std::filesystem::create_directories(cartella, ec);
    if (ec) throw ErroreComando(testo_errore_os(ec.value()));
    if (!esiste_percorso(percorso)) throw ErroreComando(file_non_esiste(percorso));
    if (esiste_percorso(hub)) throw ErroreComando(file_esiste_gia(hub));

    struct stat info {};
    if (::stat(percorso.c_str(), &info) != 0) throw ErroreComando("copia del file: " + testo_errore_os(errno));
    if (!S_ISREG(info.st_mode)) throw ErroreComando("copia del file: " + testo_errore_os(EINVAL));

    FileTemporaneo temporaneo(hub);
    FileAccessori accessori{temporaneo.percorso()};
    copia_database(conn, temporaneo.percorso());
    prepara_copia(temporaneo.percorso(), leggi_sync_fingerprint(conn));
    temporaneo.consolida(static_cast<int>(info.st_mode & 07777));
    // Of two workstations creating the hub at once, the second finds the
    // name taken: nothing already there is ever replaced.
    temporaneo.pubblica_senza_sostituire(hub, hub);
}

}  // namespace

std::string percorso_hub(const std::string& cartella) { return nel_hub(cartella, "hub.orvanta"); }

void configura_hub(const std::string& percorso, const std::string& scelta) {
    // Every later push and pull runs from whatever working directory the
    // application has then: a relative folder would name another place.
    if (scelta.empty()) throw ErroreComando("la cartella di sync non è indicata");
    std::error_code ec;
    const std::string cartella = std::filesystem::absolute(scelta, ec).string();
    if (ec) throw ErroreComando(testo_errore_os(ec.value()));
    auto conn = apri_database(percorso, Creazione::Vietata);
    const std::string hub = percorso_hub(cartella);
    const bool nuovo = !esiste_percorso(hub);
    if (nuovo) crea_hub(*conn, percorso, cartella, hub);

    Transazione tx(*conn, Transazione::Modo::Immediata);
    conn->modifica("UPDATE project SET hub_folder = ?1 WHERE id = (SELECT id FROM project ORDER BY id LIMIT 1)",
                   cartella);
    // A new hub starts at revision 0: a revision known from another hub
    // would make every push to this one stale.
    if (nuovo) conn->modifica("UPDATE hub_sync_state SET last_known_hub_revision = 0");
    tx.conferma();
}

namespace {

// A read of the folder's hub database that writes nothing, not even a
// migration; none when the folder holds no hub or it cannot be read.
template <typename Lettura>
auto leggi_dal_hub(const std::string& cartella, Lettura lettura) -> std::optional<decltype(lettura(
                                                                      std::declval<Connessione&>()))> {
    const std::string hub = percorso_hub(cartella);
    if (!esiste_percorso(hub)) return std::nullopt;
    try {
        Connessione conn(hub, Creazione::Vietata);
        return lettura(conn);
    } catch (const ErroreComando&) {
        return std::nullopt;
    }
}

std::optional<std::string> fingerprint_del_hub(Connessione& hub) {
    return hub.testo_opz("SELECT sync_fingerprint FROM project ORDER BY id LIMIT 1");
}

// The identity of the package the hub gave `revisione`; none when it gave
// none or the identity is not one a package can have. Rows the hub wrote
// come after every row its first file brought along.
std::optional<std::string> uid_della_revisione(Connessione& hub, int64_t revisione) {
    auto uid = hub.testo_opz("SELECT package_uid FROM progress_package WHERE hub_revision = ?1 ORDER BY id DESC LIMIT 1",
                             revisione);
    if (uid && !identita_package_valida(*uid)) uid.reset();
    return uid;
}

}  // namespace

std::optional<std::string> leggi_fingerprint_hub(const std::string& cartella) {
    return leggi_dal_hub(cartella, fingerprint_del_hub).value_or(std::nullopt);
}

RecordHub leggi_record_hub(Connessione& hub, const std::string& fingerprint) {
    RecordHub record;
    record.revisione =
        hub.intero_opz("SELECT last_known_hub_revision FROM hub_sync_state WHERE project_fingerprint = ?1", fingerprint)
            .value_or(0);
    if (record.revisione > 0) record.uid = uid_della_revisione(hub, record.revisione);
    return record;
}

std::optional<RecordHub> leggi_record_hub(const std::string& cartella) {
    return leggi_dal_hub(cartella,
                         [](Connessione& conn) { return leggi_record_hub(conn, fingerprint_del_hub(conn).value_or("")); });
}

int64_t revisione_del_database_hub(const std::string& cartella) {
    return leggi_record_hub(cartella).value_or(RecordHub{}).revisione;
}

std::optional<PackageFuoriNome> package_fuori_nome(const std::string& cartella, int64_t revisione) {
    const auto uid =
        leggi_dal_hub(cartella, [&](Connessione& conn) { return uid_della_revisione(conn, revisione); })
            .value_or(std::nullopt);
    return uid ? cerca_fuori_nome(cartella, revisione, *uid) : std::nullopt;
}

std::string messaggio_revisione_mancante(const std::string& cartella, int64_t revisione) {
    const auto fuori_nome = package_fuori_nome(cartella, revisione);
    return fuori_nome ? messaggio_package_fuori_nome(revisione, *fuori_nome) : messaggio_revisione_mancante(revisione);
}

bool hub_di_altro_progetto(const std::string& cartella, const std::string& fingerprint) {
    const auto del_hub = leggi_fingerprint_hub(cartella);
    return del_hub && *del_hub != fingerprint;
}

void verifica_hub_del_progetto(const std::string& cartella, const std::string& fingerprint) {
    if (hub_di_altro_progetto(cartella, fingerprint))
        throw ErroreComando("l'hub della cartella " + cartella +
                            " appartiene a un altro progetto: scegli la cartella dell'hub di questo progetto");
}

StatoHub leggi_stato_hub(const std::string& cartella) {
    const std::string percorso = nel_hub(cartella, "hub_state.json");
    struct stat info {};
    if (::stat(percorso.c_str(), &info) != 0) {
        // Only a missing record means a hub that has taken no push yet; any
        // other failure must never let the hub reuse a revision.
        if (errno == ENOENT) return {0, leggi_ora_utc()};
        throw ErroreComando("lettura di " + percorso + ": " + testo_errore_os(errno));
    }
    std::string testo;
    try {
        testo = leggi_file(percorso);
    } catch (const ErroreComando& e) {
        throw ErroreComando("lettura di " + percorso + ": " + e.what());
    }
    try {
        const JsonLibero documento = leggi_json_rigoroso(testo);
        const JsonLibero& o = oggetto_di(documento, "StatoHub");
        StatoHub stato;
        stato.revision = intero_di(richiesto(o, "revision"));
        stato.updated_at = testo_di(richiesto(o, "updated_at"));
        return stato;
    } catch (const ErroreComando& e) {
        throw ErroreComando(percorso + " non valido: " + e.what());
    }
}

std::optional<int64_t> leggi_revisione_hub(const std::string& cartella) {
    try {
        return std::max(leggi_stato_hub(cartella).revision, revisione_del_database_hub(cartella));
    } catch (const ErroreComando&) {
        return std::nullopt;
    }
}

}  // namespace orvanta
