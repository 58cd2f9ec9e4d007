#pragma once
// The Gantt data: per task the planned bar, a comparison baseline's bar,
// the current progress, the predecessor links and the depth in the parent
// hierarchy. The page lays the chart out; this only gathers the rows.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "db/core/connessione.hpp"
#include "db/core/scrittore_json.hpp"

namespace orvanta {

/// Each task's depth in the parent hierarchy, held by id in sorted arrays
/// rather than a hash map: the Gantt data keeps it beside its answer.
class LivelliTask {
public:
    /// The task's level; 0 for an id that is not one of the project's tasks.
    int di(int64_t task_id) const;

private:
    friend LivelliTask calcola_livelli_task(Connessione& conn, int64_t progetto_id);
    std::vector<int64_t> id_;  // ascending
    std::vector<int8_t> livello_;
};

/// Parent links above each task of the project, at most 20: a parent
/// outside the project counts once, and a cycle of parent links ends at 20.
LivelliTask calcola_livelli_task(Connessione& conn, int64_t progetto_id);

/// `RigaGantt` {id, uid, nome, wbs, inizio, fine, inizioBaseline,
/// fineBaseline, durataGiorni, critico, riepilogo, milestone, pct,
/// predecessori, livello} in the order of the task lists, as JSON text
/// written row by row. The baseline is `baseline_id` as given, else the
/// project's newest startup baseline.
/// With `consegna`, the text is handed to it as it is written and only its
/// last part, from the last hand-over on, is returned.
std::string gantt_elenco(Connessione& conn, int64_t progetto_id, std::optional<int64_t> baseline_id,
                         const ConsegnaJson& consegna = {});

}  // namespace orvanta
