/*
 * Checks numbers before they are written and throws an ErroreComando whose text starts with the
 * caller's label, so a check that returns means the value passed.
 */
#include "db/core/importo.hpp"

#include <cmath>
#include <string>

#include "db/core/errore.hpp"

namespace orvanta {

void controlla_importo_non_negativo(double importo, std::string_view etichetta) {
    // The isfinite test is what catches NaN, since NaN < 0 is false; −0 passes because it is not
    // less than zero.
    if (!std::isfinite(importo) || importo < 0)
        throw ErroreComando(std::string(etichetta) + " deve essere un importo positivo o zero");
}

void controlla_numero_non_negativo(double numero, std::string_view etichetta) {
    if (!std::isfinite(numero) || numero < 0)
        throw ErroreComando(std::string(etichetta) + " deve essere un numero positivo o zero");
}

void controlla_totale_finito(double totale, std::string_view etichetta) {
    // Looks at the sum, not its parts: 1e308 and 1e308 are both finite, but their total is
    // infinity. A negative total passes.
    if (!std::isfinite(totale)) throw ErroreComando(std::string(etichetta) + " supererebbe il massimo rappresentabile");
}

}  // namespace orvanta
