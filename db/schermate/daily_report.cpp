/*
 * Finds a project's daily report by exact text match on its date, with no result when none
 * matches.
 */
#include "db/schermate/daily_report.hpp"

namespace orvanta {

std::optional<int64_t> trova_daily_report(Connessione& conn, int64_t progetto_id, std::string_view data) {
    return conn.intero_opz("SELECT id FROM daily_report WHERE project_id = ?1 AND report_date = ?2", progetto_id,
                           data);
}

}  // namespace orvanta
