/*
 * Inserts plan rows with plain SQL over one connection held for the object's life. Tasks,
 * baselines and snapshots go under a single project and give back their new ids; the caller hands
 * those ids to the methods that write baseline values, progress and dependencies, so the parent
 * rows come first.
 */
#include "tests/supporto/righe_piano.hpp"

#include "db/apertura.hpp"
#include "db/identita.hpp"

namespace orvanta::test {

RighePiano::RighePiano(const std::string& percorso) : conn_(apri_database(percorso)) {
    // Read once: with several projects in the file, the one with the lowest id receives the rows.
    progetto_ = conn_->intero("SELECT id FROM project ORDER BY id LIMIT 1");
}

int64_t RighePiano::task(const NuovaRigaTask& riga) {
    conn_->modifica(
        "INSERT INTO task (project_id, uid_source, name, wbs_id, is_summary, global_uid) "
        "VALUES (?1, ?2, ?3, ?4, ?5, ?6)",
        progetto_, riga.uid, riga.nome, riga.wbs_id, riga.riepilogo, nuovo_global_uid());
    // Read straight after the insert, before another one on this connection can change it.
    return conn_->ultimo_id();
}

int64_t RighePiano::baseline(const std::string& tipo, bool bloccata) {
    conn_->modifica(
        "INSERT INTO baseline (project_id, name, kind, created_at, locked, global_uid) "
        "VALUES (?1, 'Baseline', ?2, '2024-01-01T00:00:00Z', ?3, ?4)",
        progetto_, tipo, bloccata, nuovo_global_uid());
    return conn_->ultimo_id();
}

void RighePiano::valore_baseline(int64_t baseline_id, int64_t task_id, std::optional<std::string> inizio,
                                 std::optional<std::string> fine) {
    conn_->modifica("INSERT INTO baseline_task (baseline_id, task_id, start, finish, global_uid) VALUES (?1, ?2, ?3, ?4, ?5)",
                    baseline_id, task_id, inizio, fine, nuovo_global_uid());
}

int64_t RighePiano::snapshot(const std::string& data_di_stato) {
    conn_->modifica("INSERT INTO status_snapshot (project_id, status_date, label, source) VALUES (?1, ?2, 'Prova', 'manuale')",
                    progetto_, data_di_stato);
    return conn_->ultimo_id();
}

// `riga.pct` is stored unscaled, so the caller gives it in the column's own unit.
void RighePiano::avanzamento(int64_t snapshot_id, int64_t task_id, const RigaAvanzamento& riga) {
    conn_->modifica(
        "INSERT INTO snapshot_task (snapshot_id, task_id, pct_complete, actual_start, actual_finish, ac_cost) "
        "VALUES (?1, ?2, ?3, ?4, ?5, ?6)",
        snapshot_id, task_id, riga.pct, riga.inizio, riga.fine, riga.ac);
}

// Direction matters: `succ_id` depends on `pred_id`, and the lag is in minutes.
void RighePiano::legame(int64_t pred_id, int64_t succ_id, const std::string& tipo, int64_t ritardo_minuti) {
    conn_->modifica("INSERT INTO dependency (pred_id, succ_id, type, lag_minutes) VALUES (?1, ?2, ?3, ?4)", pred_id,
                    succ_id, tipo, ritardo_minuti);
}

}  // namespace orvanta::test
