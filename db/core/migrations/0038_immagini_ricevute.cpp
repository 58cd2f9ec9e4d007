// Migration 38: the image of each row as the last pull wrote it. Saving a
// version compares a changed row with the newer of this image and the
// row's last commit here, so that a change made after a pull is measured
// against what the pull brought, not against an older commit of this copy.
// And a mark that makes a row travel with the next version even when it
// ends as it began: dates that links or children derived elsewhere, and
// that are this copy's own once they are gone.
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
)sql";

}  // namespace orvanta::sql_migrazioni
