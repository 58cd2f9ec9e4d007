#pragma once
// The grid that the workbook and CSV loaders make: rows of cell texts in file
// order, a cell never absent inside its row (an empty cell is the empty text).
// Cells are views: into the file's text, which the grid keeps, or into a text
// kept for a cell that reads otherwise than the file holds it.
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace orvanta {

using RigaGriglia = std::vector<std::string_view>;

/// The texts the cells view. A deque leaves what it holds in place when it
/// grows and when it is moved; a copy would leave the cells viewing the
/// original's texts, so there is none.
class TestiGriglia {
public:
    TestiGriglia() = default;
    TestiGriglia(TestiGriglia&&) = default;
    TestiGriglia& operator=(TestiGriglia&&) = default;
    TestiGriglia(const TestiGriglia&) = delete;
    TestiGriglia& operator=(const TestiGriglia&) = delete;

    std::string_view conserva(std::string testo) { return testi_.emplace_back(std::move(testo)); }

private:
    std::deque<std::string> testi_;
};

struct Griglia {
    std::vector<RigaGriglia> righe;
    // A CSV split on ";" is an Italian file: there "1.234" is a whole number
    // with a thousands point, not one and a bit.
    bool punto_migliaia = false;
    TestiGriglia testi;
};

}  // namespace orvanta
