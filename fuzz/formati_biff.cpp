// The reading of an xls file's own records (formula and percentage cells,
// the numbers of cells that may show a date) on any bytes, in this process:
// it must end, never read outside the bytes, and name only cells inside a
// sheet's bounds, each number once and found again by its cell.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "formati/fogli/biff.hpp"
#include "fuzz/verifica.hpp"

using orvanta::fuzz::verifica;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t n) {
    const auto formati = orvanta::leggi_formati_biff(std::string_view(reinterpret_cast<const char*>(dati), n));
    for (const auto& [nome, f] : formati) {
        for (const auto& [riga, colonna] : f.formule) verifica(riga <= 0xFFFF && colonna <= 0xFFFF, "cella nei limiti");
        for (const auto& [riga, colonna] : f.percento) verifica(riga <= 0xFFFF && colonna <= 0xFFFF, "cella nei limiti");
        for (std::size_t i = 0; i < f.numeri_in_formato.size(); ++i) {
            const auto& dove = f.numeri_in_formato[i].first;
            verifica(dove.first <= 0xFFFF && dove.second <= 0xFFFF, "cella nei limiti");
            verifica(i == 0 || f.numeri_in_formato[i - 1].first < dove, "un numero per cella, in ordine");
            verifica(f.numero_in_formato(dove).has_value(), "il numero di una cella si ritrova");
        }
    }
    return 0;
}
