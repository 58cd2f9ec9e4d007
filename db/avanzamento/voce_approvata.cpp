#include "db/avanzamento/voce_approvata.hpp"

#include <utility>
#include <vector>

#include "db/avanzamento/voce_da_file.hpp"
#include "db/core/avanzamento_da_file.hpp"
#include "db/piano/snapshot.hpp"

namespace orvanta {
namespace {

// An applied entry is written as its kind is: a proposal as approved, an
// entry a re-sync made by the file's rule.
void scrivi_voce_applicata(Connessione& conn, int64_t voce_id, bool di_persona) {
    if (di_persona) scrivi_voce_approvata(conn, voce_id);
    else scrivi_voce_da_file(conn, voce_id);
}

}  // namespace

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

void ritira_voce_approvata(Connessione& conn, int64_t voce_id) {
    auto st = conn.prepara(
        "SELECT pe.task_id, s.project_id, s.status_date FROM progress_entry pe "
        "JOIN status_snapshot s ON s.id = pe.snapshot_id WHERE pe.id = ?1");
    st.lega(1, voce_id);
    if (!st.passo()) return;
    const int64_t task = st.intero(0), progetto = st.intero(1);
    const std::string data = st.testo(2);
    // By status date, as approvals land: what the task showed on the last
    // date before the proposal's is what the later snapshots carried on
    // before the approval.
    const auto precedente = trova_snapshot_prima_del(conn, progetto, data);
    conn.modifica(
        "DELETE FROM snapshot_task WHERE task_id = ?1 AND snapshot_id IN "
        "(SELECT id FROM status_snapshot WHERE project_id = ?2 AND status_date >= ?3)",
        task, progetto, data);
    if (precedente)
        conn.modifica(
            "INSERT INTO snapshot_task (snapshot_id, task_id, actual_start, actual_finish, pct_complete, "
            "  physical_pct, remaining_work, ac_cost, ev_override) "
            "SELECT s.id, b.task_id, b.actual_start, b.actual_finish, b.pct_complete, b.physical_pct, "
            "  b.remaining_work, b.ac_cost, b.ev_override "
            "FROM snapshot_task b JOIN status_snapshot s ON s.project_id = ?2 AND s.status_date >= ?3 "
            "WHERE b.snapshot_id = ?4 AND b.task_id = ?1",
            task, progetto, data, *precedente);
    // Each entry writes the snapshots of its date and the later ones up to
    // where a later entry of its kind takes over, and an approval stands
    // over the file: written again, the file's first and then the approvals
    // by date, they leave what they left, less the approval withdrawn.
    std::vector<std::pair<int64_t, bool>> rimaste;
    auto voci = conn.prepara(std::string(
        "SELECT pe.id, ") + kVoceDiPersona + " FROM progress_entry pe JOIN status_snapshot s ON s.id = pe.snapshot_id "
        "WHERE pe.task_id = ?1 AND pe.state = 'applicato' AND pe.id <> ?2 "
        "ORDER BY " + kVoceDiPersona + ", s.status_date, pe.id");
    voci.lega(1, task);
    voci.lega(2, voce_id);
    while (voci.passo()) rimaste.emplace_back(voci.intero(0), voci.intero(1) != 0);
    for (const auto& [id, di_persona] : rimaste) scrivi_voce_applicata(conn, id, di_persona);
}

void segui_decisione(Connessione& conn, int64_t voce_id, const std::optional<std::string>& stato_prima) {
    auto st = conn.prepara(std::string("SELECT pe.state, ") + kVoceDiPersona + " FROM progress_entry pe WHERE pe.id = ?1");
    st.lega(1, voce_id);
    if (!st.passo()) return;
    const bool applicata = st.testo(0) == "applicato", di_persona = st.intero(1) != 0;
    const bool lo_era = stato_prima == "applicato";
    // An entry a re-sync made arrives applied.
    if (applicata && !lo_era) scrivi_voce_applicata(conn, voce_id, di_persona);
    else if (lo_era && !applicata && di_persona) ritira_voce_approvata(conn, voce_id);
}

}  // namespace orvanta
