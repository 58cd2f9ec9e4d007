#include "db/colonne.hpp"

#include "db/task/riga_task.hpp"

namespace orvanta {

Json testo_o_nullo(const Istruzione& st, int col) {
    if (st.nullo(col)) return nullptr;
    return st.testo(col);
}

Json intero_o_nullo(const Istruzione& st, int col) {
    if (st.nullo(col)) return nullptr;
    return st.intero(col);
}

Json numero_o_nullo(const Istruzione& st, int col) {
    const auto numero = leggi_numero_opz(st, col);
    if (!numero) return nullptr;
    return *numero;
}

}  // namespace orvanta
