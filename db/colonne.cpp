/*
 * Fetches each column as an optional, which keeps NULL apart from 0 or empty text, then hands it
 * to `valore_o_null`.
 */
#include "db/colonne.hpp"

#include "db/task/riga_task.hpp"

namespace orvanta {

Json testo_o_nullo(const Istruzione& st, int col) { return valore_o_null(st.testo_opz(col)); }

Json intero_o_nullo(const Istruzione& st, int col) { return valore_o_null(st.intero_opz(col)); }

Json numero_o_nullo(const Istruzione& st, int col) { return valore_o_null(leggi_numero_opz(st, col)); }

}  // namespace orvanta
