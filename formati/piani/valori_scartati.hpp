#pragma once
// Values a plan cannot hold (a negative duration, a date no calendar day
// matches) are read as absent by every reader, which keeps them in the plan
// record; once the plan is read they become one warning per kind, which the
// preview, the commit and the re-sync all answer.
#include "formati/piani/piano_importato.hpp"

namespace orvanta {

/// Appends one warning for the negative durations and one for the dates
/// that do not exist, each counting the tasks and naming the first ones
/// with the value as the file writes it.
void avvisa_valori_scartati(PianoImportato& piano);

}  // namespace orvanta
