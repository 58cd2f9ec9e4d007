#pragma once
// Reading the cells of a workbook's first sheet: xlsx and xlsm through
// libzip and libxml2's pull reader (each sheet streamed, never inflated
// whole), xls through freexl. The type comes from the extension, else from
// the file's signature.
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
};

struct FoglioLetto {
    std::string nome;
    // From the first used row and column; each row holds its cells up to its
    // last value, so a stray far cell costs one row, not the whole rectangle.
    std::vector<std::vector<Cella>> righe;
    bool data_1904 = false;  // date serials count from 1904-01-01
};

/// The first sheet of the workbook at `percorso`. Failures read "Excel non
/// leggibile: {}", "il workbook non contiene fogli" or "foglio «{}» non
/// leggibile: {}".
FoglioLetto leggi_primo_foglio(const std::string& percorso);

FoglioLetto leggi_primo_foglio_xlsx(const std::string& percorso);
FoglioLetto leggi_primo_foglio_xls(const std::string& percorso);

/// Adds `cella` at (riga, colonna) of the sheet's whole grid, counted from 0;
/// `compatta_foglio` then moves the grid to the used area.
struct RaccoltaCelle {
    struct Voce {
        std::size_t riga, colonna;
        Cella cella;
    };
    std::vector<Voce> voci;
    void aggiungi(std::size_t riga, std::size_t colonna, Cella cella);
    std::vector<std::vector<Cella>> compatta();
};

}  // namespace orvanta
