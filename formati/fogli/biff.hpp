#pragma once
// What freexl does not tell of an xls: which cells hold a formula (it gives
// them empty), which numbers are shown as percentages (it gives no formats)
// and the serial of a date (it gives a text of its own reckoning, counting
// every fourth year as leap and any serial below 1 as 1900-01-01). All are
// read here from the workbook's own records. Reading is
// best effort: a file this cannot follow simply tells nothing, and freexl's
// reading of the cells stands.
#include <cstddef>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace orvanta {

struct FormatiBiff {
    using Posizione = std::pair<std::size_t, std::size_t>;  // row, column, from 0
    std::set<Posizione> formule;
    std::set<Posizione> percento;
    /// The number of each cell in a format that may show a date (the
    /// built-in date and time formats and any of the file's own), by position.
    std::vector<std::pair<Posizione, double>> numeri_in_formato;
    /// The number of the cell at `qui`, when `numeri_in_formato` holds it.
    std::optional<double> numero_in_formato(Posizione qui) const;
};

/// By sheet name: the formula cells and the percentage cells of each
/// worksheet of the xls file held in `file`.
std::unordered_map<std::string, FormatiBiff> leggi_formati_biff(std::string_view file);

}  // namespace orvanta
