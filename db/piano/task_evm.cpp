#include "db/piano/task_evm.hpp"

#include <string>
#include <unordered_map>

#include "db/core/numero_colonna.hpp"
#include "db/governance/date_baseline.hpp"
#include "db/piano/task/riga_task.hpp"
#include "db/piano/task/testo_predecessori.hpp"

namespace orvanta {
namespace {

// Each task's progress in the latest snapshot that holds a row for it, so a
// task missing from the project's latest snapshot still shows its last
// recorded value. The grid shows the value as stored: NULL stays null.
std::unordered_map<int64_t, Json> ultimo_avanzamento_per_task(Connessione& conn, int64_t progetto_id) {
    auto st = conn.prepara(
        "SELECT st.task_id, st.pct_complete FROM snapshot_task st "
        "JOIN status_snapshot s ON s.id = st.snapshot_id WHERE s.project_id = ?1 ORDER BY s.status_date, s.id");
    st.lega(1, progetto_id);
    std::unordered_map<int64_t, Json> pct;
    while (st.passo()) pct[st.intero(0)] = valore_o_null(leggi_numero_opz(st, 1));
    return pct;
}

std::string selezione_griglia() {
    return "SELECT t.id, t.uid_source, t.name, w.code, ws.name, t.ev_method, t.start_planned, t.finish_planned, "
           "t.float_days, t.is_critical, t.is_summary, t.is_milestone, kb.id, kb.name, t.duration_planned_days, "
           "p.uid_source "
           "FROM task t LEFT JOIN task p ON p.id = t.parent_task_id LEFT JOIN wbs w ON w.id = t.wbs_id "
           "LEFT JOIN workstream ws ON ws.id = t.workstream_id "
           "LEFT JOIN kanban_board kb ON kb.id = t.kanban_board_id WHERE t.project_id = ?1 ORDER BY " +
           ordine_task("t");
}

}  // namespace

Json task_evm_elenco(Connessione& conn, int64_t progetto_id) {
    const auto baseline = date_baseline_avvio(conn, progetto_id);
    const auto avanzamento = ultimo_avanzamento_per_task(conn, progetto_id);
    auto predecessori = testi_predecessori(conn, progetto_id);

    auto st = conn.prepara(selezione_griglia());
    st.lega(1, progetto_id);
    Json elenco = Json::array();
    while (st.passo()) {
        const int64_t id = st.intero(0);
        const auto date = baseline.find(id);
        const auto pct = avanzamento.find(id);
        const auto testo = predecessori.find(id);
        elenco.push_back(Json{
            {"id", id},
            {"uid", st.testo(1)},
            {"nome", st.testo(2)},
            {"wbs", valore_o_null(st.testo_opz(3))},
            {"filone", valore_o_null(st.testo_opz(4))},
            {"metodoEv", valore_o_null(st.testo_opz(5))},
            {"inizioPianificato", valore_o_null(st.testo_opz(6))},
            {"finePianificata", valore_o_null(st.testo_opz(7))},
            {"inizioBaseline", date != baseline.end() ? date->second.inizio : Json(nullptr)},
            {"fineBaseline", date != baseline.end() ? date->second.fine : Json(nullptr)},
            {"pctReale", pct != avanzamento.end() ? pct->second : Json(nullptr)},
            {"floatDays", valore_o_null(leggi_numero_opz(st, 8))},
            {"critico", st.intero(9) != 0},
            {"riepilogo", st.intero(10) != 0},
            {"milestone", st.intero(11) != 0},
            {"kanbanBoardId", valore_o_null(st.intero_opz(12))},
            {"kanbanBoardNome", valore_o_null(st.testo_opz(13))},
            {"predecessori", testo != predecessori.end() ? std::move(testo->second) : std::string()},
            {"durataGiorni", valore_o_null(leggi_numero_opz(st, 14))},
            {"padreUid", valore_o_null(st.testo_opz(15))},
        });
    }
    return elenco;
}

}  // namespace orvanta
