/*
 * Lists the assignments of resources to tasks and creates, changes and deletes them. An assignment
 * row holds no project, so edits and deletions reach it through the tasks of the given project,
 * and creation checks task and resource against that project first. No function here opens a
 * transaction: a caller that needs the write and its note to land together, or the duplicate check
 * to hold until the insert, must already hold one.
 */
#include "db/piano/assegnazioni.hpp"

#include <cmath>

#include "db/core/giornale.hpp"
#include "db/core/identita.hpp"
#include "db/core/numero_colonna.hpp"
#include "db/core/testo.hpp"
#include "db/piano/task/riga_task.hpp"

namespace orvanta {
namespace {

// The finite test is needed on its own: NaN makes every comparison false and would pass the second
// condition, as would positive infinity. A value of 0.5 is accepted and means 50%.
void controlla_unita(double unita) {
    if (!std::isfinite(unita) || unita <= 0)
        throw ErroreComando("le unità devono essere maggiori di zero (1 = 100%)");
}

// Callers pass the update or delete itself as the argument for `righe`, so the write has already
// run when this body starts. Zero rows throws before anything is noted.
void annota_assegnazione(Connessione& conn, int64_t righe, int64_t id) {
    if (righe == 0) throw ErroreComando("assegnazione non trovata");
    segna_modifica(conn, "assignment", id);
}

}  // namespace

Json assegnazioni_elenco(Connessione& conn, int64_t progetto_id) {
    auto st = conn.prepara(
        "SELECT a.id, t.uid_source, t.name, r.id, r.name, a.units "
        "FROM assignment a JOIN task t ON t.id = a.task_id JOIN resource r ON r.id = a.resource_id "
        "WHERE t.project_id = ?1 ORDER BY " +
        ordine_task("t") + ", r.name");
    st.lega(1, progetto_id);
    Json elenco = Json::array();
    while (st.passo()) {
        elenco.push_back(Json{{"id", st.intero(0)},
                              {"taskUid", st.testo(1)},
                              {"taskNome", st.testo(2)},
                              {"risorsaId", st.intero(3)},
                              {"risorsaNome", st.testo(4)},
                              {"unita", valore_o_null(leggi_numero_opz(st, 5))}});
    }
    return elenco;
}

int64_t crea_assegnazione(Connessione& conn, int64_t progetto_id, const std::string& task_uid, int64_t risorsa_id,
                          double unita) {
    controlla_unita(unita);
    // The summary filter means a summary task's UID finds nothing, which is why the message below
    // names both causes.
    const auto task_id = conn.intero_opz(
        "SELECT id FROM task WHERE project_id = ?1 AND uid_source = ?2 AND is_summary = 0", progetto_id, task_uid);
    if (!task_id) throw ErroreComando("task UID " + cita(task_uid) + " non trovato o di riepilogo");
    // Reading the name serves twice: it proves the resource is in the project and it feeds the
    // duplicate message.
    const auto nome = conn.testo_opz("SELECT name FROM resource WHERE id = ?1 AND project_id = ?2", risorsa_id, progetto_id);
    if (!nome) throw ErroreComando("risorsa non trovata");
    // A second assignment of the same resource would count its cost twice.
    if (conn.intero("SELECT count(*) FROM assignment WHERE task_id = ?1 AND resource_id = ?2", *task_id, risorsa_id) > 0)
        throw ErroreComando("la risorsa " + cita(*nome) + " è già assegnata al task " + cita(task_uid));
    conn.modifica("INSERT INTO assignment (task_id, resource_id, units, global_uid) VALUES (?1, ?2, ?3, ?4)",
                  *task_id, risorsa_id, unita, nuovo_global_uid());
    const int64_t id = conn.ultimo_id();
    segna_modifica(conn, "assignment", id);
    return id;
}

void imposta_unita_assegnazione(Connessione& conn, int64_t progetto_id, int64_t id, double unita) {
    controlla_unita(unita);
    // An assignment whose task lies in another project fails the subquery, changes zero rows and
    // is reported as not found.
    annota_assegnazione(conn,
                        conn.modifica("UPDATE assignment SET units = ?3 WHERE id = ?1 "
                                      "AND task_id IN (SELECT id FROM task WHERE project_id = ?2)",
                                      id, progetto_id, unita),
                        id);
}

void elimina_assegnazione(Connessione& conn, int64_t progetto_id, int64_t id) {
    annota_assegnazione(conn,
                        conn.modifica("DELETE FROM assignment WHERE id = ?1 "
                                      "AND task_id IN (SELECT id FROM task WHERE project_id = ?2)",
                                      id, progetto_id),
                        id);
}

}  // namespace orvanta
