/*
 * Sums the effort points of a board's cards per task, in a single pass over rows sorted by task. A
 * new entry starts whenever the task id changes, so the sort must keep a task's cards together;
 * the closing t.id does so even for tasks that tie.
 */
#include "db/kanban/effort.hpp"

#include "db/core/numero_colonna.hpp"
#include "db/piano/task/riga_task.hpp"

namespace orvanta {

Json kanban_riepilogo_effort(Connessione& conn, int64_t progetto_id, int64_t lavagna_id) {
    // One row per card, grouped here so that every stored effort is read strictly.
    auto st = conn.prepara(
        "SELECT t.id, t.uid_source, t.name, k.effort_points, c.is_done FROM kanban_subtask k "
        "JOIN task t ON t.id = k.task_id JOIN kanban_column c ON c.id = k.column_id "
        "WHERE k.project_id = ?1 AND c.board_id = ?2 ORDER BY " +
        ordine_task("t") + ", t.id");
    st.lega_tutti(progetto_id, lavagna_id);
    Json elenco = Json::array();
    int64_t task_corrente = 0;
    while (st.passo()) {
        // The empty test opens the first entry whatever its id, so the initial 0 of task_corrente
        // has no meaning.
        if (elenco.empty() || st.intero(0) != task_corrente) {
            task_corrente = st.intero(0);
            elenco.push_back(Json{{"taskUid", st.testo(1)},
                                  {"taskNome", st.testo(2)},
                                  {"puntiTotali", 0.0},
                                  {"puntiCompletati", 0.0}});
        }
        // Cards of 3 points in a done column and 2 elsewhere give totals of 5 and 3.
        const double punti = leggi_numero_o_zero(st, 3);
        Json& riga = elenco.back();
        riga["puntiTotali"] = riga["puntiTotali"].get<double>() + punti;
        if (st.intero(4) != 0) riga["puntiCompletati"] = riga["puntiCompletati"].get<double>() + punti;
    }
    return elenco;
}

}  // namespace orvanta
