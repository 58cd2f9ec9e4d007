#include "db/piano/task/predecessori.hpp"

#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "db/core/giornale.hpp"
#include "db/piano/task/propagazione.hpp"
#include "db/piano/task/riepiloghi.hpp"
#include "db/piano/task/testo_predecessori.hpp"
#include "db/core/testo.hpp"

namespace orvanta {
namespace {

// Predecessors of every successor of the project, as stored now.
std::unordered_map<int64_t, std::vector<int64_t>> predecessori_memorizzati(Connessione& conn, int64_t progetto_id) {
    std::unordered_map<int64_t, std::vector<int64_t>> pred;
    auto st = conn.prepara(
        "SELECT d.pred_id, d.succ_id FROM dependency d JOIN task s ON s.id = d.succ_id WHERE s.project_id = ?1");
    st.lega(1, progetto_id);
    while (st.passo()) pred[st.intero(1)].push_back(st.intero(0));
    return pred;
}

// Backwards from the new predecessor over the stored links: reaching the
// task means the new link would close a cycle. Tasks already walked for an
// earlier item cannot reach the task either, so the walks share them.
bool chiude_un_ciclo(const std::unordered_map<int64_t, std::vector<int64_t>>& pred, int64_t task, int64_t da,
                     std::unordered_set<int64_t>& visitati) {
    std::vector<int64_t> pila{da};
    while (!pila.empty()) {
        const int64_t corrente = pila.back();
        pila.pop_back();
        if (corrente == task) return true;
        if (!visitati.insert(corrente).second) continue;
        if (auto it = pred.find(corrente); it != pred.end())
            pila.insert(pila.end(), it->second.begin(), it->second.end());
    }
    return false;
}

}  // namespace

void task_imposta_predecessori(Connessione& conn, int64_t progetto_id, int64_t id, std::string_view testo) {
    const auto voci = analizza_testo_predecessori(testo);
    Transazione tx(conn);
    const auto uid = conn.testo_opz("SELECT uid_source FROM task WHERE id = ?1 AND project_id = ?2", id, progetto_id);
    if (!uid) throw ErroreComando("task non trovato");
    const std::string prima = testo_predecessori_task(conn, id);

    std::vector<int64_t> pred_id;
    if (!voci.empty()) {
        const auto memorizzati = predecessori_memorizzati(conn, progetto_id);
        std::unordered_set<int64_t> visitati;
        for (const auto& voce : voci) {
            if (voce.uid == *uid) throw ErroreComando("un task non può essere predecessore di se stesso");
            const auto p =
                conn.intero_opz("SELECT id FROM task WHERE project_id = ?1 AND uid_source = ?2", progetto_id, voce.uid);
            if (!p) throw ErroreComando("predecessore " + voce.uid + ": task non presente nel progetto");
            if (chiude_un_ciclo(memorizzati, id, *p, visitati))
                throw ErroreComando("il predecessore " + voce.uid + " crea un ciclo di dipendenze");
            pred_id.push_back(*p);
        }
    }

    conn.modifica("DELETE FROM dependency WHERE succ_id = ?1", id);
    for (std::size_t i = 0; i < voci.size(); ++i)
        conn.modifica("INSERT INTO dependency (pred_id, succ_id, type, lag_minutes) VALUES (?1, ?2, ?3, ?4)",
                      pred_id[i], id, voci[i].tipo, voci[i].ritardo_minuti);
    // The dependency table is not synchronised: the edit travels as a commit.
    registra_commit(conn, "locale", "task", id, "imposta_predecessori", Json{{"predecessori", prima}},
                    Json{{"predecessori", rifila(testo)}});
    propaga_dipendenze(conn, progetto_id, id, true);
    ricalcola_riepiloghi(conn, progetto_id);
    tx.conferma();
}

}  // namespace orvanta
