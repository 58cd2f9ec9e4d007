// Migration 38: the image of each row as the last pull wrote it. Saving a
// version compares a changed row with the newer of this image and the
// row's last commit here, so that a change made after a pull is measured
// against what the pull brought, not against an older commit of this copy.
#include "db/core/migrations/testi.hpp"

namespace orvanta::sql_migrazioni {

const char k0038_immagini_ricevute[] = R"sql(
CREATE TABLE sync_row_image (
    entity TEXT NOT NULL,
    entity_id INTEGER NOT NULL,
    image_json TEXT NOT NULL,
    local_seq INTEGER NOT NULL,
    PRIMARY KEY (entity, entity_id)
);
)sql";

}  // namespace orvanta::sql_migrazioni
