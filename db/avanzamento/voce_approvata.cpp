#include "db/avanzamento/voce_approvata.hpp"

#include "db/core/avanzamento_da_file.hpp"

namespace orvanta {

void scrivi_voce_approvata(Connessione& conn, int64_t voce_id) {
    // By status date only: the snapshots of one date hold the same rows,
    // however this copy came to make them. Value by value, each up to the
    // first later day whose approval gives it again, so that a date given
    // by an earlier approval and left out by a later one stands after both
    // in whatever order they and the file's values arrived. Approvals of the
    // same day land in the same snapshot: the last approval decides there.
    struct Campo {
        const char* colonna;
        const char* data;  // the proposal gives it: the percent, always
    };
    for (const Campo& c : {Campo{"pct_complete", ""}, Campo{"actual_start", " AND pe.actual_start IS NOT NULL"},
                           Campo{"actual_finish", " AND pe.actual_finish IS NOT NULL"},
                           Campo{"ac_cost", " AND pe.actual_cost IS NOT NULL"}}) {
        const std::string colonna = c.colonna;
        const std::string voce = colonna == "ac_cost" ? "actual_cost" : colonna;
        conn.modifica(
            "WITH voce AS ("
            "  SELECT pe.task_id, pe." + voce + " AS valore, s.project_id, s.status_date "
            "  FROM progress_entry pe JOIN status_snapshot s ON s.id = pe.snapshot_id WHERE pe.id = ?1" + c.data +
            ") "
            "INSERT INTO snapshot_task (snapshot_id, task_id, " + colonna + ") "
            "SELECT s.id, v.task_id, v.valore FROM voce v JOIN status_snapshot s ON s.project_id = v.project_id "
            "  AND s.status_date >= v.status_date "
            "WHERE NOT EXISTS (SELECT 1 FROM progress_entry pe JOIN status_snapshot sp ON sp.id = pe.snapshot_id "
            "  WHERE pe.task_id = v.task_id AND pe.id <> ?1 AND pe.state = 'applicato' AND " +
            std::string(kVoceDiPersona) + c.data + " AND sp.status_date > v.status_date "
            "    AND sp.status_date <= s.status_date) "
            "ON CONFLICT (snapshot_id, task_id) DO UPDATE SET " + colonna + " = excluded." + colonna,
            voce_id);
    }
}

}  // namespace orvanta
