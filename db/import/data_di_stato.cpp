/*
 * Settles an optional typed date into the one stored form, refusing text it cannot read rather
 * than falling back to today.
 */
#include "db/import/data_di_stato.hpp"

#include "db/core/date.hpp"
#include "db/core/errore.hpp"
#include "db/core/testo.hpp"

namespace orvanta {

std::string data_di_stato(const std::optional<std::string>& testo) {
    if (!testo) return leggi_data_oggi_utc();
    auto data = normalizza_data(*testo);
    if (!data) throw ErroreComando("data di stato non valida: " + cita(*testo));
    return *data;
}

}  // namespace orvanta
