#pragma once
#include "formati/piani/piano_importato.hpp"
#include "formati/piani/tabular/griglia.hpp"

namespace orvanta {

/// The plan in a workbook or CSV grid: one task per named row below the
/// header, predecessors and resources read from their texts, warnings naming
/// the row. Fills `task`, `risorse`, `assegnazioni` and `avvisi`.
PianoImportato griglia_in_piano(const Griglia& griglia);

}  // namespace orvanta
