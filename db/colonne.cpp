#include "db/colonne.hpp"

#include <string>

namespace orvanta {
namespace {

[[noreturn]] void tipo_non_valido(const Istruzione& st, int col) {
    throw ErroreComando("valore di tipo non valido nella colonna «" + st.nome_colonna(col) + "»");
}

}  // namespace

Json testo_o_nullo(const Istruzione& st, int col) {
    if (st.nullo(col)) return nullptr;
    return st.testo(col);
}

Json intero_o_nullo(const Istruzione& st, int col) {
    switch (st.tipo(col)) {
        case SQLITE_NULL: return nullptr;
        case SQLITE_INTEGER: return st.intero(col);
        default: tipo_non_valido(st, col);
    }
}

Json numero_o_nullo(const Istruzione& st, int col) {
    switch (st.tipo(col)) {
        case SQLITE_NULL: return nullptr;
        case SQLITE_INTEGER:
        case SQLITE_FLOAT: return st.reale(col);
        default: tipo_non_valido(st, col);
    }
}

bool leggi_flag(const Istruzione& st, int col) {
    if (st.tipo(col) != SQLITE_INTEGER) tipo_non_valido(st, col);
    return st.intero(col) != 0;
}

}  // namespace orvanta
