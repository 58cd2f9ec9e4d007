#include "db/piano/task/eliminazione.hpp"

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "db/core/giornale.hpp"
#include "db/piano/task/predecessori.hpp"
#include "db/piano/task/programmazione.hpp"
#include "db/piano/task/testo_predecessori.hpp"

namespace orvanta {

void task_elimina(Connessione& conn, int64_t progetto_id, int64_t id) {
    Transazione tx(conn);
    if (conn.intero("SELECT count(*) FROM baseline_task bt JOIN baseline b ON b.id = bt.baseline_id "
                    "WHERE bt.task_id = ?1 AND b.locked = 1",
                    id) > 0)
        throw ErroreComando("il task fa parte di una baseline bloccata: non può essere eliminato");
    const auto padre = conn.intero_opz("SELECT parent_task_id FROM task WHERE id = ?1 AND project_id = ?2", id,
                                       progetto_id);
    // Every successor's links change with it: the change travels as theirs,
    // so that a copy that later takes the task back keeps them as here.
    std::vector<std::pair<int64_t, std::string>> successori;
    {
        auto st = conn.prepara("SELECT DISTINCT succ_id FROM dependency WHERE pred_id = ?1");
        st.lega(1, id);
        while (st.passo()) successori.emplace_back(st.intero(0), std::string());
    }
    for (auto& [s, testo] : successori) testo = testo_predecessori_task(conn, s);
    // Only a successor can be left with no link that places it; which links
    // place a task is the scheduler's rule (one with its own summary places
    // nothing).
    std::set<int64_t> legati;
    if (!successori.empty()) legati = Programmazione(conn, progetto_id).task_legati();
    // Its children are left without a parent, which travels as their change.
    std::vector<int64_t> figli;
    {
        auto st = conn.prepara("SELECT id FROM task WHERE parent_task_id = ?1");
        st.lega(1, id);
        while (st.passo()) figli.push_back(st.intero(0));
    }
    if (conn.modifica("DELETE FROM task WHERE id = ?1 AND project_id = ?2", id, progetto_id) == 0)
        throw ErroreComando("task non trovato");
    for (const auto& [s, testo] : successori)
        registra_commit_predecessori(conn, s, testo, testo_predecessori_task(conn, s));
    segna_modifica(conn, "task", id);
    for (int64_t f : figli) segna_modifica(conn, "task", f);
    // A summary that loses its last child becomes a plain task again, keeping
    // its dates unless its own links now place it.
    const bool padre_semplice =
        padre && conn.modifica("UPDATE task SET is_summary = 0 WHERE id = ?1 AND is_summary = 1 AND NOT EXISTS "
                               "(SELECT 1 FROM task WHERE parent_task_id = ?1)",
                               *padre) > 0;
    if (padre_semplice) segna_da_inviare(conn, "task", *padre);
    // Each successor's dates follow the links it has left, as they do
    // wherever the deletion arrives.
    Programmazione piano(conn, progetto_id);
    std::vector<int64_t> semi;
    for (const auto& [s, testo] : successori) semi.push_back(s);
    if (padre_semplice) semi.push_back(*padre);
    piano.ripianifica_insieme(semi);
    // Tasks no link places any more keep the dates the links last gave them
    // here, dates that the hub and the others may still derive otherwise:
    // from here on they are the task's own, and travel with it.
    const std::set<int64_t> ancora = piano.task_legati();
    for (const auto& [s, testo] : successori)
        if (legati.count(s) && !ancora.count(s)) segna_da_inviare(conn, "task", s);
    tx.conferma();
}

}  // namespace orvanta
