#pragma once
// Grids of the workbook and CSV loaders in tests: their rows as texts to
// compare with a table of expected rows, and a grid made from such a table.
#include <string>
#include <string_view>
#include <vector>

#include "formati/piani/tabular/griglia.hpp"

namespace orvanta::test {

using RigheTesto = std::vector<std::vector<std::string>>;

std::vector<std::string> testi_riga(RigaGriglia riga);
RigheTesto testi_righe(const Griglia& griglia);

/// A grid of these rows, whose cells view texts the grid keeps.
Griglia griglia_di(const std::vector<std::vector<std::string_view>>& righe, bool punto_migliaia = false);

}  // namespace orvanta::test
