// Migration 38: the image of each row as the last pull wrote it. Saving a
// version compares a changed row with the newer of this image and the
// row's last commit here, so that a change made after a pull is measured
// against what the pull brought, not against an older commit of this copy.
// And a mark that makes a row travel with the next version even when it
// ends as it began: dates that links or children derived elsewhere, and
// that are this copy's own once they are gone. And a note on every row
// whose reference the schema clears when the row it names is deleted, so
// that the cleared reference travels like the deletion. And the references
// a pull wrote as null because the row they name had been deleted here, so
// that they point at it again if this copy later takes the row back.
#include "db/core/migrations/testi.hpp"

namespace orvanta::sql_migrazioni {

const char k0038_immagini_ricevute[] = R"sql(
ALTER TABLE dirty_entity ADD COLUMN always_commit INTEGER NOT NULL DEFAULT 0;

CREATE TABLE sync_row_image (
    entity TEXT NOT NULL,
    entity_id INTEGER NOT NULL,
    image_json TEXT NOT NULL,
    local_seq INTEGER NOT NULL,
    PRIMARY KEY (entity, entity_id)
);

CREATE TABLE sync_detached_ref (
    entity TEXT NOT NULL,
    global_uid TEXT NOT NULL,
    column_name TEXT NOT NULL,
    ref_entity TEXT NOT NULL,
    ref_global_uid TEXT NOT NULL,
    PRIMARY KEY (entity, global_uid, column_name)
);

CREATE TRIGGER nota_azzeramento_task_wbs_id AFTER UPDATE OF wbs_id ON task
    WHEN OLD.wbs_id IS NOT NULL AND NEW.wbs_id IS NULL BEGIN
    INSERT INTO dirty_entity (entity, entity_id) VALUES ('task', NEW.rowid)
        ON CONFLICT (entity, entity_id) DO NOTHING;
END;

CREATE TRIGGER nota_azzeramento_task_control_account_id AFTER UPDATE OF control_account_id ON task
    WHEN OLD.control_account_id IS NOT NULL AND NEW.control_account_id IS NULL BEGIN
    INSERT INTO dirty_entity (entity, entity_id) VALUES ('task', NEW.rowid)
        ON CONFLICT (entity, entity_id) DO NOTHING;
END;

CREATE TRIGGER nota_azzeramento_task_parent_task_id AFTER UPDATE OF parent_task_id ON task
    WHEN OLD.parent_task_id IS NOT NULL AND NEW.parent_task_id IS NULL BEGIN
    INSERT INTO dirty_entity (entity, entity_id) VALUES ('task', NEW.rowid)
        ON CONFLICT (entity, entity_id) DO NOTHING;
END;

CREATE TRIGGER nota_azzeramento_task_kanban_board_id AFTER UPDATE OF kanban_board_id ON task
    WHEN OLD.kanban_board_id IS NOT NULL AND NEW.kanban_board_id IS NULL BEGIN
    INSERT INTO dirty_entity (entity, entity_id) VALUES ('task', NEW.rowid)
        ON CONFLICT (entity, entity_id) DO NOTHING;
END;

CREATE TRIGGER nota_azzeramento_punch_item_task_id AFTER UPDATE OF task_id ON punch_item
    WHEN OLD.task_id IS NOT NULL AND NEW.task_id IS NULL BEGIN
    INSERT INTO dirty_entity (entity, entity_id) VALUES ('punch_item', NEW.rowid)
        ON CONFLICT (entity, entity_id) DO NOTHING;
END;

CREATE TRIGGER nota_azzeramento_open_point_task_id AFTER UPDATE OF task_id ON open_point
    WHEN OLD.task_id IS NOT NULL AND NEW.task_id IS NULL BEGIN
    INSERT INTO dirty_entity (entity, entity_id) VALUES ('open_point', NEW.rowid)
        ON CONFLICT (entity, entity_id) DO NOTHING;
END;
)sql";

}  // namespace orvanta::sql_migrazioni
