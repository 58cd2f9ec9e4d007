#include "db/piano/task_evm.hpp"

#include <string>
#include <unordered_map>

#include "db/core/numero_colonna.hpp"
#include "db/core/scrittore_json.hpp"
#include "db/governance/date_baseline.hpp"
#include "db/piano/task/riga_task.hpp"
#include "db/piano/task/testo_predecessori.hpp"

namespace orvanta {
namespace {

// Each task's progress in the latest snapshot that holds a row for it, so a
// task missing from the project's latest snapshot still shows its last
// recorded value. The grid shows the value as stored: NULL stays null.
std::unordered_map<int64_t, std::optional<double>> ultimo_avanzamento_per_task(Connessione& conn, int64_t progetto_id) {
    auto st = conn.prepara(
        "SELECT st.task_id, st.pct_complete FROM snapshot_task st "
        "JOIN status_snapshot s ON s.id = st.snapshot_id WHERE s.project_id = ?1 ORDER BY s.status_date, s.id");
    st.lega(1, progetto_id);
    std::unordered_map<int64_t, std::optional<double>> pct;
    while (st.passo()) pct[st.intero(0)] = leggi_numero_opz(st, 1);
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

std::string task_evm_elenco(Connessione& conn, int64_t progetto_id) {
    const auto baseline = date_baseline_avvio(conn, progetto_id);
    const auto avanzamento = ultimo_avanzamento_per_task(conn, progetto_id);
    const auto predecessori = testi_predecessori(conn, progetto_id);
    const DateBaseline senza_baseline;

    auto st = conn.prepara(selezione_griglia());
    st.lega(1, progetto_id);
    ScrittoreJson json;
    json.riserva_righe(numero_task(conn, progetto_id), 1024);
    json.apri_lista();
    while (st.passo()) {
        const int64_t id = st.intero(0);
        const auto date = baseline.find(id);
        const auto& date_task = date != baseline.end() ? date->second : senza_baseline;
        const auto pct = avanzamento.find(id);
        const auto testo = predecessori.find(id);
        json.apri_oggetto()
            .campo("id", id)
            .campo("uid", st.vista_testo(1))
            .campo("nome", st.vista_testo(2))
            .campo("wbs", st.vista_testo_opz(3))
            .campo("filone", st.vista_testo_opz(4))
            .campo("metodoEv", st.vista_testo_opz(5))
            .campo("inizioPianificato", st.vista_testo_opz(6))
            .campo("finePianificata", st.vista_testo_opz(7))
            .campo("inizioBaseline", date_task.inizio)
            .campo("fineBaseline", date_task.fine)
            .campo("pctReale", pct != avanzamento.end() ? pct->second : std::nullopt)
            .campo("floatDays", leggi_numero_opz(st, 8))
            .campo("critico", st.intero(9) != 0)
            .campo("riepilogo", st.intero(10) != 0)
            .campo("milestone", st.intero(11) != 0)
            .campo("kanbanBoardId", st.intero_opz(12))
            .campo("kanbanBoardNome", st.vista_testo_opz(13))
            .campo("predecessori", testo != predecessori.end() ? std::string_view(testo->second) : std::string_view())
            .campo("durataGiorni", leggi_numero_opz(st, 14))
            .campo("padreUid", st.vista_testo_opz(15))
            .chiudi_oggetto();
    }
    return json.chiudi_lista().prendi();
}

}  // namespace orvanta
