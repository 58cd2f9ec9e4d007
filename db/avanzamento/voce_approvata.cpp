#include "db/avanzamento/voce_approvata.hpp"

#include "db/core/avanzamento_da_file.hpp"

namespace orvanta {

void scrivi_voce_approvata(Connessione& conn, int64_t voce_id) {
    // Snapshots are ordered as "latest" orders them: status date, then id.
    // The first later snapshot holding an approval of its own for the task
    // and every one after it show that later approval and are left alone;
    // the file's values in between give way to it.
    conn.modifica(std::string(
        "WITH voce AS ("
        "  SELECT pe.task_id, pe.pct_complete, pe.actual_start, pe.actual_finish, pe.actual_cost, "
        "    s.project_id, s.status_date, s.id AS snapshot_id "
        "  FROM progress_entry pe JOIN status_snapshot s ON s.id = pe.snapshot_id WHERE pe.id = ?1), "
        "limite AS ("
        "  SELECT s.status_date, s.id FROM voce v "
        "  JOIN status_snapshot s ON s.project_id = v.project_id "
        "    AND (s.status_date, s.id) > (v.status_date, v.snapshot_id) "
        "  JOIN progress_entry pe ON pe.snapshot_id = s.id AND pe.task_id = v.task_id "
        "    AND pe.state = 'applicato' AND pe.id <> ?1 AND ") + kVoceDiPersona + " "
        "  ORDER BY s.status_date, s.id LIMIT 1) "
        "INSERT INTO snapshot_task (snapshot_id, task_id, pct_complete, actual_start, actual_finish, ac_cost) "
        "SELECT s.id, v.task_id, v.pct_complete, v.actual_start, v.actual_finish, v.actual_cost "
        "FROM voce v JOIN status_snapshot s ON s.project_id = v.project_id "
        "  AND (s.status_date, s.id) >= (v.status_date, v.snapshot_id) "
        "WHERE NOT EXISTS (SELECT 1 FROM limite l WHERE (s.status_date, s.id) >= (l.status_date, l.id)) "
        "ON CONFLICT (snapshot_id, task_id) DO UPDATE SET "
        "  pct_complete = excluded.pct_complete, "
        "  actual_start = COALESCE(excluded.actual_start, actual_start), "
        "  actual_finish = COALESCE(excluded.actual_finish, actual_finish), "
        "  ac_cost = COALESCE(excluded.ac_cost, ac_cost)",
        voce_id);
}

}  // namespace orvanta
