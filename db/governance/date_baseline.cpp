/*
 * Loads the task dates stored in baseline_task into a map keyed by task id, either from one
 * baseline or merged across the startup baselines.
 */
#include "db/governance/date_baseline.hpp"

namespace orvanta {
namespace {

// Rows of (task id, start, finish); a later row for the same task wins.
DateBaselinePerTask leggi_date(Istruzione& st) {
    DateBaselinePerTask date;
    while (st.passo()) date[st.intero(0)] = {st.testo_opz(1), st.testo_opz(2)};
    return date;
}

}  // namespace

DateBaselinePerTask date_baseline(Connessione& conn, std::optional<int64_t> baseline_id) {
    if (!baseline_id) return {};
    auto st = conn.prepara("SELECT task_id, start, finish FROM baseline_task WHERE baseline_id = ?1");
    st.lega(1, *baseline_id);
    return leggi_date(st);
}

DateBaselinePerTask date_baseline_avvio(Connessione& conn, int64_t progetto_id) {
    // The order by b.id decides the result, since leggi_date overwrites as it reads: a task in
    // baselines 2 and 5 ends with the dates of 5, while one found only in 2 keeps those.
    auto st = conn.prepara(
        "SELECT bt.task_id, bt.start, bt.finish FROM baseline_task bt "
        "JOIN baseline b ON b.id = bt.baseline_id JOIN task t ON t.id = bt.task_id "
        "WHERE b.kind = 'startup' AND t.project_id = ?1 ORDER BY b.id");
    st.lega(1, progetto_id);
    return leggi_date(st);
}

}  // namespace orvanta
