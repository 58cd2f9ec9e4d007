#pragma once
#include <string>
#include <vector>

#include "formati/fogli/celle.hpp"
#include "formati/piani/tabular/griglia.hpp"

namespace orvanta {

/// The grid of the workbook's first sheet, from its first used row and column.
Griglia carica_foglio(const std::string& percorso);

/// The texts of one row of cells: whole numbers without a point, others in the
/// shortest decimal text that reads back the same, dates as YYYY-MM-DD,
/// percentages as shown ("50%"), booleans "true"/"false", errors as shown.
std::vector<std::string> cella_in_testo(const std::vector<Cella>& riga, bool data_1904 = false);

}  // namespace orvanta
