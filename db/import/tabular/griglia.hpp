#pragma once
// The grid that the workbook and CSV loaders make: rows of cell texts in file
// order, a cell never absent inside its row (an empty cell is the empty text).
#include <string>
#include <vector>

namespace orvanta {

using RigaGriglia = std::vector<std::string>;

struct Griglia {
    std::vector<RigaGriglia> righe;
    // A CSV split on ";" is an Italian file: there "1.234" is a whole number
    // with a thousands point, not one and a bit.
    bool punto_migliaia = false;
};

}  // namespace orvanta
