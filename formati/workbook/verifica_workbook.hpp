#pragma once
// Cross-checks of a workbook read back: the project start against the
// estimate rows, the checkpoints against the project dates and against
// each other. Dates are compared as ISO texts.
#include "formati/workbook/dati_workbook.hpp"

namespace orvanta {

/// Appends the checks' findings to `dati.avvisi`; never fails.
void verifica_workbook(DatiWorkbook& dati);

}  // namespace orvanta
