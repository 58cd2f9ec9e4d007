#pragma once
// The grid that the workbook and CSV loaders make: rows of cell texts in file
// order, a cell never absent inside its row (an empty cell is the empty text).
// Cells are views: into the file's text, which the grid keeps, or into a text
// kept for a cell that reads otherwise than the file holds it.
#include <cstddef>
#include <deque>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvanta {

/// One row's cells, in column order.
using RigaGriglia = std::span<const std::string_view>;

/// The rows laid flat: every cell in one array, each row the run of cells
/// up to its end. A plan of ten thousand rows costs two arrays, not ten
/// thousand and one.
class RigheGriglia {
public:
    std::size_t size() const { return fini_.size(); }
    bool empty() const { return fini_.empty(); }
    RigaGriglia operator[](std::size_t r) const {
        const std::size_t inizio = r == 0 ? 0 : fini_[r - 1];
        return {celle_.data() + inizio, fini_[r] - inizio};
    }
    RigaGriglia back() const { return (*this)[size() - 1]; }

    void riserva(std::size_t righe, std::size_t celle) {
        fini_.reserve(righe);
        celle_.reserve(celle);
    }
    /// A cell of the row being built; `chiudi_riga` ends that row.
    void aggiungi_cella(std::string_view cella) { celle_.push_back(cella); }
    void chiudi_riga() { fini_.push_back(celle_.size()); }

private:
    std::vector<std::string_view> celle_;
    std::vector<std::size_t> fini_;  // per row, the index past its last cell
};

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
    RigheGriglia righe;
    // A CSV split on ";" is an Italian file: there "1.234" is a whole number
    // with a thousands point, not one and a bit.
    bool punto_migliaia = false;
    TestiGriglia testi;
    // (row, column) of each formula cell whose result the file does not give:
    // its cell reads empty.
    std::vector<std::pair<std::size_t, std::size_t>> formule_senza_valore;
    // (row, column) of each date cell whose serial names no calendar day
    // (below 1, past 9999-12-31): its cell reads as the serial.
    std::vector<std::pair<std::size_t, std::size_t>> date_inesistenti;
};

}  // namespace orvanta
