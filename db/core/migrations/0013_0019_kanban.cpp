// Migrations 13 to 19: kanban columns and cards, colours, the removal of
// Monte Carlo runs and of the first agile tables, parent tasks, indexes for
// the per-row queries, boards, and WIP limits.
#include "db/core/migrations/testi.hpp"

namespace orvanta::sql_migrazioni {

// A card in a column marked done counts as completed effort.
const char k0013_agile_kanban[] = R"sql(
ALTER TABLE task ADD COLUMN sprint_id INTEGER REFERENCES agile_sprint(id) ON DELETE SET NULL;
ALTER TABLE task ADD COLUMN kanban INTEGER NOT NULL DEFAULT 0 CHECK (kanban IN (0, 1));

CREATE TABLE kanban_column (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    project_id INTEGER NOT NULL REFERENCES project(id) ON DELETE CASCADE,
    name TEXT NOT NULL,
    position INTEGER NOT NULL,
    is_done INTEGER NOT NULL DEFAULT 0 CHECK (is_done IN (0, 1)),
    UNIQUE (project_id, position)
);

CREATE TABLE kanban_subtask (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    project_id INTEGER NOT NULL REFERENCES project(id) ON DELETE CASCADE,
    task_id INTEGER NOT NULL REFERENCES task(id) ON DELETE CASCADE,
    column_id INTEGER NOT NULL REFERENCES kanban_column(id) ON DELETE CASCADE,
    name TEXT NOT NULL,
    effort_points REAL NOT NULL DEFAULT 0 CHECK (effort_points >= 0),
    position INTEGER NOT NULL,
    created_at TEXT NOT NULL
);

CREATE INDEX idx_kanban_subtask_task ON kanban_subtask(task_id);
CREATE INDEX idx_kanban_subtask_column ON kanban_subtask(column_id);
)sql";

const char k0014_kanban_colori[] = R"sql(
ALTER TABLE kanban_column ADD COLUMN color TEXT;
ALTER TABLE kanban_subtask ADD COLUMN color TEXT;
)sql";

const char k0015_rimozione_monte_carlo[] = R"sql(
DROP TABLE monte_carlo_run;
)sql";

// A parent is a summary task whose dates and duration come from its children.
const char k0016_task_padre[] = R"sql(
ALTER TABLE task ADD COLUMN parent_task_id INTEGER REFERENCES task(id) ON DELETE SET NULL;
CREATE INDEX idx_task_parent ON task(parent_task_id);
)sql";

// The second columns of composite keys, and assignments by task: the Gantt,
// monitoring and dependency walks look rows up by them.
const char k0017_indici_prestazioni[] = R"sql(
CREATE INDEX idx_baseline_task_task ON baseline_task(task_id);
CREATE INDEX idx_snapshot_task_task ON snapshot_task(task_id);
CREATE INDEX idx_dependency_succ ON dependency(succ_id);
CREATE INDEX idx_assignment_task ON assignment(task_id);
)sql";

// Columns move from the project onto boards: one board 'Board' for each
// project that used kanban. Columns and cards keep their ids; the old tables
// go only after the copy, and the AUTOINCREMENT counters move over.
const char k0018_lavagne_kanban_rimozione_agile[] = R"sql(
CREATE TABLE kanban_board (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    project_id INTEGER NOT NULL REFERENCES project(id) ON DELETE CASCADE,
    name TEXT NOT NULL
);

INSERT INTO kanban_board (project_id, name)
SELECT project_id, 'Board'
FROM (SELECT project_id FROM kanban_column UNION SELECT project_id FROM task WHERE kanban = 1)
ORDER BY project_id;

ALTER TABLE kanban_column RENAME TO kanban_column_old;
ALTER TABLE kanban_subtask RENAME TO kanban_subtask_old;
DROP INDEX idx_kanban_subtask_task;
DROP INDEX idx_kanban_subtask_column;

CREATE TABLE kanban_column (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    project_id INTEGER NOT NULL REFERENCES project(id) ON DELETE CASCADE,
    board_id INTEGER NOT NULL REFERENCES kanban_board(id) ON DELETE CASCADE,
    name TEXT NOT NULL,
    position INTEGER NOT NULL,
    is_done INTEGER NOT NULL DEFAULT 0 CHECK (is_done IN (0, 1)),
    color TEXT,
    UNIQUE (board_id, position)
);

INSERT INTO kanban_column (id, project_id, board_id, name, position, is_done, color)
SELECT c.id, c.project_id, b.id, c.name, c.position, c.is_done, c.color
FROM kanban_column_old c JOIN kanban_board b ON b.project_id = c.project_id;

CREATE TABLE kanban_subtask (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    project_id INTEGER NOT NULL REFERENCES project(id) ON DELETE CASCADE,
    task_id INTEGER NOT NULL REFERENCES task(id) ON DELETE CASCADE,
    column_id INTEGER NOT NULL REFERENCES kanban_column(id) ON DELETE CASCADE,
    name TEXT NOT NULL,
    effort_points REAL NOT NULL DEFAULT 0 CHECK (effort_points >= 0),
    position INTEGER NOT NULL,
    created_at TEXT NOT NULL,
    color TEXT
);

INSERT INTO kanban_subtask (id, project_id, task_id, column_id, name, effort_points, position, created_at, color)
SELECT id, project_id, task_id, column_id, name, effort_points, position, created_at, color
FROM kanban_subtask_old;

CREATE INDEX idx_kanban_subtask_task ON kanban_subtask(task_id);
CREATE INDEX idx_kanban_subtask_column ON kanban_subtask(column_id);

DELETE FROM sqlite_sequence WHERE name IN ('kanban_column', 'kanban_subtask');
INSERT INTO sqlite_sequence (name, seq)
SELECT 'kanban_column', seq FROM sqlite_sequence WHERE name = 'kanban_column_old';
INSERT INTO sqlite_sequence (name, seq)
SELECT 'kanban_subtask', seq FROM sqlite_sequence WHERE name = 'kanban_subtask_old';

DROP TABLE kanban_subtask_old;
DROP TABLE kanban_column_old;

ALTER TABLE task ADD COLUMN kanban_board_id INTEGER REFERENCES kanban_board(id) ON DELETE SET NULL;
UPDATE task SET kanban_board_id = (SELECT b.id FROM kanban_board b WHERE b.project_id = task.project_id)
WHERE kanban = 1;

ALTER TABLE task DROP COLUMN kanban;
ALTER TABLE task DROP COLUMN sprint_id;
DROP TABLE agile_sprint;
ALTER TABLE project_params DROP COLUMN sprint_days;
ALTER TABLE project_params DROP COLUMN team_cost_per_sprint;
ALTER TABLE project_params DROP COLUMN velocity_window;
ALTER TABLE project_params DROP COLUMN planned_sp_per_sprint;
ALTER TABLE project_params DROP COLUMN baseline_cost_per_sp;
ALTER TABLE project_params DROP COLUMN backlog_sp;
)sql";

// NULL = no limit; going over it is only shown, never refused.
const char k0019_kanban_wip_colonna[] = R"sql(
ALTER TABLE kanban_column ADD COLUMN wip_limit INTEGER CHECK (wip_limit IS NULL OR wip_limit > 0);
)sql";

}  // namespace orvanta::sql_migrazioni
