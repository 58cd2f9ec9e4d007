/*
 * Decides by the storage class SQLite reports for the value, not by its content, so text is
 * refused even when it spells a number.
 */
#include "db/core/numero_colonna.hpp"

#include <string>

namespace orvanta {

std::optional<double> leggi_numero_opz(const Istruzione& st, int col) {
    switch (st.tipo(col)) {
        case SQLITE_NULL:
            return std::nullopt;
        case SQLITE_INTEGER:
        case SQLITE_FLOAT:
            return st.reale(col);
        default:
            throw ErroreComando("valore non numerico nella colonna " + st.nome_colonna(col) + " (indice " +
                                std::to_string(col) + ")");
    }
}

// Only null becomes 0; the error for text or blob still passes through.
double leggi_numero_o_zero(const Istruzione& st, int col) { return leggi_numero_opz(st, col).value_or(0.0); }

}  // namespace orvanta
