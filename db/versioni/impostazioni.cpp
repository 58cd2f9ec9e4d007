/*
 * Reads and writes the sync data held in the project database. The settings come from the project
 * row with the lowest id; a missing hub folder is a normal answer, while a missing secret or
 * fingerprint throws. The hub state sits in a separate table keyed by fingerprint, where
 * aggiorna_stato_sync inserts or updates a row and leggi_stato_sync reads one back.
 */
#include "db/versioni/impostazioni.hpp"

#include "db/core/date.hpp"
#include "db/core/errore.hpp"

namespace orvanta {

std::optional<std::string> leggi_hub_folder(Connessione& conn) {
    return conn.testo_opz("SELECT hub_folder FROM project ORDER BY id LIMIT 1");
}

std::string leggi_sync_secret(Connessione& conn) {
    auto secret = conn.testo_opz("SELECT sync_secret FROM project ORDER BY id LIMIT 1");
    if (!secret) throw ErroreComando("il progetto non ha ancora un secret di sync");
    return *secret;
}

std::string leggi_sync_fingerprint(Connessione& conn) {
    auto fingerprint = conn.testo_opz("SELECT sync_fingerprint FROM project ORDER BY id LIMIT 1");
    if (!fingerprint) throw ErroreComando("il progetto non ha ancora un fingerprint di sync");
    return *fingerprint;
}

std::optional<StatoSyncLocale> leggi_stato_sync(Connessione& conn) {
    auto st = conn.prepara(
        "SELECT project_fingerprint, last_known_hub_revision, last_push_at, last_pull_at FROM hub_sync_state LIMIT 1");
    // An empty table is a normal state, not an error: nothing has been recorded about a hub yet.
    if (!st.passo()) return std::nullopt;
    return StatoSyncLocale{st.testo(0), st.intero(1), st.testo_opz(2), st.testo_opz(3)};
}

void aggiorna_stato_sync(Connessione& conn, const std::string& fingerprint, int64_t revisione, bool push, bool pull) {
    const std::string ora = leggi_ora_utc();
    // A time not asked for is passed as nullopt, so COALESCE falls back to the stored one: push
    // true and pull false renew last_push_at and leave last_pull_at alone.
    const auto se = [&](bool si) { return si ? std::optional<std::string>(ora) : std::nullopt; };
    conn.modifica(
        "INSERT INTO hub_sync_state (project_fingerprint, last_known_hub_revision, last_push_at, last_pull_at)\n"
        "     VALUES (?1, ?2, ?3, ?4)\n"
        "ON CONFLICT (project_fingerprint) DO UPDATE SET\n"
        "    last_known_hub_revision = excluded.last_known_hub_revision,\n"
        "    last_push_at = COALESCE(excluded.last_push_at, hub_sync_state.last_push_at),\n"
        "    last_pull_at = COALESCE(excluded.last_pull_at, hub_sync_state.last_pull_at)",
        fingerprint, revisione, se(push), se(pull));
}

}  // namespace orvanta
