#pragma once
// A plan file turned into a new project, and an open project brought into
// line with a newer export of its plan.
#include "app/comandi/tabella_comandi.hpp"

namespace orvanta::comandi {

/// `EsitoImportPiano` {progetto, avvisi}.
Json commit_plan_import(ContestoComando& ctx);

/// `EsitoRisincronizzazione` {added, removed, moved, baselineChangedLocked, warnings}.
Json resync_plan(ContestoComando& ctx);

}  // namespace orvanta::comandi
