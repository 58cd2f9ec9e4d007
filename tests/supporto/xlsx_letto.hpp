#pragma once
// An xlsx file read back as the spreadsheet programs see it, straight from
// its parts (libzip, libxml2), independent of the code that wrote it: each
// sheet in workbook order with its visibility and its cells as stored.
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace orvanta::test {

struct CellaLetta {
    std::string tipo;                    // the t attribute: "s", "str", "n" when absent …
    std::optional<std::string> formula;  // the <f> text, without its "="
    std::optional<std::string> valore;   // the <v> text as stored (the string itself for "s")
    std::string formato_numero;          // the number format code; "General" for the default
    std::string sfondo;                  // the solid fill as RRGGBB, empty when none
    bool grassetto = false;
    bool corsivo = false;
};

struct FoglioLetto {
    std::string nome;
    bool nascosto = false;
    std::string xml;  // the sheet part as written
    std::map<std::string, CellaLetta> celle;

    /// The cell at `riferimento` (e.g. "B6"); nullptr when none is stored.
    const CellaLetta* cella(const std::string& riferimento) const;
};

struct GraficoLetto {
    std::string tipo;                  // the plot element, e.g. "lineChart"
    std::vector<std::string> testi;    // title and series names, in document order
    std::vector<std::string> formule;  // every range (<c:f>), in document order
};

struct XlsxLetto {
    std::vector<FoglioLetto> fogli;
    std::vector<GraficoLetto> grafici;  // in part-name order
    std::vector<std::string> ancore;    // the top-left cell of every drawing anchor

    const FoglioLetto& foglio(const std::string& nome) const;
};

/// Reads the file; a missing part or malformed XML fails the test.
XlsxLetto leggi_xlsx(const std::string& percorso);

}  // namespace orvanta::test
