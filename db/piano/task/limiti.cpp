/*
 * Holds the upper-bound check on durations, throwing an ErroreComando beyond it.
 */
#include "db/piano/task/limiti.hpp"

#include <string>

#include "db/core/errore.hpp"

namespace orvanta {

void verifica_durata_entro_limite(double durata) {
    // Exactly 3660 passes; callers rule out NaN first.
    if (durata > static_cast<double>(kGiorniLavorativiMassimi))
        throw ErroreComando("la durata non può superare " + std::to_string(kGiorniLavorativiMassimi) +
                            " giorni lavorativi");
}

}  // namespace orvanta
