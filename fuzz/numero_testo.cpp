// The back end's reader of numbers written as text, shared by the date
// reader, the workbook and MS Project readers and the plan cells: on any
// text it gives a finite number or none, and a number it gives is read
// again the same from its own shortest decimal text.
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "db/core/numero_testo.hpp"
#include "fuzz/verifica.hpp"

using orvanta::fuzz::verifica;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t n) {
    const std::string_view testo(reinterpret_cast<const char*>(dati), n);
    const auto numero = orvanta::leggi_numero_decimale(testo);
    if (!numero) return 0;
    verifica(std::isfinite(*numero), "numero finito");
    char scritto[64];
    const auto fine = std::to_chars(scritto, scritto + sizeof scritto, *numero).ptr;
    verifica(orvanta::leggi_numero_decimale(std::string_view(scritto, fine - scritto)) == numero,
             "il numero riscritto si rilegge uguale");
    return 0;
}
