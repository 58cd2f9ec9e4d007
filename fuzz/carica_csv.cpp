// The CSV loader on any bytes: it refuses only with its own message, and
// the grid it gives holds UTF-8 text that the rows reader takes or refuses
// with one of its messages.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "db/core/errore.hpp"
#include "formati/piani/tabular/carica_csv.hpp"
#include "fuzz/griglia_verificata.hpp"

using orvanta::fuzz::verifica;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t n) {
    orvanta::Griglia griglia;
    try {
        griglia = orvanta::carica_csv(std::string(reinterpret_cast<const char*>(dati), n));
    } catch (const orvanta::ErroreComando& e) {
        verifica(std::string_view(e.what()).starts_with("CSV non valido: "), "rifiuto con il messaggio del CSV");
        return 0;
    }
    orvanta::fuzz::verifica_griglia(griglia);
    return 0;
}
