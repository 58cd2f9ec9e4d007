/*
 * Turns both dates into day numbers and walks them one by one, keeping those with a weekday index
 * below 5: Friday to Monday gives two dates.
 */
#include "db/import/giorni_feriali.hpp"

#include "db/core/date.hpp"

namespace orvanta {

std::vector<std::string> giorni_feriali_tra(std::string_view inizio, std::string_view fine) {
    std::vector<std::string> giorni;
    const auto primo = converti_data_in_giorno(inizio);
    const auto ultimo = converti_data_in_giorno(fine);
    if (!primo || !ultimo || *ultimo < *primo) return giorni;
    for (NumeroGiorno g = *primo; g <= *ultimo; ++g)
        if (indice_giorno_settimana(g) < 5) giorni.push_back(converti_giorno_in_data(g));
    return giorni;
}

}  // namespace orvanta
