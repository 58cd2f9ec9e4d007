// Migrations 2 to 12: workbook inputs, cost control, whole percentages,
// baseline archive, re-synchronisation snapshots, change-request status,
// workstreams and reserves, data quality, attachments and passwords.
#include "db/core/migrations/testi.hpp"

namespace orvanta::sql_migrazioni {

// Checkpoints are project-level values, not per task; their percentages are
// fractions from 0 to 1.
const char k0002_workbook[] = R"sql(
CREATE TABLE wbs_attivita (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    project_id INTEGER NOT NULL REFERENCES project(id) ON DELETE CASCADE,
    ordine INTEGER NOT NULL,
    id_attivita TEXT NOT NULL,
    attivita TEXT,
    fase TEXT,
    risorsa TEXT,
    costo_orario REAL,
    o REAL,
    m REAL,
    p REAL,
    ore_giorno REAL,
    materiali REAL,
    servizi_esterni REAL,
    data_inizio TEXT,
    filone TEXT,
    UNIQUE (project_id, id_attivita)
);

CREATE TABLE project_checkpoint (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    project_id INTEGER NOT NULL REFERENCES project(id) ON DELETE CASCADE,
    ordine INTEGER NOT NULL,
    date TEXT NOT NULL,
    note TEXT,
    pct_planned REAL,
    pct_actual REAL,
    ac REAL,
    UNIQUE (project_id, date)
);
)sql";

// The budget a WBS node received (not an estimate).
const char k0003_controllo_costi[] = R"sql(
ALTER TABLE wbs ADD COLUMN bac REAL;
)sql";

// Fractions become whole percents; a value above 1 already was one. Risk
// probabilities were always percents and are only rounded.
const char k0004_percentuali_intere[] = R"sql(
UPDATE project_params SET
    overhead_pct = CASE WHEN overhead_pct <= 1 THEN ROUND(overhead_pct * 100) ELSE ROUND(overhead_pct) END,
    contingency_pct = CASE WHEN contingency_pct <= 1 THEN ROUND(contingency_pct * 100) ELSE ROUND(contingency_pct) END,
    mgmt_reserve_pct = CASE WHEN mgmt_reserve_pct <= 1 THEN ROUND(mgmt_reserve_pct * 100) ELSE ROUND(mgmt_reserve_pct) END,
    green_threshold = CASE WHEN green_threshold <= 1 THEN ROUND(green_threshold * 100) ELSE ROUND(green_threshold) END,
    yellow_threshold = CASE WHEN yellow_threshold <= 1 THEN ROUND(yellow_threshold * 100) ELSE ROUND(yellow_threshold) END;

UPDATE risk SET probability_pct = ROUND(probability_pct) WHERE probability_pct IS NOT NULL;
)sql";

// Archiving becomes the one change a locked baseline accepts, and only when
// nothing else the trigger compares changes with it.
const char k0005_archivio_baseline[] = R"sql(
ALTER TABLE baseline ADD COLUMN archiviata INTEGER NOT NULL DEFAULT 0 CHECK (archiviata IN (0, 1));

DROP TRIGGER trg_baseline_no_update_if_locked;

CREATE TRIGGER trg_baseline_no_update_if_locked
BEFORE UPDATE ON baseline
WHEN OLD.locked = 1 AND NEW.locked = 1 AND NOT (
    OLD.archiviata = 0 AND NEW.archiviata = 1
    AND NEW.name IS OLD.name
    AND NEW.kind IS OLD.kind
    AND NEW.created_at IS OLD.created_at
    AND NEW.bac_direct IS OLD.bac_direct
    AND NEW.bac_indirect IS OLD.bac_indirect
    AND NEW.bac_contingency IS OLD.bac_contingency
    AND NEW.bac_total IS OLD.bac_total
)
BEGIN
    SELECT RAISE(ABORT, 'baseline bloccata: creare una change_request per modificarla');
END;
)sql";

// The source CHECK admits 'resync'. Six tables refer to snapshots, so the
// runner turns foreign-key enforcement off for this rebuild: the old table is
// dropped without deleting anything, and every referring row keeps its id.
// The AUTOINCREMENT counter moves over too, so deleted ids stay unused.
const char k0006_resync[] = R"sql(
CREATE TABLE status_snapshot_nuova (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    project_id INTEGER NOT NULL REFERENCES project(id) ON DELETE CASCADE,
    status_date TEXT NOT NULL,
    label TEXT,
    source TEXT NOT NULL CHECK (source IN ('import_piano', 'feeder', 'manuale', 'resync'))
);

INSERT INTO status_snapshot_nuova (id, project_id, status_date, label, source)
SELECT id, project_id, status_date, label, source FROM status_snapshot;

DELETE FROM sqlite_sequence WHERE name = 'status_snapshot_nuova';
INSERT INTO sqlite_sequence (name, seq)
SELECT 'status_snapshot_nuova', seq FROM sqlite_sequence WHERE name = 'status_snapshot';

DROP TABLE status_snapshot;

ALTER TABLE status_snapshot_nuova RENAME TO status_snapshot;
)sql";

// From here on approved_at and approved_by record the decision, an approval
// or a rejection; requests decided before were approvals.
const char k0007_baseline_change_request[] = R"sql(
ALTER TABLE baseline ADD COLUMN created_by TEXT;
ALTER TABLE change_request ADD COLUMN requested_by TEXT;
ALTER TABLE change_request ADD COLUMN status TEXT NOT NULL DEFAULT 'pending'
    CHECK (status IN ('pending', 'approved', 'rejected'));

UPDATE change_request SET status = 'approved' WHERE approved_at IS NOT NULL;
)sql";

const char k0008_backlog_agile[] = R"sql(
ALTER TABLE project_params ADD COLUMN backlog_sp REAL;
)sql";

const char k0009_filoni_riserve[] = R"sql(
ALTER TABLE workstream ADD COLUMN variable_scope INTEGER NOT NULL DEFAULT 0 CHECK (variable_scope IN (0, 1));
ALTER TABLE workstream_gate ADD COLUMN due_date TEXT;
ALTER TABLE reserve_usage ADD COLUMN approved INTEGER NOT NULL DEFAULT 0 CHECK (approved IN (0, 1));
)sql";

// Existing snapshots become 'provvisorio' through the column default.
const char k0010_qualita_dati[] = R"sql(
CREATE TABLE data_quality_issue (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    project_id INTEGER NOT NULL REFERENCES project(id) ON DELETE CASCADE,
    snapshot_id INTEGER REFERENCES status_snapshot(id) ON DELETE CASCADE,
    code TEXT NOT NULL,
    severity TEXT NOT NULL CHECK (severity IN ('info', 'avviso', 'critico')),
    category TEXT NOT NULL CHECK (category IN (
        'baseline', 'metodo_ev', 'costi', 'date', 'perimetro', 'import', 'avanzamento', 'riserve', 'agile', 'flusso'
    )),
    task_id INTEGER REFERENCES task(id) ON DELETE CASCADE,
    wbs_id INTEGER REFERENCES wbs(id) ON DELETE CASCADE,
    scope_id INTEGER REFERENCES scope(id) ON DELETE CASCADE,
    message TEXT NOT NULL,
    suggestion TEXT,
    state TEXT NOT NULL DEFAULT 'aperta' CHECK (state IN ('aperta', 'accettata', 'risolta')),
    accepted_by TEXT,
    accepted_reason TEXT,
    accepted_at TEXT,
    resolved_at TEXT,
    source TEXT NOT NULL CHECK (source IN ('motore', 'import_workbook', 'import_piano', 'avanzamento', 'resync')),
    created_at TEXT NOT NULL,
    UNIQUE (project_id, snapshot_id, code, task_id, wbs_id)
);

CREATE INDEX idx_data_quality_issue_project ON data_quality_issue(project_id, state);

ALTER TABLE status_snapshot ADD COLUMN state TEXT NOT NULL DEFAULT 'provvisorio'
    CHECK (state IN ('bozza', 'provvisorio', 'finale'));
ALTER TABLE status_snapshot ADD COLUMN final_override_by TEXT;
ALTER TABLE status_snapshot ADD COLUMN final_override_reason TEXT;
)sql";

// author_note is the recorder's own note; note keeps a rejection reason.
// Attachments live inside the file so that a project stays one file.
const char k0011_avanzamento_allegati[] = R"sql(
ALTER TABLE progress_entry ADD COLUMN author_note TEXT;

CREATE TABLE progress_entry_attachment (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    progress_entry_id INTEGER NOT NULL REFERENCES progress_entry(id) ON DELETE CASCADE,
    file_name TEXT NOT NULL,
    mime_type TEXT,
    size_bytes INTEGER NOT NULL,
    content BLOB NOT NULL,
    uploaded_at TEXT NOT NULL
);

CREATE INDEX idx_progress_entry_attachment_entry ON progress_entry_attachment(progress_entry_id);
)sql";

// An Argon2id PHC string, never a clear password. The first administrator is
// seeded at open, not here: existing projects have users of their own.
const char k0012_autenticazione[] = R"sql(
ALTER TABLE user_profile ADD COLUMN password_hash TEXT;
)sql";

}  // namespace orvanta::sql_migrazioni
