// Migrations 20 to 26: global identities, the local commit log, the
// synchronisation secret, hub state, generic packages, the hub folder and
// the notes of changed rows.
#include "db/core/migrations/testi.hpp"

namespace orvanta::sql_migrazioni {

// Every row of a synchronised table gets its global identity. The columns
// stay nullable (SQLite adds NOT NULL columns to filled tables only by a
// rebuild); the UNIQUE indexes catch collisions.
const char k0020_identita_globale_sync[] = R"sql(
ALTER TABLE task ADD COLUMN global_uid TEXT;
UPDATE task SET global_uid = uuid_v7() WHERE global_uid IS NULL;
CREATE UNIQUE INDEX idx_task_global_uid ON task(global_uid);

ALTER TABLE wbs ADD COLUMN global_uid TEXT;
UPDATE wbs SET global_uid = uuid_v7() WHERE global_uid IS NULL;
CREATE UNIQUE INDEX idx_wbs_global_uid ON wbs(global_uid);

ALTER TABLE control_account ADD COLUMN global_uid TEXT;
UPDATE control_account SET global_uid = uuid_v7() WHERE global_uid IS NULL;
CREATE UNIQUE INDEX idx_control_account_global_uid ON control_account(global_uid);

ALTER TABLE resource ADD COLUMN global_uid TEXT;
UPDATE resource SET global_uid = uuid_v7() WHERE global_uid IS NULL;
CREATE UNIQUE INDEX idx_resource_global_uid ON resource(global_uid);

ALTER TABLE assignment ADD COLUMN global_uid TEXT;
UPDATE assignment SET global_uid = uuid_v7() WHERE global_uid IS NULL;
CREATE UNIQUE INDEX idx_assignment_global_uid ON assignment(global_uid);

ALTER TABLE scope ADD COLUMN global_uid TEXT;
UPDATE scope SET global_uid = uuid_v7() WHERE global_uid IS NULL;
CREATE UNIQUE INDEX idx_scope_global_uid ON scope(global_uid);

-- Locked baselines are unlocked for the fill and locked again: the update
-- trigger fires on neither change, since one side of `locked` is 0.
CREATE TEMP TABLE _baseline_bloccate_0020 AS SELECT id FROM baseline WHERE locked = 1;
UPDATE baseline SET locked = 0 WHERE id IN (SELECT id FROM _baseline_bloccate_0020);

ALTER TABLE baseline ADD COLUMN global_uid TEXT;
UPDATE baseline SET global_uid = uuid_v7() WHERE global_uid IS NULL;
CREATE UNIQUE INDEX idx_baseline_global_uid ON baseline(global_uid);

ALTER TABLE baseline_scope ADD COLUMN global_uid TEXT;
UPDATE baseline_scope SET global_uid = uuid_v7() WHERE global_uid IS NULL;
CREATE UNIQUE INDEX idx_baseline_scope_global_uid ON baseline_scope(global_uid);

ALTER TABLE baseline_task ADD COLUMN global_uid TEXT;
UPDATE baseline_task SET global_uid = uuid_v7() WHERE global_uid IS NULL;
CREATE UNIQUE INDEX idx_baseline_task_global_uid ON baseline_task(global_uid);

ALTER TABLE baseline_timephased ADD COLUMN global_uid TEXT;
UPDATE baseline_timephased SET global_uid = uuid_v7() WHERE global_uid IS NULL;
CREATE UNIQUE INDEX idx_baseline_timephased_global_uid ON baseline_timephased(global_uid);

UPDATE baseline SET locked = 1 WHERE id IN (SELECT id FROM _baseline_bloccate_0020);
DROP TABLE _baseline_bloccate_0020;

ALTER TABLE progress_entry ADD COLUMN global_uid TEXT;
UPDATE progress_entry SET global_uid = uuid_v7() WHERE global_uid IS NULL;
CREATE UNIQUE INDEX idx_progress_entry_global_uid ON progress_entry(global_uid);

ALTER TABLE kanban_board ADD COLUMN global_uid TEXT;
UPDATE kanban_board SET global_uid = uuid_v7() WHERE global_uid IS NULL;
CREATE UNIQUE INDEX idx_kanban_board_global_uid ON kanban_board(global_uid);

ALTER TABLE kanban_column ADD COLUMN global_uid TEXT;
UPDATE kanban_column SET global_uid = uuid_v7() WHERE global_uid IS NULL;
CREATE UNIQUE INDEX idx_kanban_column_global_uid ON kanban_column(global_uid);

ALTER TABLE kanban_subtask ADD COLUMN global_uid TEXT;
UPDATE kanban_subtask SET global_uid = uuid_v7() WHERE global_uid IS NULL;
CREATE UNIQUE INDEX idx_kanban_subtask_global_uid ON kanban_subtask(global_uid);

ALTER TABLE user_profile ADD COLUMN global_uid TEXT;
UPDATE user_profile SET global_uid = uuid_v7() WHERE global_uid IS NULL;
CREATE UNIQUE INDEX idx_user_profile_global_uid ON user_profile(global_uid);
)sql";

// Commits from before keep their order: local_seq = id.
const char k0021_commit_log_sync[] = R"sql(
ALTER TABLE audit_log ADD COLUMN local_seq INTEGER;
UPDATE audit_log SET local_seq = id;
CREATE UNIQUE INDEX idx_audit_log_local_seq ON audit_log(local_seq);
ALTER TABLE audit_log ADD COLUMN pushed_in_package TEXT REFERENCES progress_package(package_uid);
CREATE INDEX idx_audit_log_pushed_in_package ON audit_log(pushed_in_package);
ALTER TABLE audit_log ADD COLUMN entity_global_uid TEXT;
)sql";

// Filled at open: no pure SQL value is random and unique enough.
const char k0022_segreto_sync[] = R"sql(
ALTER TABLE project ADD COLUMN sync_secret TEXT;
ALTER TABLE project ADD COLUMN sync_fingerprint TEXT;
)sql";

const char k0023_hub_sync_state[] = R"sql(
CREATE TABLE hub_sync_state (
    project_fingerprint TEXT PRIMARY KEY,
    last_known_hub_revision INTEGER NOT NULL DEFAULT 0,
    last_push_at TEXT,
    last_pull_at TEXT
);
)sql";

// The first form of the table never held rows.
const char k0024_package_generico[] = R"sql(
DROP TABLE progress_package;

CREATE TABLE progress_package (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    package_uid TEXT NOT NULL UNIQUE,
    project_id INTEGER NOT NULL REFERENCES project(id) ON DELETE CASCADE,
    base_revision INTEGER,
    project_fingerprint TEXT NOT NULL,
    from_user_global_uid TEXT,
    created_at TEXT NOT NULL,
    content_hash TEXT NOT NULL,
    signature TEXT NOT NULL,
    applied_at TEXT,
    hub_revision INTEGER
);
)sql";

// NULL = the project is not synchronised.
const char k0025_hub_folder[] = R"sql(
ALTER TABLE project ADD COLUMN hub_folder TEXT;
)sql";

// From here on changed rows are noted, and commits are written only when the
// user saves a version.
const char k0026_versioni_manuali[] = R"sql(
CREATE TABLE dirty_entity (
    entity TEXT NOT NULL,
    entity_id INTEGER NOT NULL,
    PRIMARY KEY (entity, entity_id)
);
)sql";

}  // namespace orvanta::sql_migrazioni
