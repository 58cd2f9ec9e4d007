#pragma once
// The cells of a workbook as its readers hand them over: one sheet in rows,
// a sheet kept sparse, and a whole workbook's chosen sheets.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace orvanta {

struct Cella {
    enum class Tipo { vuota, testo, numero, booleano, errore };
    Tipo tipo = Tipo::vuota;
    std::string testo;  // text, or the error's display text
    double numero = 0;  // number, or 1/0 for a boolean
    bool data = false;  // a number shown as a date
    bool percento = false;  // a number shown as a percentage
    bool formula = false;  // empty: a formula whose result the file does not give
};

/// Days between the 1904 date system's serial 0 and the 1900 system's, to
/// add to a 1904 serial before reading it as a 1900 one.
inline constexpr double kScarto1904 = 1462;

struct FoglioLetto {
    std::string nome;
    // From the first used row and column; each row holds its cells up to its
    // last value, so a stray far cell costs one row, not the whole rectangle.
    std::vector<std::vector<Cella>> righe;
    bool data_1904 = false;  // date serials count from 1904-01-01
};

/// A sheet's used area holding only the cells that have a value, so that a
/// far stray cell costs one entry. Positions count from the area's first
/// row and first column.
struct GrigliaSparsa {
    struct Voce {
        std::size_t riga, colonna;
        Cella cella;
    };
    std::vector<Voce> voci;  // by row, then column; one per position
    std::size_t righe = 0, colonne = 0;  // height and width of the used area
    /// The cell at (riga, colonna), or null when it holds nothing.
    const Cella* cella(std::size_t riga, std::size_t colonna) const;
};

/// Adds `cella` at (riga, colonna) of the sheet's whole grid, counted from 0;
/// `compatta` then moves the grid to the used area.
struct RaccoltaCelle {
    using Voce = GrigliaSparsa::Voce;
    std::vector<Voce> voci;
    void aggiungi(std::size_t riga, std::size_t colonna, Cella cella);
    std::vector<std::vector<Cella>> compatta();
    /// The same area kept sparse; a position given twice keeps its last cell.
    GrigliaSparsa compatta_sparsa();
};

/// A workbook that cannot be read, with the reason: a damaged or foreign
/// file, or one refused as hostile (a DTD, a part inflating beyond the
/// caps, a cell reference beyond XFD1048576).
struct ErroreLibro : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// Inflated bytes allowed for one part of an xlsx package, and for all the
/// parts one read opens together.
inline constexpr std::uint64_t kMassimoParte = 256ull << 20;
inline constexpr std::uint64_t kMassimoLibro = 256ull << 20;

struct LibroLetto {
    std::vector<std::string> nomi;  // every sheet, in workbook order
    std::vector<std::optional<GrigliaSparsa>> fogli;  // by position: loaded, or not asked for or unreadable
    std::vector<std::string> errori;  // by position: why an asked-for sheet could not be loaded, else empty
    bool data_1904 = false;  // date serials count from 1904-01-01
};

}  // namespace orvanta
