// Migrations 27 to 36: the second agile attempt and its removal, daily
// reports with custom fields, the punch list, open points, card notes,
// documents, and the plan file's task key.
#include "db/core/migrations/testi.hpp"

namespace orvanta::sql_migrazioni {

// Reuses the names agile_sprint and sprint_id, which is possible only because migration 18 dropped
// the first table and column. The table starts empty, so global_uid can be NOT NULL here, unlike
// the columns migration 20 added to filled tables; it has no default, so an insert that leaves it
// out fails. Both new task columns are nullable and leave existing tasks with NULL. Deleting a
// sprint keeps its tasks and clears their sprint_id, and idx_task_sprint lets SQLite find those
// tasks without scanning the table. A sprint name may repeat across projects but not within one.
const char k0027_agile[] = R"sql(
CREATE TABLE agile_sprint (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    project_id INTEGER NOT NULL REFERENCES project(id) ON DELETE CASCADE,
    name TEXT NOT NULL,
    start_date TEXT NOT NULL,
    end_date TEXT NOT NULL,
    capacity_sp REAL,
    global_uid TEXT NOT NULL,
    UNIQUE (project_id, name)
);

CREATE UNIQUE INDEX idx_agile_sprint_global_uid ON agile_sprint(global_uid);
CREATE INDEX idx_agile_sprint_project ON agile_sprint(project_id);

ALTER TABLE task ADD COLUMN sprint_id INTEGER REFERENCES agile_sprint(id) ON DELETE SET NULL;
ALTER TABLE task ADD COLUMN story_points REAL;
CREATE INDEX idx_task_sprint ON task(sprint_id);
)sql";

// A project has at most one report per date: a second row for project 1 on the same report_date is
// refused, while project 2 may use that date. Custom fields are defined once per project and
// filled in per report, with one value row per report and field. Each value is stored as TEXT
// whatever its field_type, so a reader needs the definition to interpret it. Deleting a definition
// cascades to its values in all reports, whereas setting active to 0 keeps them. Deleting a report
// removes its values too, but progress entries survive with daily_report_id set to NULL.
const char k0028_daily_report[] = R"sql(
CREATE TABLE daily_report (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    project_id INTEGER NOT NULL REFERENCES project(id) ON DELETE CASCADE,
    report_date TEXT NOT NULL,
    note TEXT,
    created_by INTEGER REFERENCES user_profile(id),
    created_at TEXT NOT NULL,
    global_uid TEXT NOT NULL,
    UNIQUE (project_id, report_date)
);

CREATE UNIQUE INDEX idx_daily_report_global_uid ON daily_report(global_uid);
CREATE INDEX idx_daily_report_project ON daily_report(project_id);

CREATE TABLE daily_report_field_def (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    project_id INTEGER NOT NULL REFERENCES project(id) ON DELETE CASCADE,
    name TEXT NOT NULL,
    field_type TEXT NOT NULL CHECK (field_type IN ('number', 'text', 'boolean')),
    active INTEGER NOT NULL DEFAULT 1 CHECK (active IN (0, 1)),
    global_uid TEXT NOT NULL,
    UNIQUE (project_id, name)
);

CREATE UNIQUE INDEX idx_daily_report_field_def_global_uid ON daily_report_field_def(global_uid);
CREATE INDEX idx_daily_report_field_def_project ON daily_report_field_def(project_id);

CREATE TABLE daily_report_field_value (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    project_id INTEGER NOT NULL REFERENCES project(id) ON DELETE CASCADE,
    daily_report_id INTEGER NOT NULL REFERENCES daily_report(id) ON DELETE CASCADE,
    field_id INTEGER NOT NULL REFERENCES daily_report_field_def(id) ON DELETE CASCADE,
    value TEXT,
    global_uid TEXT NOT NULL,
    UNIQUE (daily_report_id, field_id)
);

CREATE UNIQUE INDEX idx_daily_report_field_value_global_uid ON daily_report_field_value(global_uid);
CREATE INDEX idx_daily_report_field_value_project ON daily_report_field_value(project_id);

ALTER TABLE progress_entry ADD COLUMN daily_report_id INTEGER REFERENCES daily_report(id) ON DELETE SET NULL;
CREATE INDEX idx_progress_entry_daily_report ON progress_entry(daily_report_id);
)sql";

// Undoes migration 27, and the order matters. SQLite refuses to drop a column that an index still
// uses, so idx_task_sprint goes before sprint_id. The column goes before agile_sprint so that task
// never holds a reference to a table that no longer exists. The sprint table's own two indexes
// need no statement, since DROP TABLE removes them along with it. Nothing is copied elsewhere:
// sprints, assignments of tasks to sprints and story points are discarded, while the tasks keep
// their ids and remaining columns.
const char k0029_rimozione_agile_v2[] = R"sql(
DROP INDEX idx_task_sprint;
ALTER TABLE task DROP COLUMN sprint_id;
ALTER TABLE task DROP COLUMN story_points;
DROP TABLE agile_sprint;
)sql";

// Widens the field types by rebuilding both field tables: the value table
// too, since renaming the definitions rewrites the references to them. Ids
// and AUTOINCREMENT counters are kept.
const char k0030_campi_ricchi_daily_report[] = R"sql(
ALTER TABLE daily_report_field_def RENAME TO daily_report_field_def_old;
ALTER TABLE daily_report_field_value RENAME TO daily_report_field_value_old;
DROP INDEX idx_daily_report_field_def_global_uid;
DROP INDEX idx_daily_report_field_def_project;
DROP INDEX idx_daily_report_field_value_global_uid;
DROP INDEX idx_daily_report_field_value_project;

CREATE TABLE daily_report_field_def (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    project_id INTEGER NOT NULL REFERENCES project(id) ON DELETE CASCADE,
    name TEXT NOT NULL,
    field_type TEXT NOT NULL CHECK (field_type IN ('number', 'text', 'boolean', 'richtext', 'markdown')),
    active INTEGER NOT NULL DEFAULT 1 CHECK (active IN (0, 1)),
    global_uid TEXT NOT NULL,
    UNIQUE (project_id, name)
);

INSERT INTO daily_report_field_def (id, project_id, name, field_type, active, global_uid)
SELECT id, project_id, name, field_type, active, global_uid FROM daily_report_field_def_old;

CREATE UNIQUE INDEX idx_daily_report_field_def_global_uid ON daily_report_field_def(global_uid);
CREATE INDEX idx_daily_report_field_def_project ON daily_report_field_def(project_id);

CREATE TABLE daily_report_field_value (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    project_id INTEGER NOT NULL REFERENCES project(id) ON DELETE CASCADE,
    daily_report_id INTEGER NOT NULL REFERENCES daily_report(id) ON DELETE CASCADE,
    field_id INTEGER NOT NULL REFERENCES daily_report_field_def(id) ON DELETE CASCADE,
    value TEXT,
    global_uid TEXT NOT NULL,
    UNIQUE (daily_report_id, field_id)
);

INSERT INTO daily_report_field_value (id, project_id, daily_report_id, field_id, value, global_uid)
SELECT id, project_id, daily_report_id, field_id, value, global_uid FROM daily_report_field_value_old;

CREATE UNIQUE INDEX idx_daily_report_field_value_global_uid ON daily_report_field_value(global_uid);
CREATE INDEX idx_daily_report_field_value_project ON daily_report_field_value(project_id);

DELETE FROM sqlite_sequence WHERE name IN ('daily_report_field_def', 'daily_report_field_value');
INSERT INTO sqlite_sequence (name, seq)
SELECT 'daily_report_field_def', seq FROM sqlite_sequence WHERE name = 'daily_report_field_def_old';
INSERT INTO sqlite_sequence (name, seq)
SELECT 'daily_report_field_value', seq FROM sqlite_sequence WHERE name = 'daily_report_field_value_old';

DROP TABLE daily_report_field_value_old;
DROP TABLE daily_report_field_def_old;
)sql";

// An insert giving only project_id, description, created_at and global_uid yields a 'minor',
// 'open' item with everything else NULL. An item may stand without a task and outlives the one it
// names, since deleting the task only clears task_id; deleting the project removes it. The three
// user references have no delete action, so with foreign keys enforced a profile still named here
// cannot be deleted. State and timestamps are independent columns: code that moves an item to
// 'closed' or 'verified' has to write closed_at, verified_by and verified_at itself. SQLite cannot
// alter a CHECK in place, so a new severity or state needs a table rebuild like migration 30.
const char k0031_punch_list[] = R"sql(
CREATE TABLE punch_item (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    project_id INTEGER NOT NULL REFERENCES project(id) ON DELETE CASCADE,
    task_id INTEGER REFERENCES task(id) ON DELETE SET NULL,
    description TEXT NOT NULL,
    category TEXT,
    severity TEXT NOT NULL CHECK (severity IN ('minor', 'major', 'critical')) DEFAULT 'minor',
    owner_user_id INTEGER REFERENCES user_profile(id),
    due_date TEXT,
    state TEXT NOT NULL CHECK (state IN ('open', 'in_progress', 'closed', 'verified')) DEFAULT 'open',
    created_by INTEGER REFERENCES user_profile(id),
    created_at TEXT NOT NULL,
    closed_at TEXT,
    verified_by INTEGER REFERENCES user_profile(id),
    verified_at TEXT,
    global_uid TEXT NOT NULL
);

CREATE UNIQUE INDEX idx_punch_item_global_uid ON punch_item(global_uid);
CREATE INDEX idx_punch_item_project ON punch_item(project_id);
)sql";

// Follows the shape of punch_item, with the same four states and the same rules for deleted tasks,
// projects and users, but has a priority in place of severity and no category. The word lists
// differ: 'critical' is a valid severity there and is refused as a priority here. The default
// 'medium' applies only when the column is left out; an explicit NULL fails on NOT NULL. The two
// tables number their rows separately, so id 5 can exist in both and an id means nothing without
// its table. The state list is written out in each table, so keeping them alike means changing
// both.
const char k0032_open_point[] = R"sql(
CREATE TABLE open_point (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    project_id INTEGER NOT NULL REFERENCES project(id) ON DELETE CASCADE,
    task_id INTEGER REFERENCES task(id) ON DELETE SET NULL,
    description TEXT NOT NULL,
    priority TEXT NOT NULL CHECK (priority IN ('low', 'medium', 'high')) DEFAULT 'medium',
    owner_user_id INTEGER REFERENCES user_profile(id),
    due_date TEXT,
    state TEXT NOT NULL CHECK (state IN ('open', 'in_progress', 'closed', 'verified')) DEFAULT 'open',
    created_by INTEGER REFERENCES user_profile(id),
    created_at TEXT NOT NULL,
    closed_at TEXT,
    verified_by INTEGER REFERENCES user_profile(id),
    verified_at TEXT,
    global_uid TEXT NOT NULL
);

CREATE UNIQUE INDEX idx_open_point_global_uid ON open_point(global_uid);
CREATE INDEX idx_open_point_project ON open_point(project_id);
)sql";

// A card can have any number of notes, as nothing here is unique per card. Notes sit at the end of
// a cascade: deleting a board removes its columns, then their cards, then these notes, and
// deleting the card's task reaches them as well. project_id repeats what the card already knows,
// which lets a project's notes be found without a join; the table does not compare the two, so the
// writer must pass the card's own project. A later rebuild of kanban_subtask has to handle this
// table too, because renaming the card table rewrites the reference held here, as migration 30
// explains for field definitions.
const char k0033_kanban_subtask_note[] = R"sql(
CREATE TABLE kanban_subtask_note (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    project_id INTEGER NOT NULL REFERENCES project(id) ON DELETE CASCADE,
    subtask_id INTEGER NOT NULL REFERENCES kanban_subtask(id) ON DELETE CASCADE,
    content TEXT NOT NULL,
    created_by INTEGER REFERENCES user_profile(id),
    created_at TEXT NOT NULL,
    updated_at TEXT,
    global_uid TEXT NOT NULL
);

CREATE UNIQUE INDEX idx_kanban_subtask_note_global_uid ON kanban_subtask_note(global_uid);
CREATE INDEX idx_kanban_subtask_note_project ON kanban_subtask_note(project_id);
CREATE INDEX idx_kanban_subtask_note_subtask ON kanban_subtask_note(subtask_id);
)sql";

// 'richtext' folds into 'markdown' (the values stay as they are), then both
// field tables are rebuilt as in migration 30 with the final CHECK.
const char k0034_rimozione_richtext[] = R"sql(
UPDATE daily_report_field_def SET field_type = 'markdown' WHERE field_type = 'richtext';

ALTER TABLE daily_report_field_def RENAME TO daily_report_field_def_old;
ALTER TABLE daily_report_field_value RENAME TO daily_report_field_value_old;
DROP INDEX idx_daily_report_field_def_global_uid;
DROP INDEX idx_daily_report_field_def_project;
DROP INDEX idx_daily_report_field_value_global_uid;
DROP INDEX idx_daily_report_field_value_project;

CREATE TABLE daily_report_field_def (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    project_id INTEGER NOT NULL REFERENCES project(id) ON DELETE CASCADE,
    name TEXT NOT NULL,
    field_type TEXT NOT NULL CHECK (field_type IN ('number', 'text', 'boolean', 'markdown')),
    active INTEGER NOT NULL DEFAULT 1 CHECK (active IN (0, 1)),
    global_uid TEXT NOT NULL,
    UNIQUE (project_id, name)
);

INSERT INTO daily_report_field_def (id, project_id, name, field_type, active, global_uid)
SELECT id, project_id, name, field_type, active, global_uid FROM daily_report_field_def_old;

CREATE UNIQUE INDEX idx_daily_report_field_def_global_uid ON daily_report_field_def(global_uid);
CREATE INDEX idx_daily_report_field_def_project ON daily_report_field_def(project_id);

CREATE TABLE daily_report_field_value (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    project_id INTEGER NOT NULL REFERENCES project(id) ON DELETE CASCADE,
    daily_report_id INTEGER NOT NULL REFERENCES daily_report(id) ON DELETE CASCADE,
    field_id INTEGER NOT NULL REFERENCES daily_report_field_def(id) ON DELETE CASCADE,
    value TEXT,
    global_uid TEXT NOT NULL,
    UNIQUE (daily_report_id, field_id)
);

INSERT INTO daily_report_field_value (id, project_id, daily_report_id, field_id, value, global_uid)
SELECT id, project_id, daily_report_id, field_id, value, global_uid FROM daily_report_field_value_old;

CREATE UNIQUE INDEX idx_daily_report_field_value_global_uid ON daily_report_field_value(global_uid);
CREATE INDEX idx_daily_report_field_value_project ON daily_report_field_value(project_id);

DELETE FROM sqlite_sequence WHERE name IN ('daily_report_field_def', 'daily_report_field_value');
INSERT INTO sqlite_sequence (name, seq)
SELECT 'daily_report_field_def', seq FROM sqlite_sequence WHERE name = 'daily_report_field_def_old';
INSERT INTO sqlite_sequence (name, seq)
SELECT 'daily_report_field_value', seq FROM sqlite_sequence WHERE name = 'daily_report_field_value_old';

DROP TABLE daily_report_field_value_old;
DROP TABLE daily_report_field_def_old;
)sql";

// A document carries its own layout, so that a synchronised copy exports the
// same without local settings; templates are not stored in the project.
const char k0035_documentazione[] = R"sql(
CREATE TABLE documento (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    project_id INTEGER NOT NULL REFERENCES project(id) ON DELETE CASCADE,
    title TEXT NOT NULL,
    doc_code TEXT,
    revision TEXT NOT NULL DEFAULT '0',
    category TEXT NOT NULL DEFAULT 'other',
    state TEXT NOT NULL CHECK (state IN ('draft', 'in_review', 'approved', 'obsolete')) DEFAULT 'draft',
    body_md TEXT NOT NULL DEFAULT '',
    header_text TEXT NOT NULL DEFAULT '',
    footer_text TEXT NOT NULL DEFAULT '',
    signatures_json TEXT NOT NULL DEFAULT '[]',
    signatures_position TEXT NOT NULL CHECK (signatures_position IN ('start', 'end')) DEFAULT 'end',
    logo_data_url TEXT,
    show_logo INTEGER NOT NULL DEFAULT 1,
    template_key TEXT,
    created_by INTEGER REFERENCES user_profile(id),
    created_at TEXT NOT NULL,
    updated_at TEXT NOT NULL,
    global_uid TEXT NOT NULL
);

CREATE UNIQUE INDEX idx_documento_global_uid ON documento(global_uid);
CREATE INDEX idx_documento_project ON documento(project_id);
)sql";

// The plan file's key, kept when a task is first renumbered.
const char k0036_task_uid_import[] = R"sql(
ALTER TABLE task ADD COLUMN uid_import TEXT;
)sql";

}  // namespace orvanta::sql_migrazioni
