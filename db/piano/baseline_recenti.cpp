#include "db/piano/baseline_recenti.hpp"

#include "db/core/numero_colonna.hpp"

namespace orvanta {

std::string ordine_baseline_recenti(std::string_view alias) {
    const std::string t = alias.empty() ? std::string() : std::string(alias) + ".";
    // A row no copy ever sent has no global identity: its local id still
    // tells it from another of the same moment.
    return t + "created_at DESC, " + t + "global_uid DESC, " + t + "id DESC";
}

std::optional<double> bac_del_progetto(Connessione& conn, int64_t progetto_id) {
    auto st = conn.prepara("SELECT bac_total FROM baseline WHERE project_id = ?1 AND archiviata = 0 ORDER BY " +
                           ordine_baseline_recenti() + " LIMIT 1");
    st.lega(1, progetto_id);
    return st.passo() ? leggi_numero_opz(st, 0) : std::nullopt;
}

}  // namespace orvanta
