#include "sync/legami_sospesi.hpp"

#include <limits>
#include <map>
#include <optional>
#include <string>

#include "db/piano/task/predecessori.hpp"
#include "db/piano/task/programmazione.hpp"
#include "db/piano/task/testo_predecessori.hpp"

namespace orvanta {
namespace {

struct Legame {
    std::string successore, predecessore, tipo;
    int64_t ritardo_minuti = 0;
};

std::vector<Legame> legami_tenuti(Connessione& conn) {
    std::vector<Legame> legami;
    auto st = conn.prepara("SELECT succ_global_uid, pred_global_uid, type, lag_minutes FROM sync_detached_link");
    while (st.passo()) legami.push_back({st.testo(0), st.testo(1), st.testo(2), st.intero(3)});
    return legami;
}

void dimentica(Connessione& conn, const Legame& l) {
    conn.modifica("DELETE FROM sync_detached_link WHERE succ_global_uid = ?1 AND pred_global_uid = ?2", l.successore,
                  l.predecessore);
}

std::optional<int64_t> task_di(Connessione& conn, const std::string& uid) {
    return conn.intero_opz("SELECT id FROM task WHERE global_uid = ?1", uid);
}

// Whether this copy set the task's links in a commit not yet sent, up to `ultimo_seq`.
bool legami_in_invio(Connessione& conn, int64_t task, int64_t ultimo_seq = std::numeric_limits<int64_t>::max()) {
    return conn.intero("SELECT EXISTS (SELECT 1 FROM audit_log WHERE pushed_in_package IS NULL\n"
                       "  AND local_seq <= ?1 AND entity = 'task' AND entity_id = ?2\n"
                       "  AND action = 'imposta_predecessori')",
                       ultimo_seq, task) != 0;
}

}  // namespace

void annota_legami_sospesi(Connessione& conn, const std::vector<RigaPackage>& righe,
                           const std::vector<LegameLasciato>& lasciati) {
    const bool tenuti = conn.intero("SELECT EXISTS (SELECT 1 FROM sync_detached_link)") != 0;
    for (const RigaPackage& r : righe)
        if (tenuti && r.entity == "task" && r.action == "imposta_predecessori" && r.entity_global_uid)
            conn.modifica("DELETE FROM sync_detached_link WHERE succ_global_uid = ?1", *r.entity_global_uid);
    for (const LegameLasciato& l : lasciati) {
        // The task this copy deleted under that key, its deletion not yet sent.
        const auto predecessore = conn.testo_opz(
            "SELECT json_extract(before_json, '$.global_uid') FROM audit_log\n"
            " WHERE pushed_in_package IS NULL AND entity = 'task' AND action = 'elimina'\n"
            "   AND json_extract(before_json, '$.uid_source') = ?1\n"
            " ORDER BY local_seq DESC LIMIT 1",
            l.voce.uid);
        if (!predecessore || *predecessore == l.successore) continue;
        conn.modifica(
            "INSERT INTO sync_detached_link (succ_global_uid, pred_global_uid, type, lag_minutes)\n"
            "VALUES (?1, ?2, ?3, ?4) ON CONFLICT (succ_global_uid, pred_global_uid)\n"
            "DO UPDATE SET type = excluded.type, lag_minutes = excluded.lag_minutes",
            l.successore, *predecessore, l.voce.tipo, l.voce.ritardo_minuti);
    }
}

void ricollega_legami_sospesi(Connessione& conn, int64_t progetto_id) {
    // Per successor, the links to make again, in the order they were kept.
    std::map<int64_t, std::vector<Legame>> da_rifare;
    for (const Legame& l : legami_tenuti(conn)) {
        const auto successore = task_di(conn, l.successore);
        if (!successore) {
            dimentica(conn, l);
            continue;
        }
        if (!task_di(conn, l.predecessore)) continue;
        dimentica(conn, l);
        // Links this copy set since then travel as they are here.
        if (!legami_in_invio(conn, *successore)) da_rifare[*successore].push_back(l);
    }
    if (da_rifare.empty()) return;
    Programmazione piano(conn, progetto_id);
    for (const auto& [successore, legami] : da_rifare) {
        // The task's links with those put back after them, read as a
        // received text: a link that would now close a loop is left out.
        std::vector<LegameIdentificato> tutti = legami_identificati(conn, successore);
        for (const Legame& l : legami) tutti.push_back({l.predecessore, l.tipo, l.ritardo_minuti});
        imposta_predecessori_ricevuti(conn, piano, progetto_id, successore, testo_dei_legami(conn, tutti));
    }
}

void dimentica_legami_inviati(Connessione& conn, int64_t ultimo_seq) {
    for (const Legame& l : legami_tenuti(conn)) {
        const auto successore = task_di(conn, l.successore);
        // A predecessor not here: its deletion goes to the hub now, or went before.
        if (successore && task_di(conn, l.predecessore) && !legami_in_invio(conn, *successore, ultimo_seq)) continue;
        dimentica(conn, l);
    }
}

}  // namespace orvanta
