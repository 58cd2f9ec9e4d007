#include "db/core/indici.hpp"

namespace orvanta {

void assicura_indici(Connessione& conn) {
    if (sqlite3_db_readonly(conn.grezza(), "main") == 1) return;
    // Deleting a task cascades into every table that refers to it. These
    // tables grow with the plan (per-day rows of every baseline, snapshot
    // and feed batch, scope members, data-quality issues) and had no index
    // leading with the task: without one each deleted task reads them whole.
    conn.esegui(
        "CREATE INDEX IF NOT EXISTS idx_baseline_timephased_task_id ON baseline_timephased(task_id);"
        "CREATE INDEX IF NOT EXISTS idx_snapshot_timephased_task_id ON snapshot_timephased(task_id);"
        "CREATE INDEX IF NOT EXISTS idx_feed_batch_item_task ON feed_batch_item(task_id);"
        "CREATE INDEX IF NOT EXISTS idx_scope_task_task ON scope_task(task_id);"
        "CREATE INDEX IF NOT EXISTS idx_data_quality_issue_task ON data_quality_issue(task_id);"
        // The one row order of every task list (numeric UID, then UID text)
        // read from an index: a list of the whole plan is written as it is
        // read, with no sort holding its rows first.
        "CREATE INDEX IF NOT EXISTS idx_task_ordine ON task(project_id, CAST(uid_source AS INTEGER), uid_source);"
        // The documents list in its order with all its columns: a document
        // row holds its body and logo inline, megabytes that the list would
        // otherwise page in for every row.
        "CREATE INDEX IF NOT EXISTS idx_documento_elenco ON documento(project_id, updated_at, id, title, doc_code, "
        "revision, category, state, template_key, created_by, created_at);");
}

}  // namespace orvanta
