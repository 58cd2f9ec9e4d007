#include "db/core/migrations/schema.hpp"

namespace orvanta {

std::string testo_schema(Connessione& conn) {
    // Automatic indexes have no statement; sqlite_sequence and the like are
    // SQLite's.
    auto st = conn.prepara(
        "SELECT sql FROM sqlite_schema WHERE sql IS NOT NULL AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
        "ORDER BY type = 'view', tbl_name, CASE type WHEN 'table' THEN 0 WHEN 'index' THEN 1 ELSE 2 END, name");
    std::string testo;
    while (st.passo()) {
        testo += st.vista_testo(0);
        testo += ";\n\n";
    }
    if (!testo.empty()) testo.pop_back();
    return testo;
}

}  // namespace orvanta
