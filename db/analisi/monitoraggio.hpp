#pragma once
// The raw material of earned-value analysis. The page's engine computes every
// measure from these rows; the back end only reads and shapes them.
#include <cstdint>
#include <string>

#include "db/core/connessione.hpp"
#include "db/core/json.hpp"
#include "db/core/scrittore_json.hpp"

namespace orvanta {

/// `DatiMonitoraggio` {wbs, task, snapshot, checkpoint} of the project, read
/// with a fixed number of queries whatever the size of the plan and written
/// as JSON text as it is read.
/// With `consegna`, the text is handed to it as it is written and only its
/// last part, from the last hand-over on, is returned.
std::string dati_monitoraggio(Connessione& conn, int64_t progetto_id, const ConsegnaJson& consegna = {});

/// `RiepilogoDashboard`: counts over the leaf tasks, the newest live BAC, the
/// mean current progress, the latest status date and per-task anomalies.
Json riepilogo_dashboard(Connessione& conn, int64_t progetto_id);

}  // namespace orvanta
