// The date readers on any text: a date they accept is a real day written
// YYYY-MM-DD that reads back as itself, and a duration is a finite number.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "db/core/date.hpp"
#include "fuzz/verifica.hpp"

using orvanta::fuzz::verifica;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t n) {
    const std::string_view testo(reinterpret_cast<const char*>(dati), n);

    const auto data = orvanta::normalizza_data(testo);
    const auto giorno = orvanta::converti_data_in_giorno(testo);
    verifica(data.has_value() == giorno.has_value(), "data e numero del giorno letti insieme");
    if (data) {
        verifica(data->size() == 10 && (*data)[4] == '-' && (*data)[7] == '-', "data scritta AAAA-MM-GG");
        verifica(orvanta::normalizza_data(*data) == data, "una data normalizzata si rilegge uguale");
        verifica(orvanta::converti_giorno_in_data(*giorno) == *data, "il numero del giorno riscrive la data");
    }

    if (const auto ore = orvanta::converti_durata_iso_in_ore(testo)) verifica(std::isfinite(*ore), "durata finita");
    return 0;
}
