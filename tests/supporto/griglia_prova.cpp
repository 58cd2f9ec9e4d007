/*
 * Converts between loader grids and plain tables of text, so that tests can state expected rows or
 * make input grids by hand.
 */
#include "tests/supporto/griglia_prova.hpp"

namespace orvanta::test {

std::vector<std::string> testi_riga(RigaGriglia riga) { return {riga.begin(), riga.end()}; }

RigheTesto testi_righe(const Griglia& griglia) {
    RigheTesto testi;
    for (std::size_t r = 0; r < griglia.righe.size(); ++r) testi.push_back(testi_riga(griglia.righe[r]));
    return testi;
}

Griglia griglia_di(const std::vector<std::vector<std::string_view>>& righe, bool punto_migliaia) {
    Griglia griglia;
    griglia.punto_migliaia = punto_migliaia;
    for (const auto& riga : righe) {
        // The grid's own text store takes the string first, because the cell views what it
        // returns.
        for (const auto cella : riga) griglia.righe.aggiungi_cella(griglia.testi.conserva(std::string(cella)));
        griglia.righe.chiudi_riga();
    }
    return griglia;
}

}  // namespace orvanta::test
