/*
 * Counts the snapshot's open critical issues, demands a reason and the plan coordinator when there
 * are some, then marks the snapshot final in a single update.
 */
#include "db/analisi/snapshot_finale.hpp"

#include "db/core/ruoli.hpp"
#include "db/core/testo.hpp"

namespace orvanta {

void marca_snapshot_finale(Connessione& conn, int64_t progetto_id, std::optional<int64_t> attore_id,
                           int64_t snapshot_id, const std::optional<std::string>& motivo) {
    // Accepted issues do not block, and neither do those stored without a snapshot, since = never
    // matches NULL.
    const int64_t critiche = conn.intero(
        "SELECT COUNT(*) FROM data_quality_issue WHERE project_id = ?1 AND snapshot_id = ?2 "
        "AND severity = 'critico' AND state = 'aperta'",
        progetto_id, snapshot_id);
    // Both stay empty when nothing blocks, so the update writes NULL over the name and reason of
    // an earlier forcing.
    std::optional<std::string> forzato_da;
    std::optional<std::string> ragione;
    if (critiche > 0) {
        ragione = rifila(motivo.value_or(""));
        if (ragione->empty())
            throw ErroreComando(std::to_string(critiche) +
                                " anomalie critiche aperte: indica un motivo per forzare lo stato finale");
        forzato_da = richiedi_coordinatore_piano(conn, attore_id);
    }
    const int64_t cambiate = conn.modifica(
        "UPDATE status_snapshot SET state = 'finale', final_override_by = ?1, final_override_reason = ?2 "
        "WHERE id = ?3 AND project_id = ?4",
        forzato_da, ragione, snapshot_id, progetto_id);
    if (cambiate == 0) throw ErroreComando("snapshot non trovato nel progetto");
}

}  // namespace orvanta
