#pragma once
// Numbers read from REAL columns strictly. SQLite keeps a text that does not
// look like a number as text even in a REAL column; reading it as 0 would
// hide a damaged file behind plausible figures, so every read that uses such
// a value fails instead.
#include <optional>
#include <string_view>

#include "db/core/connessione.hpp"

namespace orvanta {

/// Null, or a number stored as real or integer; a text or blob there is an
/// error naming the column.
std::optional<double> leggi_numero_opz(const Istruzione& st, int col);

/// The same, with null read as 0.
double leggi_numero_o_zero(const Istruzione& st, int col);

/// The sum of the first column over every row of a query, nulls skipped,
/// each value read as above: the strict form of SQL's TOTAL().
template <typename... A>
double somma_colonna(Connessione& conn, std::string_view sql, const A&... valori) {
    auto st = conn.prepara(sql);
    st.lega_tutti(valori...);
    double somma = 0;
    while (st.passo()) somma += leggi_numero_o_zero(st, 0);
    return somma;
}

/// The number in the first column of the first row, null read as 0: the
/// strict form of Connessione::reale, which fails the same way on no row.
template <typename... A>
double leggi_numero(Connessione& conn, std::string_view sql, const A&... valori) {
    auto st = conn.prepara(sql);
    st.lega_tutti(valori...);
    if (!st.passo()) throw ErroreComando("Query returned no rows");
    return leggi_numero_o_zero(st, 0);
}

}  // namespace orvanta
