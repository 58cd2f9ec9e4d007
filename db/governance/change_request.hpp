#pragma once
// Change requests: the only road from a locked baseline to a different one.
// A request is recorded against the newest locked baseline still in use and
// decided once by the plan coordinator; approving it locks a new baseline
// derived from the starting one.
#include <cstdint>
#include <optional>
#include <string>

#include "db/core/connessione.hpp"

namespace orvanta {

/// Records a pending request against the project's newest locked, non-archived
/// baseline; answers its id.
int64_t crea_change_request(Connessione& conn, int64_t progetto_id, const std::string& richiedente,
                            const std::string& motivo, std::optional<double> delta_costo,
                            std::optional<double> delta_durata, const std::optional<std::string>& delta_scope);

/// Approves a pending request: a new locked baseline with the request's cost
/// change, and the decision, land together; answers the new baseline's id.
int64_t approva_change_request(Connessione& conn, int64_t progetto_id, std::optional<int64_t> attore_id, int64_t id);

/// Rejects a pending request.
void rifiuta_change_request(Connessione& conn, int64_t progetto_id, std::optional<int64_t> attore_id, int64_t id);

}  // namespace orvanta
