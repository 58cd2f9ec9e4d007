#pragma once
// An open project brought into line with a newer export of its plan: the
// planned dates, float and critical flag of the tasks both share follow the
// file, as far as the links and summaries let them, the file's progress
// lands in a snapshot of its own, and what the file adds, drops or moves is
// only reported. Tasks, WBS, links, resources and assignments stay as they
// are. Like any edit, the re-sync travels: the task rows it changes are
// noted, and the progress it lays goes in entries of its snapshot.
#include <cstdint>
#include <string>

#include "db/core/connessione.hpp"
#include "db/core/json.hpp"
#include "formati/piani/piano_importato.hpp"

namespace orvanta {

/// Applies `piano`, read from the file `nome_file`, to the project inside
/// the caller's transaction, in the 'resync' snapshot dated `data_di_stato`
/// (YYYY-MM-DD), and settles the plan. A new snapshot starts from the
/// progress of that date, so progress and actual cost approved by then stay;
/// the file's values are laid over it, and over the later snapshots, where
/// no approval stands over them (`registra_voce_da_file`).
/// Answers `EsitoRisincronizzazione` {added, removed, moved,
/// baselineChangedLocked, warnings}.
Json risincronizza_piano(Connessione& conn, int64_t progetto_id, const PianoImportato& piano,
                         const std::string& nome_file, const std::string& data_di_stato);

}  // namespace orvanta
