/*
 * Writes plan, baseline, snapshot and checkpoint rows directly, bypassing the commands that
 * normally make them. The free functions work on a connection the caller owns; PianoSql holds its
 * own connection and the project id, and reuses those functions for WBS nodes and tasks. Methods
 * that create a parent row return its id, which the caller passes on to the ones that write its
 * details, so a baseline or snapshot comes before its task rows.
 */
#include "tests/supporto/piano_sql.hpp"

#include "db/core/apertura.hpp"

namespace orvanta::test {

int64_t id_progetto(Connessione& conn) { return conn.intero("SELECT id FROM project ORDER BY id LIMIT 1"); }

int64_t aggiungi_wbs(Connessione& conn, const std::string& codice, std::optional<double> budget) {
    conn.modifica("INSERT INTO wbs (project_id, code, name, bac) VALUES (?1, ?2, ?3, ?4)", id_progetto(conn), codice,
                  "Nodo " + codice, budget);
    // Read right after the insert on the same connection, since another insert would change it.
    return conn.ultimo_id();
}

// The project id is looked up at each call; wbs and filone, when given, are ids of rows that
// already exist.
int64_t aggiungi_task(Connessione& conn, const TaskSql& t) {
    conn.modifica(
        "INSERT INTO task (project_id, wbs_id, workstream_id, uid_source, name, is_summary, is_milestone, "
        "  is_critical, start_planned, finish_planned) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)",
        id_progetto(conn), t.wbs, t.filone, t.uid, "Task " + t.uid, t.riepilogo, t.milestone, t.critico, t.inizio,
        t.fine);
    return conn.ultimo_id();
}

int64_t aggiungi_task(Connessione& conn, const std::string& uid, std::optional<int64_t> wbs_id, bool riepilogo) {
    // The dates are emptied explicitly because TaskSql would otherwise fill in 2024-01-08 and
    // 2024-01-19.
    return aggiungi_task(conn, TaskSql{.uid = uid, .wbs = wbs_id, .inizio = std::nullopt, .fine = std::nullopt,
                                       .riepilogo = riepilogo});
}

bool annotata(Connessione& conn, const std::string& entita, int64_t id) {
    // True for exactly one matching note, not for one or more.
    return conn.intero("SELECT COUNT(*) FROM dirty_entity WHERE entity = ?1 AND entity_id = ?2", entita, id) == 1;
}

// conn_ is declared before progetto_, so the connection is open when the id is read from it.
// Swapping the two members would break this.
PianoSql::PianoSql(const std::string& percorso) : conn_(apri_database(percorso, Creazione::Vietata)), progetto_(id_progetto(*conn_)) {}

int64_t PianoSql::wbs(const std::string& codice, std::optional<double> budget) {
    return aggiungi_wbs(*conn_, codice, budget);
}

int64_t PianoSql::filone(const std::string& nome) {
    // Kind and measure method are fixed, so tests that need other values must change the row
    // afterwards.
    conn_->modifica(
        "INSERT INTO workstream (project_id, name, kind, measure_method) VALUES (?1, ?2, 'altro', 'unita_fisiche')",
        progetto_, nome);
    return conn_->ultimo_id();
}

int64_t PianoSql::task(const TaskSql& t) { return aggiungi_task(*conn_, t); }

int64_t PianoSql::baseline(const std::string& tipo, std::optional<double> bac_totale, bool archiviata,
                           bool bloccata) {
    // The creation time is constant, which keeps results repeatable. The locked flag is bound
    // before the archived one, the reverse of the parameter order.
    conn_->modifica(
        "INSERT INTO baseline (project_id, name, kind, created_at, locked, archiviata, bac_total) "
        "VALUES (?1, ?2, ?3, '2024-01-01T00:00:00Z', ?4, ?5, ?6)",
        progetto_, "Baseline " + tipo, tipo, bloccata, archiviata, bac_totale);
    return conn_->ultimo_id();
}

// Inserts a new baseline_task row holding a cost and no dates. It does not update a row that
// date_baseline wrote for the same task.
void PianoSql::costo_baseline(int64_t baseline, int64_t task, std::optional<double> costo) {
    conn_->modifica("INSERT INTO baseline_task (baseline_id, task_id, cost) VALUES (?1, ?2, ?3)", baseline, task,
                    costo);
}

// The counterpart of costo_baseline: a new row with dates and no cost.
void PianoSql::date_baseline(int64_t baseline, int64_t task, std::optional<std::string> inizio,
                             std::optional<std::string> fine) {
    conn_->modifica("INSERT INTO baseline_task (baseline_id, task_id, start, finish) VALUES (?1, ?2, ?3, ?4)",
                    baseline, task, inizio, fine);
}

int64_t PianoSql::snapshot(const std::string& data, std::optional<std::string> etichetta,
                           const std::string& sorgente) {
    conn_->modifica("INSERT INTO status_snapshot (project_id, status_date, label, source) VALUES (?1, ?2, ?3, ?4)",
                    progetto_, data, etichetta, sorgente);
    return conn_->ultimo_id();
}

// ac defaults to 0.0 in the declaration, so a test that wants no actual cost must pass nullopt.
void PianoSql::riga_snapshot(int64_t snapshot, int64_t task, std::optional<double> pct, std::optional<double> ac,
                             std::optional<std::string> inizio_effettivo, std::optional<std::string> fine_effettiva) {
    conn_->modifica(
        "INSERT INTO snapshot_task (snapshot_id, task_id, pct_complete, ac_cost, actual_start, actual_finish) "
        "VALUES (?1, ?2, ?3, ?4, ?5, ?6)",
        snapshot, task, pct, ac, inizio_effettivo, fine_effettiva);
}

// The lag is in minutes: one 24-hour day is 1440.
void PianoSql::legame(int64_t predecessore, int64_t successore, const std::string& tipo, int64_t ritardo_minuti) {
    conn_->modifica("INSERT INTO dependency (pred_id, succ_id, type, lag_minutes) VALUES (?1, ?2, ?3, ?4)",
                    predecessore, successore, tipo, ritardo_minuti);
}

// The caller chooses ordine; nothing here derives it from the date or from earlier checkpoints.
void PianoSql::checkpoint(int64_t ordine, const std::string& data, std::optional<std::string> nota,
                          std::optional<double> pct_pianificato, std::optional<double> pct_reale,
                          std::optional<double> ac) {
    conn_->modifica(
        "INSERT INTO project_checkpoint (project_id, ordine, date, note, pct_planned, pct_actual, ac) "
        "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)",
        progetto_, ordine, data, nota, pct_pianificato, pct_reale, ac);
}

int64_t PianoSql::perimetro(const std::string& nome) {
    // The rule is always the one for WBS "1"; just the name varies.
    conn_->modifica(
        "INSERT INTO scope (project_id, name, rule_kind, rule_json) VALUES (?1, ?2, 'wbs', '{\"wbs\":\"1\"}')",
        progetto_, nome);
    return conn_->ultimo_id();
}

}  // namespace orvanta::test
