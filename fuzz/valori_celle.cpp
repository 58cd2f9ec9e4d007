// The loose readers of workbook and CSV plan cells on any text: the first
// byte picks the readers' options, the rest is the cell. A number or a
// duration read is a finite number; a date read is a real day written
// YYYY-MM-DD, as the date normaliser reads it back.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "db/core/date.hpp"
#include "formati/piani/tabular/valori.hpp"
#include "fuzz/verifica.hpp"

using orvanta::fuzz::verifica;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t n) {
    if (n == 0) return 0;
    const bool punto_migliaia = (dati[0] & 1) != 0;
    const bool mese_prima = (dati[0] & 2) != 0;
    const std::string_view testo(reinterpret_cast<const char*>(dati) + 1, n - 1);

    if (const auto numero = orvanta::analizza_numero(testo, punto_migliaia))
        verifica(std::isfinite(*numero), "numero finito");
    if (const auto giorni = orvanta::durata_in_giorni(testo, punto_migliaia))
        verifica(std::isfinite(*giorni), "durata finita");
    orvanta::analizza_si_no(testo);
    const auto letta = orvanta::analizza_data(testo, mese_prima);
    if (letta.data)
        verifica(orvanta::normalizza_data(*letta.data) == letta.data, "data AAAA-MM-GG di un giorno esistente");
    verifica(!(letta.data && letta.fuori_calendario), "una data letta non è fuori calendario");
    orvanta::ordine_data(testo);
    return 0;
}
