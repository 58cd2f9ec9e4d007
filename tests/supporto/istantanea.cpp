/*
 * Dumps tables to text so that two dumps can be compared for equality.
 */
#include "tests/supporto/istantanea.hpp"

namespace orvanta::test {

std::string istantanea(Connessione& conn, const std::vector<std::string>& tabelle) {
    std::string testo;
    for (const std::string& tabella : tabelle) {
        // The names are the tests' own.
        auto st = conn.prepara("SELECT * FROM " + tabella + " ORDER BY rowid");
        testo += tabella;
        while (st.passo()) {
            testo += "\n";
            // A bar ends each value: a row holding 1 and null in table t gives "t", then "1|NULL|"
            // on its own line.
            for (int c = 0; c < st.colonne(); ++c) testo += (st.nullo(c) ? "NULL" : st.testo(c)) + "|";
        }
        testo += "\n";
    }
    return testo;
}

}  // namespace orvanta::test
