/*
 * Gathers a sheet's non-empty cells in arrival order, then moves them to the used area, either as
 * full rows or as a sparse list. Both forms sort the shared list, measure the area and leave the
 * list empty, so a collection is compacted once. The sparse list's order is what its lookup by
 * position depends on.
 */
#include "formati/fogli/celle.hpp"

#include <algorithm>

namespace orvanta {

void RaccoltaCelle::aggiungi(std::size_t riga, std::size_t colonna, Cella cella) {
    // An empty cell is kept when it marks a formula without a result; other empty ones would only
    // widen the used area.
    if (cella.tipo == Cella::Tipo::vuota && !cella.formula) return;
    voci.push_back({riga, colonna, std::move(cella)});
}

std::vector<std::vector<Cella>> RaccoltaCelle::compatta() {
    std::vector<std::vector<Cella>> righe;
    if (voci.empty()) return righe;
    // The stable sort leaves cells of one position in arrival order, so the last one added
    // overwrites the others below.
    std::stable_sort(voci.begin(), voci.end(),
                     [](const Voce& a, const Voce& b) { return a.riga != b.riga ? a.riga < b.riga : a.colonna < b.colonna; });
    std::size_t prima_colonna = voci.front().colonna;
    for (const auto& v : voci) prima_colonna = std::min(prima_colonna, v.colonna);
    const std::size_t prima_riga = voci.front().riga;
    // Rows between used ones stay empty: cells in rows 4 and 6 give three rows, the middle one
    // without cells.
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

GrigliaSparsa RaccoltaCelle::compatta_sparsa() {
    GrigliaSparsa griglia;
    // Only values: an empty formula cell reads as no cell here.
    std::erase_if(voci, [](const Voce& v) { return v.cella.tipo == Cella::Tipo::vuota; });
    if (voci.empty()) return griglia;
    std::stable_sort(voci.begin(), voci.end(),
                     [](const Voce& a, const Voce& b) { return a.riga != b.riga ? a.riga < b.riga : a.colonna < b.colonna; });
    std::size_t prima_colonna = voci.front().colonna, ultima_colonna = voci.front().colonna;
    for (const auto& v : voci) {
        prima_colonna = std::min(prima_colonna, v.colonna);
        ultima_colonna = std::max(ultima_colonna, v.colonna);
    }
    const std::size_t prima_riga = voci.front().riga;
    griglia.righe = voci.back().riga - prima_riga + 1;
    griglia.colonne = ultima_colonna - prima_colonna + 1;
    for (auto& v : voci) {
        v.riga -= prima_riga;
        v.colonna -= prima_colonna;
        auto& tenute = griglia.voci;
        if (!tenute.empty() && tenute.back().riga == v.riga && tenute.back().colonna == v.colonna)
            tenute.back() = std::move(v);
        else
            tenute.push_back(std::move(v));
    }
    voci.clear();
    voci.shrink_to_fit();
    return griglia;
}

const Cella* GrigliaSparsa::cella(std::size_t riga, std::size_t colonna) const {
    // Binary search, valid because the entries are sorted by row, then column.
    const auto it = std::lower_bound(voci.begin(), voci.end(), std::pair(riga, colonna), [](const Voce& v, const auto& p) {
        return v.riga != p.first ? v.riga < p.first : v.colonna < p.second;
    });
    return it != voci.end() && it->riga == riga && it->colonna == colonna ? &it->cella : nullptr;
}

}  // namespace orvanta
