#include "db/core/importo.hpp"

#include <cmath>
#include <string>

#include "db/core/errore.hpp"

namespace orvanta {

void controlla_importo_non_negativo(double importo, std::string_view etichetta) {
    if (!std::isfinite(importo) || importo < 0)
        throw ErroreComando(std::string(etichetta) + " deve essere un importo positivo o zero");
}

}  // namespace orvanta
