// Migration 37: every deleted row of a synchronised table is noted with the
// identity it had, also when the schema deleted it along with another row,
// so that saving a version commits the deletion even of a row this copy
// received from the hub and never committed itself.
#include "db/core/migrations/testi.hpp"

namespace orvanta::sql_migrazioni {

// An AFTER DELETE trigger also fires for rows removed by a foreign-key cascade, and OLD is the
// last place the row's global_uid can be read. The new column is nullable, so earlier notes stay
// valid without one. There is one note per (entity, entity_id): if task 12 was already noted with
// a null global_uid, deleting it fills in the uid on that same note, where DO NOTHING would lose
// it. The update touches no other column of the note. Dropping a table drops its triggers too, so
// a later migration that rebuilds one of these tables must create its trigger again.
const char k0037_note_eliminazioni[] = R"sql(
ALTER TABLE dirty_entity ADD COLUMN global_uid TEXT;

CREATE TRIGGER nota_eliminazione_wbs AFTER DELETE ON wbs BEGIN
    INSERT INTO dirty_entity (entity, entity_id, global_uid) VALUES ('wbs', OLD.rowid, OLD.global_uid)
        ON CONFLICT (entity, entity_id) DO UPDATE SET global_uid = excluded.global_uid;
END;

CREATE TRIGGER nota_eliminazione_task AFTER DELETE ON task BEGIN
    INSERT INTO dirty_entity (entity, entity_id, global_uid) VALUES ('task', OLD.rowid, OLD.global_uid)
        ON CONFLICT (entity, entity_id) DO UPDATE SET global_uid = excluded.global_uid;
END;

CREATE TRIGGER nota_eliminazione_scope AFTER DELETE ON scope BEGIN
    INSERT INTO dirty_entity (entity, entity_id, global_uid) VALUES ('scope', OLD.rowid, OLD.global_uid)
        ON CONFLICT (entity, entity_id) DO UPDATE SET global_uid = excluded.global_uid;
END;

CREATE TRIGGER nota_eliminazione_resource AFTER DELETE ON resource BEGIN
    INSERT INTO dirty_entity (entity, entity_id, global_uid) VALUES ('resource', OLD.rowid, OLD.global_uid)
        ON CONFLICT (entity, entity_id) DO UPDATE SET global_uid = excluded.global_uid;
END;

CREATE TRIGGER nota_eliminazione_baseline AFTER DELETE ON baseline BEGIN
    INSERT INTO dirty_entity (entity, entity_id, global_uid) VALUES ('baseline', OLD.rowid, OLD.global_uid)
        ON CONFLICT (entity, entity_id) DO UPDATE SET global_uid = excluded.global_uid;
END;

CREATE TRIGGER nota_eliminazione_documento AFTER DELETE ON documento BEGIN
    INSERT INTO dirty_entity (entity, entity_id, global_uid) VALUES ('documento', OLD.rowid, OLD.global_uid)
        ON CONFLICT (entity, entity_id) DO UPDATE SET global_uid = excluded.global_uid;
END;

CREATE TRIGGER nota_eliminazione_assignment AFTER DELETE ON assignment BEGIN
    INSERT INTO dirty_entity (entity, entity_id, global_uid) VALUES ('assignment', OLD.rowid, OLD.global_uid)
        ON CONFLICT (entity, entity_id) DO UPDATE SET global_uid = excluded.global_uid;
END;

CREATE TRIGGER nota_eliminazione_punch_item AFTER DELETE ON punch_item BEGIN
    INSERT INTO dirty_entity (entity, entity_id, global_uid) VALUES ('punch_item', OLD.rowid, OLD.global_uid)
        ON CONFLICT (entity, entity_id) DO UPDATE SET global_uid = excluded.global_uid;
END;

CREATE TRIGGER nota_eliminazione_open_point AFTER DELETE ON open_point BEGIN
    INSERT INTO dirty_entity (entity, entity_id, global_uid) VALUES ('open_point', OLD.rowid, OLD.global_uid)
        ON CONFLICT (entity, entity_id) DO UPDATE SET global_uid = excluded.global_uid;
END;

CREATE TRIGGER nota_eliminazione_kanban_board AFTER DELETE ON kanban_board BEGIN
    INSERT INTO dirty_entity (entity, entity_id, global_uid) VALUES ('kanban_board', OLD.rowid, OLD.global_uid)
        ON CONFLICT (entity, entity_id) DO UPDATE SET global_uid = excluded.global_uid;
END;

CREATE TRIGGER nota_eliminazione_user_profile AFTER DELETE ON user_profile BEGIN
    INSERT INTO dirty_entity (entity, entity_id, global_uid) VALUES ('user_profile', OLD.rowid, OLD.global_uid)
        ON CONFLICT (entity, entity_id) DO UPDATE SET global_uid = excluded.global_uid;
END;

CREATE TRIGGER nota_eliminazione_daily_report AFTER DELETE ON daily_report BEGIN
    INSERT INTO dirty_entity (entity, entity_id, global_uid) VALUES ('daily_report', OLD.rowid, OLD.global_uid)
        ON CONFLICT (entity, entity_id) DO UPDATE SET global_uid = excluded.global_uid;
END;

CREATE TRIGGER nota_eliminazione_baseline_task AFTER DELETE ON baseline_task BEGIN
    INSERT INTO dirty_entity (entity, entity_id, global_uid) VALUES ('baseline_task', OLD.rowid, OLD.global_uid)
        ON CONFLICT (entity, entity_id) DO UPDATE SET global_uid = excluded.global_uid;
END;

CREATE TRIGGER nota_eliminazione_kanban_column AFTER DELETE ON kanban_column BEGIN
    INSERT INTO dirty_entity (entity, entity_id, global_uid) VALUES ('kanban_column', OLD.rowid, OLD.global_uid)
        ON CONFLICT (entity, entity_id) DO UPDATE SET global_uid = excluded.global_uid;
END;

CREATE TRIGGER nota_eliminazione_baseline_scope AFTER DELETE ON baseline_scope BEGIN
    INSERT INTO dirty_entity (entity, entity_id, global_uid) VALUES ('baseline_scope', OLD.rowid, OLD.global_uid)
        ON CONFLICT (entity, entity_id) DO UPDATE SET global_uid = excluded.global_uid;
END;

CREATE TRIGGER nota_eliminazione_progress_entry AFTER DELETE ON progress_entry BEGIN
    INSERT INTO dirty_entity (entity, entity_id, global_uid) VALUES ('progress_entry', OLD.rowid, OLD.global_uid)
        ON CONFLICT (entity, entity_id) DO UPDATE SET global_uid = excluded.global_uid;
END;

CREATE TRIGGER nota_eliminazione_kanban_subtask AFTER DELETE ON kanban_subtask BEGIN
    INSERT INTO dirty_entity (entity, entity_id, global_uid) VALUES ('kanban_subtask', OLD.rowid, OLD.global_uid)
        ON CONFLICT (entity, entity_id) DO UPDATE SET global_uid = excluded.global_uid;
END;

CREATE TRIGGER nota_eliminazione_control_account AFTER DELETE ON control_account BEGIN
    INSERT INTO dirty_entity (entity, entity_id, global_uid) VALUES ('control_account', OLD.rowid, OLD.global_uid)
        ON CONFLICT (entity, entity_id) DO UPDATE SET global_uid = excluded.global_uid;
END;

CREATE TRIGGER nota_eliminazione_baseline_timephased AFTER DELETE ON baseline_timephased BEGIN
    INSERT INTO dirty_entity (entity, entity_id, global_uid) VALUES ('baseline_timephased', OLD.rowid, OLD.global_uid)
        ON CONFLICT (entity, entity_id) DO UPDATE SET global_uid = excluded.global_uid;
END;

CREATE TRIGGER nota_eliminazione_kanban_subtask_note AFTER DELETE ON kanban_subtask_note BEGIN
    INSERT INTO dirty_entity (entity, entity_id, global_uid) VALUES ('kanban_subtask_note', OLD.rowid, OLD.global_uid)
        ON CONFLICT (entity, entity_id) DO UPDATE SET global_uid = excluded.global_uid;
END;

CREATE TRIGGER nota_eliminazione_daily_report_field_def AFTER DELETE ON daily_report_field_def BEGIN
    INSERT INTO dirty_entity (entity, entity_id, global_uid) VALUES ('daily_report_field_def', OLD.rowid, OLD.global_uid)
        ON CONFLICT (entity, entity_id) DO UPDATE SET global_uid = excluded.global_uid;
END;

CREATE TRIGGER nota_eliminazione_daily_report_field_value AFTER DELETE ON daily_report_field_value BEGIN
    INSERT INTO dirty_entity (entity, entity_id, global_uid) VALUES ('daily_report_field_value', OLD.rowid, OLD.global_uid)
        ON CONFLICT (entity, entity_id) DO UPDATE SET global_uid = excluded.global_uid;
END;
)sql";

}  // namespace orvanta::sql_migrazioni
