#pragma once
// The XML parser checks each new attribute of an element against all the
// ones before it, so an element with a hundred thousand attributes holds the
// only thread for minutes. The bytes are scanned before the parser sees
// them and such an element is refused: no plan or workbook part needs more
// than a few dozen attributes (namespace declarations included) on one
// element.
#include <cstddef>
#include <string_view>

namespace orvanta {

/// Attributes, namespace declarations included, allowed on one element.
inline constexpr std::size_t kMassimoAttributiXml = 256;

/// "un elemento XML ha più di 256 attributi"
extern const char* const kTroppiAttributiXml;

/// Follows the markup across the blocks of one document as they arrive.
class LimiteAttributiXml {
public:
    /// False once an element of the blocks seen so far has more attributes
    /// than the bound; it stays false.
    bool scorri(std::string_view blocco);

private:
    enum class Stato { testo, minore, esclamativo, tag, commento, cdata, dichiarazione };
    Stato stato_ = Stato::testo;
    char virgolette_ = 0;
    std::size_t attributi_ = 0;
    char inizio_[8] = {};  // "!" and the bytes after it while they may open a comment or CDATA
    std::size_t letti_ = 0;
    std::size_t avanzamento_ = 0;  // closing dashes or brackets seen
    bool superato_ = false;
};

}  // namespace orvanta
