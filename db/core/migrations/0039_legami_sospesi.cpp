// Migration 39: the links a pull left out because their predecessor had
// been deleted on this copy. The hub and the other copies still hold them;
// if this copy later takes the predecessor back, they are made again here.
#include "db/core/migrations/testi.hpp"

namespace orvanta::sql_migrazioni {

const char k0039_legami_sospesi[] = R"sql(
CREATE TABLE sync_detached_link (
    succ_global_uid TEXT NOT NULL,
    pred_global_uid TEXT NOT NULL,
    type TEXT NOT NULL CHECK (type IN ('FS', 'SS', 'FF', 'SF')),
    lag_minutes INTEGER NOT NULL,
    PRIMARY KEY (succ_global_uid, pred_global_uid)
);
)sql";

}  // namespace orvanta::sql_migrazioni
