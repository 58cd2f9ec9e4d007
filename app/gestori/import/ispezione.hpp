#pragma once
// A plan file looked at before anything is written: what it is and what it
// holds. The path is the plan file's, not a project's; nothing is opened for
// writing and nothing is left behind.
#include "app/comandi/tabella_comandi.hpp"

namespace orvanta::comandi {

/// {format, sizeBytes, estimatedTaskCount, detectedColumns}.
Json inspect_plan_file(ContestoComando& ctx);

/// {taskCount, resourceCount, assignmentCount, warnings, bacEstimate}.
Json preview_plan_import(ContestoComando& ctx);

}  // namespace orvanta::comandi
