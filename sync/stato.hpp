#pragma once
// The sync status: what this file knows of its hub beside the hub's own
// revision and the local work still waiting to be saved or pushed.
#include "db/core/connessione.hpp"
#include "db/core/json.hpp"

namespace orvanta {

/// `StatoSync`. Reads only; the hub folder is looked at without its lock.
Json stato_sync(Connessione& conn);

}  // namespace orvanta
