/*
 * Changes a task's place in the hierarchy and has the plan settled afterwards. The change is
 * checked against a Programmazione read beforehand, written to the database, repeated in that
 * object, and then followed by a single walk. The walk works from the object's memory, so each
 * write that affects it needs its mirror call first.
 */
#include "db/piano/task/riepiloghi.hpp"

#include "db/core/giornale.hpp"
#include "db/core/testo.hpp"
#include "db/piano/task/campi.hpp"
#include "db/piano/task/programmazione.hpp"

namespace orvanta {

void ricalcola_riepiloghi(Connessione& conn, int64_t progetto_id) { Programmazione(conn, progetto_id).ripianifica(); }

void task_imposta_padre(Connessione& conn, int64_t progetto_id, int64_t id,
                        const std::optional<std::string>& padre_uid) {
    Transazione tx(conn);
    Programmazione piano(conn, progetto_id);
    std::optional<int64_t> vecchio;
    {
        auto st = conn.prepara("SELECT parent_task_id FROM task WHERE id = ?1 AND project_id = ?2");
        st.lega_tutti(id, progetto_id);
        if (!st.passo()) throw ErroreComando("task non trovato");
        vecchio = st.intero_opz(0);
    }
    std::optional<int64_t> nuovo;
    // A missing or blank UID leaves `nuovo` empty, which skips the checks and writes a null
    // parent.
    const std::string uid = padre_uid ? rifila(*padre_uid) : std::string();
    if (!uid.empty()) {
        nuovo = conn.intero_opz("SELECT id FROM task WHERE project_id = ?1 AND uid_source = ?2", progetto_id, uid);
        if (!nuovo) throw ErroreComando("task padre " + cita(uid) + " non presente nel progetto");
        // Has to come before imposta_padre, while `piano` still holds the old hierarchy.
        piano.verifica_padre(id, *nuovo);
    }
    conn.modifica("UPDATE task SET parent_task_id = ?3 WHERE id = ?1 AND project_id = ?2", id, progetto_id, nuovo);
    piano.imposta_padre(id, nuovo);
    segna_task_modificato(conn, id);
    // Evaluated after imposta_padre, so ha_figli no longer counts the moved task. Choosing the
    // same parent again changes nothing here, and a former parent outside the project is left
    // alone.
    const bool vecchio_semplice = vecchio && vecchio != nuovo && piano.contiene(*vecchio) && !piano.ha_figli(*vecchio);
    if (vecchio_semplice) {
        // Its dates were derived from its children, here and elsewhere: from
        // now on they are its own, unless its own links place it, and they
        // travel with it.
        conn.modifica("UPDATE task SET is_summary = 0 WHERE id = ?1", *vecchio);
        segna_da_inviare(conn, "task", *vecchio);
        piano.imposta_riepilogo(*vecchio, false);
    }
    std::vector<int64_t> semi = piano.sottoalbero(id);
    // The former parent is now a plain task, so it joins the seeds and its own predecessors can
    // place it.
    if (vecchio_semplice) semi.push_back(*vecchio);
    piano.ripianifica_insieme(semi);
    tx.conferma();
}

}  // namespace orvanta
