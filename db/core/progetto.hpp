#pragma once
// The project's synchronisation secret (the key that signs hub packages) and
// fingerprint (the lineage a hub and its copies share).
#include "db/core/connessione.hpp"

namespace orvanta {

/// Gives the first project row a new secret and fingerprint where they are
/// NULL; a present value is never changed. No project row: nothing happens.
void assicura_sync_secret(Connessione& conn);

}  // namespace orvanta
