/*
 * Throws ErroreComando, led by the caller's label, when a present amount is negative, infinite or
 * NaN.
 */
#include "db/importo.hpp"

#include <cmath>
#include <string>

#include "db/errore.hpp"

namespace orvanta {

void controlla_importo(std::string_view etichetta, std::optional<double> importo) {
    if (importo && (!std::isfinite(*importo) || *importo < 0))
        throw ErroreComando(std::string(etichetta) + " deve essere un importo positivo o zero");
}

}  // namespace orvanta
