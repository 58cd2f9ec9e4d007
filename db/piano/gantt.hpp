#pragma once
// The Gantt data: per task the planned bar, a comparison baseline's bar,
// the current progress, the predecessor links and the depth in the parent
// hierarchy. The page lays the chart out; this only gathers the rows.
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

#include "db/core/connessione.hpp"

namespace orvanta {

/// Parent links above each task of the project, at most 20: a parent
/// outside the project counts once, and a cycle of parent links ends at 20.
std::unordered_map<int64_t, int> calcola_livelli_task(Connessione& conn, int64_t progetto_id);

/// `RigaGantt` {id, uid, nome, wbs, inizio, fine, inizioBaseline,
/// fineBaseline, durataGiorni, critico, riepilogo, milestone, pct,
/// predecessori, livello} in the order of the task lists, as JSON text
/// written row by row. The baseline is `baseline_id` as given, else the
/// project's newest startup baseline.
std::string gantt_elenco(Connessione& conn, int64_t progetto_id, std::optional<int64_t> baseline_id);

}  // namespace orvanta
