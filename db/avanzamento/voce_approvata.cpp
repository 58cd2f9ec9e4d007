#include "db/avanzamento/voce_approvata.hpp"

#include <utility>
#include <vector>

#include "db/avanzamento/voce_da_file.hpp"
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

void ritira_voce_approvata(Connessione& conn, int64_t voce_id) {
    auto st = conn.prepara(
        "SELECT pe.task_id, s.project_id, s.status_date, s.id FROM progress_entry pe "
        "JOIN status_snapshot s ON s.id = pe.snapshot_id WHERE pe.id = ?1");
    st.lega(1, voce_id);
    if (!st.passo()) return;
    const int64_t task = st.intero(0), progetto = st.intero(1), snapshot = st.intero(3);
    const std::string data = st.testo(2);
    // What the task showed before the proposal's snapshot is what its
    // snapshot and the later ones carried on before the approval.
    const auto precedente = conn.intero_opz(
        "SELECT id FROM status_snapshot WHERE project_id = ?1 AND (status_date, id) < (?2, ?3) "
        "ORDER BY status_date DESC, id DESC LIMIT 1",
        progetto, data, snapshot);
    conn.modifica(
        "DELETE FROM snapshot_task WHERE task_id = ?1 AND snapshot_id IN "
        "(SELECT id FROM status_snapshot WHERE project_id = ?2 AND (status_date, id) >= (?3, ?4))",
        task, progetto, data, snapshot);
    if (precedente)
        conn.modifica(
            "INSERT INTO snapshot_task (snapshot_id, task_id, actual_start, actual_finish, pct_complete, "
            "  physical_pct, remaining_work, ac_cost, ev_override) "
            "SELECT s.id, b.task_id, b.actual_start, b.actual_finish, b.pct_complete, b.physical_pct, "
            "  b.remaining_work, b.ac_cost, b.ev_override "
            "FROM snapshot_task b JOIN status_snapshot s ON s.project_id = ?2 AND (s.status_date, s.id) >= (?3, ?4) "
            "WHERE b.snapshot_id = ?5 AND b.task_id = ?1",
            task, progetto, data, snapshot, *precedente);
    // Each entry writes its own snapshot and the later ones up to where a
    // later entry of its kind takes over, and an approval stands over the
    // file: written again, the file's first and then the approvals in the
    // order of their snapshots, they leave what they left, less the
    // approval withdrawn.
    std::vector<std::pair<int64_t, bool>> rimaste;
    auto voci = conn.prepara(std::string(
        "SELECT pe.id, ") + kVoceDiPersona + " FROM progress_entry pe JOIN status_snapshot s ON s.id = pe.snapshot_id "
        "WHERE pe.task_id = ?1 AND pe.state = 'applicato' AND pe.id <> ?2 "
        "ORDER BY " + kVoceDiPersona + ", s.status_date, s.id, pe.id");
    voci.lega(1, task);
    voci.lega(2, voce_id);
    while (voci.passo()) rimaste.emplace_back(voci.intero(0), voci.intero(1) != 0);
    for (const auto& [id, di_persona] : rimaste) {
        if (di_persona) scrivi_voce_approvata(conn, id);
        else scrivi_voce_da_file(conn, id);
    }
}

void segui_decisione(Connessione& conn, int64_t voce_id, const std::optional<std::string>& stato_prima) {
    auto st = conn.prepara(std::string("SELECT pe.state, ") + kVoceDiPersona + " FROM progress_entry pe WHERE pe.id = ?1");
    st.lega(1, voce_id);
    if (!st.passo()) return;
    const bool applicata = st.testo(0) == "applicato", di_persona = st.intero(1) != 0;
    const bool lo_era = stato_prima == "applicato";
    if (applicata && !lo_era) {
        // An entry a re-sync made arrives applied, laid by the file's rule.
        if (di_persona) scrivi_voce_approvata(conn, voce_id);
        else scrivi_voce_da_file(conn, voce_id);
    } else if (lo_era && !applicata && di_persona) {
        ritira_voce_approvata(conn, voce_id);
    }
}

}  // namespace orvanta
