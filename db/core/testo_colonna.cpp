/*
 * Turns a column of the current row into a checked string by its stored type, so a number is
 * refused rather than converted to text; leggi_testo builds on leggi_testo_opz and adds only the
 * refusal of null.
 */
#include "db/core/testo_colonna.hpp"

#include "db/core/testo_utf8.hpp"

namespace orvanta {
namespace {

[[noreturn]] void colonna_non_testuale(const Istruzione& st, int col) {
    throw ErroreComando("valore non testuale nella colonna " + st.nome_colonna(col) + " (indice " +
                        std::to_string(col) + ")");
}

}  // namespace

std::optional<std::string> leggi_testo_opz(const Istruzione& st, int col) {
    switch (st.tipo(col)) {
        case SQLITE_NULL:
            return std::nullopt;
        case SQLITE_TEXT: {
            std::string testo = st.testo(col);
            if (!utf8_valido(testo)) {
                throw ErroreComando("testo non UTF-8 nella colonna " + st.nome_colonna(col) + " (indice " +
                                    std::to_string(col) + ")");
            }
            return testo;
        }
        default:
            // Never returns, so this case needs no value after it.
            colonna_non_testuale(st, col);
    }
}

std::string leggi_testo(const Istruzione& st, int col) {
    auto testo = leggi_testo_opz(st, col);
    if (!testo) colonna_non_testuale(st, col);
    return *std::move(testo);
}

}  // namespace orvanta
