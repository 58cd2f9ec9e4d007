/*
 * Pins the clock used by the date helpers to a given instant, and releases it on destruction.
 */
#include "tests/supporto/orologio_fisso.hpp"

#include <chrono>
#include <stdexcept>

#include "db/core/date.hpp"

namespace orvanta::test {

OrologioFisso::~OrologioFisso() { fissa_ora_utc(std::nullopt); }

void OrologioFisso::imposta(const std::string& istante) {
    const auto giorno = converti_data_in_giorno(istante.substr(0, 10));
    if (!giorno || istante.size() != 20) throw std::invalid_argument("istante non valido: " + istante);
    // Seconds since the epoch: day 1 at 01:02:03 gives 86400 + 3600 + 120 + 3 = 90123.
    const auto secondi = *giorno * 86400 + std::stoll(istante.substr(11, 2)) * 3600 +
                         std::stoll(istante.substr(14, 2)) * 60 + std::stoll(istante.substr(17, 2));
    fissa_ora_utc(std::chrono::system_clock::time_point(std::chrono::seconds(secondi)));
}

}  // namespace orvanta::test
