#pragma once
// What a plan file says about progress and about its plan, written into a
// new project as its first status snapshot and its first baseline, with the
// planned value of each task spread evenly over its weekdays.
#include <cstdint>
#include <string>
#include <vector>

#include "db/core/connessione.hpp"
#include "db/import/scrivi_piano.hpp"
#include "formati/piani/piano_importato.hpp"

namespace orvanta {

/// The row ids of the plan's tasks, by their position in the plan.
using IdTaskPiano = std::vector<int64_t>;

/// Whether the file records any progress for the task.
bool ha_avanzamento(const TaskPiano& t);

/// The 'import_piano' snapshot dated `data_di_stato` with a row per task
/// that has progress; nothing when no task has any.
void scrivi_primo_snapshot(Connessione& conn, const PianoImportato& piano, int64_t progetto_id, const IdTaskPiano& id_task,
                           const std::string& data_di_stato);

/// The first baseline with its per-task and per-day rows, when some task
/// has a planned date; adds the linear planned-value warning to `avvisi`
/// when it spread a cost.
void scrivi_prima_baseline(Connessione& conn, const PianoImportato& piano, int64_t progetto_id,
                           const IdTaskPiano& id_task, const OpzioniCommit& opzioni, const std::string& ora,
                           std::vector<std::string>& avvisi);

}  // namespace orvanta
