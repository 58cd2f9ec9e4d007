/*
 * Gives a project's tasks the UIDs 1 to n in a requested order, writing only to tasks whose UID
 * differs. The current UIDs are loaded into a map, the order is checked against that map, and the
 * changes are worked out in memory before two passes of updates apply them. One transaction spans
 * the reading, the checks and both passes, so the temporary UIDs of the first pass are not kept if
 * the second one fails.
 */
#include "db/piano/task/rinumerazione.hpp"

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "db/piano/task/campi.hpp"
#include "db/piano/task/riga_task.hpp"

namespace orvanta {
namespace {

// The tasks whose UID changes, with the new UID, in the order given.
std::vector<std::pair<int64_t, std::string>> rinumera_uid_task(const std::vector<int64_t>& ordine,
                                                               const std::unordered_map<int64_t, std::string>& uid) {
    std::vector<std::pair<int64_t, std::string>> cambi;
    for (std::size_t p = 0; p < ordine.size(); ++p) {
        std::string nuovo = std::to_string(p + 1);
        // The comparison is of text, so a task in third place holding "03" still changes, to "3".
        // The lookup with at() relies on the caller having checked that every id is in the map.
        if (uid.at(ordine[p]) != nuovo) cambi.emplace_back(ordine[p], std::move(nuovo));
    }
    return cambi;
}

}  // namespace

int64_t task_rinumera(Connessione& conn, int64_t progetto_id, const std::vector<int64_t>& ordine) {
    Transazione tx(conn);
    std::unordered_map<int64_t, std::string> uid;
    {
        auto st = conn.prepara("SELECT id, uid_source FROM task WHERE project_id = ?1");
        st.lega(1, progetto_id);
        for (auto& [id, testo] : leggi_coppie_id_testo(st)) uid.emplace(id, std::move(testo));
    }
    std::unordered_set<int64_t> visti;
    for (int64_t id : ordine) {
        if (!uid.count(id)) throw ErroreComando("task " + std::to_string(id) + " non presente nel progetto");
        if (!visti.insert(id).second) throw ErroreComando("task " + std::to_string(id) + " ripetuto nel nuovo ordine");
    }
    // Every id in the order is by now known and distinct, so equal sizes prove that no task is
    // missing. With tasks 1, 2 and 3, the order 3, 1 gives 2 against 3 and is refused.
    if (visti.size() != uid.size())
        throw ErroreComando(
            "il nuovo ordine deve contenere tutti i task del progetto (l'elenco è cambiato nel frattempo? Riapri il "
            "riordino)");

    const auto cambi = rinumera_uid_task(ordine, uid);
    // Every changed task first leaves its UID for a temporary one, so no new
    // UID is still held by another task when it is written.
    for (const auto& [id, nuovo] : cambi)
        conn.modifica(
            "UPDATE task SET uid_import = COALESCE(uid_import, uid_source), uid_source = '~rinumera~' || id "
            "WHERE id = ?1",
            id);
    for (const auto& [id, nuovo] : cambi) {
        conn.modifica("UPDATE task SET uid_source = ?2 WHERE id = ?1", id, nuovo);
        segna_task_modificato(conn, id);
    }
    tx.conferma();
    return static_cast<int64_t>(cambi.size());
}

}  // namespace orvanta
