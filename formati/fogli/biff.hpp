#pragma once
// What freexl does not tell of an xls: which cells hold a formula (it gives
// them empty) and which numbers are shown as percentages (it gives no
// formats). Both are read here from the workbook's own records. Reading is
// best effort: a file this cannot follow simply tells nothing, and freexl's
// reading of the cells stands.
#include <cstddef>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace orvanta {

struct FormatiBiff {
    using Posizione = std::pair<std::size_t, std::size_t>;  // row, column, from 0
    std::set<Posizione> formule;
    std::set<Posizione> percento;
};

/// By sheet name: the formula cells and the percentage cells of each
/// worksheet of the xls file held in `file`.
std::unordered_map<std::string, FormatiBiff> leggi_formati_biff(std::string_view file);

}  // namespace orvanta
