#include "db/core/utente_default.hpp"

#include <string>

#include "db/core/identita.hpp"
#include "db/core/password.hpp"

namespace orvanta {

void assicura_utente_default(Connessione& conn) {
    if (conn.intero("SELECT COUNT(*) FROM user_profile") > 0) return;
    // Hashing is slow: done before the write lock is taken.
    const std::string hash = calcola_hash_password(ORVANTA_ADMIN_PASSWORD);
    const std::string uid = nuovo_global_uid();
    // The write lock first, then the count again: of two processes seeding
    // at once only one writes, and the user never exists without its role.
    Transazione tx(conn, Transazione::Modo::Immediata);
    if (conn.intero("SELECT COUNT(*) FROM user_profile") > 0) return;
    conn.modifica(
        "INSERT INTO user_profile (user_uid, display_name, password_hash, active, global_uid) "
        "VALUES (?1, 'Administrator', ?2, 1, ?3)",
        ORVANTA_ADMIN_UID, hash, uid);
    conn.modifica("INSERT INTO user_role (user_profile_id, role) VALUES (?1, 'amministratore')", conn.ultimo_id());
    tx.conferma();
}

}  // namespace orvanta
