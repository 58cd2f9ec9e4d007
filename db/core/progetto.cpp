/*
 * Fills in the synchronisation secret and fingerprint of the first project row, reading both
 * columns and writing only when one is missing.
 */
#include "db/core/progetto.hpp"

#include <optional>
#include <string>

#include "db/core/identita.hpp"

namespace orvanta {

void assicura_sync_secret(Connessione& conn) {
    int64_t id = 0;
    std::optional<std::string> segreto, impronta;
    {
        auto st = conn.prepara("SELECT id, sync_secret, sync_fingerprint FROM project ORDER BY id LIMIT 1");
        if (!st.passo()) return;
        id = st.intero(0);
        segreto = st.testo_opz(1);
        impronta = st.testo_opz(2);
    }
    if (segreto && impronta) return;
    if (!segreto) segreto = nuovo_global_uid();
    if (!impronta) impronta = nuovo_global_uid();
    // Writes both columns even when one was present: that one gets back the value just read.
    conn.modifica("UPDATE project SET sync_secret = ?2, sync_fingerprint = ?3 WHERE id = ?1", id, *segreto, *impronta);
}

}  // namespace orvanta
