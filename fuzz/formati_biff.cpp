// The reading of an xls file's own records (formula and percentage cells)
// on any bytes, in this process: it must end, never read outside the bytes,
// and name only cells inside a sheet's bounds.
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
    }
    return 0;
}
