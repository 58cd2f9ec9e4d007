#include "db/piano/task_evm.hpp"

#include <string>

#include "db/core/numero_colonna.hpp"
#include "db/core/scrittore_json.hpp"
#include "db/piano/baseline_recenti.hpp"
#include "db/piano/snapshot.hpp"
#include "db/piano/task/riga_task.hpp"
#include "db/piano/task/testo_predecessori.hpp"

namespace orvanta {
namespace {

// Each task's baseline dates come from the newest startup baseline that
// holds a row for it, and its progress from the latest snapshot that holds
// one (so a task missing from the project's latest snapshot still shows its
// last recorded value, and NULL stays null): both joined in, so that nothing
// per task is held while the rows are written.
std::string selezione_griglia() {
    return "SELECT t.id, t.uid_source, t.name, w.code, ws.name, t.ev_method, t.start_planned, t.finish_planned, "
           "t.float_days, t.is_critical, t.is_summary, t.is_milestone, kb.id, kb.name, t.duration_planned_days, "
           "p.uid_source, bt.start, bt.finish, "
           "(SELECT st.pct_complete FROM snapshot_task st JOIN status_snapshot s ON s.id = st.snapshot_id "
           " WHERE st.task_id = t.id AND s.project_id = ?1 ORDER BY " + ordine_snapshot("s", true) + " LIMIT 1) "
           "FROM task t LEFT JOIN task p ON p.id = t.parent_task_id LEFT JOIN wbs w ON w.id = t.wbs_id "
           "LEFT JOIN workstream ws ON ws.id = t.workstream_id "
           "LEFT JOIN kanban_board kb ON kb.id = t.kanban_board_id "
           "LEFT JOIN baseline_task bt ON bt.task_id = t.id AND bt.baseline_id = "
           "  (SELECT b.id FROM baseline_task bb JOIN baseline b ON b.id = bb.baseline_id "
           "   WHERE bb.task_id = t.id AND b.kind = 'startup' ORDER BY " +
           ordine_baseline_recenti("b") +
           " LIMIT 1) "
           "WHERE t.project_id = ?1 ORDER BY " +
           ordine_task("t");
}

}  // namespace

std::string task_evm_elenco(Connessione& conn, int64_t progetto_id, const ConsegnaJson& consegna) {
    const auto predecessori = voci_predecessori(conn, progetto_id);

    auto st = conn.prepara(selezione_griglia());
    st.lega(1, progetto_id);
    ScrittoreJson json(consegna);
    json.riserva_righe(numero_task(conn, progetto_id), 1024);
    json.apri_lista();
    std::string testo;
    while (st.passo()) {
        const int64_t id = st.intero(0);
        scrivi_testo_predecessori(testo, predecessori, id);
        json.apri_oggetto()
            .campo("id", id)
            .campo("uid", st.vista_testo(1))
            .campo("nome", st.vista_testo(2))
            .campo("wbs", st.vista_testo_opz(3))
            .campo("filone", st.vista_testo_opz(4))
            .campo("metodoEv", st.vista_testo_opz(5))
            .campo("inizioPianificato", st.vista_testo_opz(6))
            .campo("finePianificata", st.vista_testo_opz(7))
            .campo("inizioBaseline", st.vista_testo_opz(16))
            .campo("fineBaseline", st.vista_testo_opz(17))
            .campo("pctReale", leggi_numero_opz(st, 18))
            .campo("floatDays", leggi_numero_opz(st, 8))
            .campo("critico", st.intero(9) != 0)
            .campo("riepilogo", st.intero(10) != 0)
            .campo("milestone", st.intero(11) != 0)
            .campo("kanbanBoardId", st.intero_opz(12))
            .campo("kanbanBoardNome", st.vista_testo_opz(13))
            .campo("predecessori", testo)
            .campo("durataGiorni", leggi_numero_opz(st, 14))
            .campo("padreUid", st.vista_testo_opz(15))
            .chiudi_oggetto();
    }
    return json.chiudi_lista().prendi();
}

}  // namespace orvanta
