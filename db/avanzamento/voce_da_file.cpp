#include "db/avanzamento/voce_da_file.hpp"

#include "db/core/avanzamento_da_file.hpp"
#include "db/core/giornale.hpp"
#include "db/core/identita.hpp"

namespace orvanta {

int64_t registra_voce_da_file(Connessione& conn, int64_t snapshot_id, int64_t task_id,
                              const std::string& registrata_il, const ValoriDaFile& valori) {
    conn.modifica(
        "INSERT INTO progress_entry (snapshot_id, task_id, entered_at, measure_method, pct_complete, actual_start, "
        "  actual_finish, state, global_uid) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, 'applicato', ?8)",
        snapshot_id, task_id, registrata_il, kMisuraRisincronizzazione, valori.pct, valori.inizio, valori.fine,
        nuovo_global_uid());
    const int64_t id = conn.ultimo_id();
    segna_modifica(conn, "progress_entry", id);
    scrivi_voce_da_file(conn, id);
    return id;
}

void scrivi_voce_da_file(Connessione& conn, int64_t voce_id) {
    // Ordered as "latest" orders snapshots. Re-syncs made on different
    // copies land here in whatever order their packages come, and each copy
    // orders its snapshots its own way: of two, the one made later (its
    // recording time, then its identity) wins in every snapshot that holds
    // both, whichever was written first.
    conn.modifica(std::string(
        "WITH voce AS ("
        "  SELECT r.task_id, r.pct_complete, r.actual_start, r.actual_finish, r.entered_at, r.global_uid, "
        "    s.project_id, s.status_date, s.id AS snapshot_id "
        "  FROM progress_entry r JOIN status_snapshot s ON s.id = r.snapshot_id WHERE r.id = ?1 "
        "    AND NOT EXISTS (SELECT 1 FROM progress_entry pe WHERE pe.task_id = r.task_id "
        "                      AND pe.state = 'applicato' AND ") + kVoceDiPersona + ")), "
        "limite AS ("
        "  SELECT s.status_date, s.id FROM voce v "
        "  JOIN status_snapshot s ON s.project_id = v.project_id "
        "    AND (s.status_date, s.id) >= (v.status_date, v.snapshot_id) "
        "  WHERE EXISTS (SELECT 1 FROM progress_entry pe JOIN status_snapshot sp ON sp.id = pe.snapshot_id "
        "    WHERE pe.task_id = v.task_id AND pe.state = 'applicato' AND pe.id <> ?1 "
        "      AND (sp.status_date, sp.id) <= (s.status_date, s.id) "
        "      AND (pe.entered_at, pe.global_uid) > (v.entered_at, v.global_uid)) "
        "  ORDER BY s.status_date, s.id LIMIT 1) "
        "INSERT INTO snapshot_task (snapshot_id, task_id, pct_complete, actual_start, actual_finish) "
        "SELECT s.id, v.task_id, v.pct_complete, v.actual_start, v.actual_finish "
        "FROM voce v JOIN status_snapshot s ON s.project_id = v.project_id "
        "  AND (s.status_date, s.id) >= (v.status_date, v.snapshot_id) "
        "WHERE NOT EXISTS (SELECT 1 FROM limite l WHERE (s.status_date, s.id) >= (l.status_date, l.id)) "
        "  AND COALESCE(v.pct_complete, v.actual_start, v.actual_finish) IS NOT NULL "
        "ON CONFLICT (snapshot_id, task_id) DO UPDATE SET "
        "  pct_complete = COALESCE(excluded.pct_complete, pct_complete), "
        "  actual_start = COALESCE(excluded.actual_start, actual_start), "
        "  actual_finish = COALESCE(excluded.actual_finish, actual_finish)",
        voce_id);
}

}  // namespace orvanta
