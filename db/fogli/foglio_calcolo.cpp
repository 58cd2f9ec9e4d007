/*
 * Gathers sheet cells into a trimmed grid and picks the reader for a workbook. Cells go into
 * RaccoltaCelle in any order through aggiungi; compatta then sorts them, shifts them to the first
 * used row and column and empties the collection. leggi_primo_foglio goes by a known extension and
 * looks at the first bytes only for other names.
 */
#include "db/fogli/foglio_calcolo.hpp"

#include <algorithm>
#include <fstream>

#include "db/core/errore.hpp"
#include "db/import/leggi_piano.hpp"

namespace orvanta {

void RaccoltaCelle::aggiungi(std::size_t riga, std::size_t colonna, Cella cella) {
    if (cella.tipo == Cella::Tipo::vuota) return;
    voci.push_back({riga, colonna, std::move(cella)});
}

std::vector<std::vector<Cella>> RaccoltaCelle::compatta() {
    std::vector<std::vector<Cella>> righe;
    if (voci.empty()) return righe;
    // Stable, so of two cells added at one position the later one stays last and wins below.
    std::stable_sort(voci.begin(), voci.end(),
                     [](const Voce& a, const Voce& b) { return a.riga != b.riga ? a.riga < b.riga : a.colonna < b.colonna; });
    std::size_t prima_colonna = voci.front().colonna;
    for (const auto& v : voci) prima_colonna = std::min(prima_colonna, v.colonna);
    const std::size_t prima_riga = voci.front().riga;
    // Cells at (4, 2) and (6, 1) give three rows: the first lands in row 0, column 1, the second
    // in row 2, column 0, and row 1 stays empty.
    righe.resize(voci.back().riga - prima_riga + 1);
    for (auto& v : voci) {
        auto& riga = righe[v.riga - prima_riga];
        const std::size_t c = v.colonna - prima_colonna;
        if (riga.size() <= c) riga.resize(c + 1);
        riga[c] = std::move(v.cella);
    }
    voci.clear();
    return righe;
}

FoglioLetto leggi_primo_foglio(const std::string& percorso) {
    const std::string estensione = estensione_minuscola(percorso);
    if (estensione == "xlsx" || estensione == "xlsm") return leggi_primo_foglio_xlsx(percorso);
    if (estensione == "xls") return leggi_primo_foglio_xls(percorso);
    char firma[8] = {};
    std::ifstream file(percorso, std::ios::binary);
    file.read(firma, sizeof firma);
    // A file that cannot be opened gives zero bytes, matches neither signature and ends in the
    // error below.
    const std::string_view letta(firma, static_cast<std::size_t>(file.gcount()));
    if (letta.starts_with("PK\x03\x04")) return leggi_primo_foglio_xlsx(percorso);
    if (letta == std::string_view("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8)) return leggi_primo_foglio_xls(percorso);
    throw ErroreComando("Excel non leggibile: il file non è un workbook xlsx, xlsm o xls");
}

}  // namespace orvanta
