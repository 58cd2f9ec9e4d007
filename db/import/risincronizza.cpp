#include "db/import/risincronizza.hpp"

#include <algorithm>
#include <optional>
#include <unordered_map>
#include <vector>

#include "db/avanzamento/voce_approvata.hpp"
#include "db/core/date.hpp"
#include "db/governance/baseline.hpp"
#include "db/import/primo_stato.hpp"
#include "db/piano/snapshot.hpp"

namespace orvanta {
namespace {

struct TaskProgetto {
    int64_t id = 0;
    std::optional<std::string> wbs;
};

// Key → task, the key being the plan file's UID even after a renumbering.
std::unordered_map<std::string, TaskProgetto> task_del_progetto(Connessione& conn, int64_t progetto_id) {
    std::unordered_map<std::string, TaskProgetto> task;
    auto st = conn.prepara(
        "SELECT t.id, COALESCE(t.uid_import, t.uid_source), w.code FROM task t "
        "LEFT JOIN wbs w ON w.id = t.wbs_id WHERE t.project_id = ?1");
    st.lega(1, progetto_id);
    while (st.passo()) task[st.testo(1)] = {st.intero(0), st.testo_opz(2)};
    return task;
}

std::vector<std::string> ordinati(std::vector<std::string> testi) {
    std::sort(testi.begin(), testi.end());
    return testi;
}

bool baseline_bloccata_cambiata(Connessione& conn, int64_t progetto_id,
                                const std::unordered_map<std::string, const TaskPiano*>& piano) {
    const auto baseline = ultima_baseline_bloccata(conn, progetto_id);
    if (!baseline) return false;
    auto st = conn.prepara(
        "SELECT COALESCE(t.uid_import, t.uid_source), bt.cost FROM baseline_task bt "
        "JOIN task t ON t.id = bt.task_id WHERE bt.baseline_id = ?1");
    st.lega(1, *baseline);
    bool cambiata = false;
    while (st.passo()) {
        const auto it = piano.find(st.testo(0));
        if (it == piano.end() || !it->second->costo) continue;
        const auto costo = st.reale_opz(1);
        // Exact: any change of a locked cost is worth a change request.
        if (!costo || *costo != *it->second->costo) cambiata = true;
    }
    return cambiata;
}

}  // namespace

Json risincronizza_piano(Connessione& conn, int64_t progetto_id, const PianoImportato& piano,
                         const std::string& nome_file, const std::string& data_di_stato) {
    const auto progetto = task_del_progetto(conn, progetto_id);
    std::unordered_map<std::string, const TaskPiano*> del_piano;
    for (const auto& t : piano.task) del_piano[t.uid] = &t;

    std::vector<std::string> aggiunti, rimossi, spostati;
    for (const auto& [chiave, t] : del_piano) {
        const auto it = progetto.find(chiave);
        if (it == progetto.end()) {
            aggiunti.push_back(chiave);
        } else if (it->second.wbs != t->wbs) {
            spostati.push_back(chiave + ": " + it->second.wbs.value_or("") + " → " + t->wbs.value_or(""));
        }
    }
    for (const auto& [chiave, t] : progetto)
        if (!del_piano.contains(chiave)) rimossi.push_back(chiave);

    auto aggiorna = conn.prepara(
        "UPDATE task SET start_planned = ?2, finish_planned = ?3, float_days = ?4, is_critical = ?5 WHERE id = ?1");
    for (const auto& [chiave, t] : del_piano) {
        const auto it = progetto.find(chiave);
        if (it == progetto.end()) continue;
        aggiorna.lega_tutti(it->second.id, t->inizio, t->fine, t->margine_totale_giorni, t->critico).esegui();
    }
    const bool cambiata = baseline_bloccata_cambiata(conn, progetto_id, del_piano);

    // The new snapshot becomes the latest: it starts from the latest one, so
    // what was approved in the project stays current. The file's progress
    // lies over it only for tasks the team has approved nothing for, and
    // only where the file has a value.
    const auto approvati = task_con_avanzamento_approvato(conn, progetto_id);
    const auto ultimo = trova_ultimo_snapshot(conn, progetto_id);
    const int64_t snapshot_id = crea_snapshot(conn, progetto_id, data_di_stato, "Ri-sincronizzazione", "resync");
    if (ultimo) copia_righe_snapshot(conn, *ultimo, snapshot_id);
    auto riga = conn.prepara(
        "INSERT INTO snapshot_task (snapshot_id, task_id, actual_start, actual_finish, pct_complete) "
        "VALUES (?1, ?2, ?3, ?4, ?5) ON CONFLICT (snapshot_id, task_id) DO UPDATE SET "
        "actual_start = COALESCE(excluded.actual_start, actual_start), "
        "actual_finish = COALESCE(excluded.actual_finish, actual_finish), "
        "pct_complete = COALESCE(excluded.pct_complete, pct_complete)");
    for (const auto& [chiave, t] : del_piano) {
        const auto it = progetto.find(chiave);
        if (it == progetto.end() || !ha_avanzamento(*t) || approvati.contains(it->second.id)) continue;
        std::optional<double> frazione;
        if (t->pct_completamento) frazione = *t->pct_completamento / 100;
        riga.lega_tutti(snapshot_id, it->second.id, t->inizio_effettivo, t->fine_effettiva, frazione).esegui();
    }

    conn.modifica(
        "INSERT INTO source_sync (project_id, source_file, file_hash, file_mtime, imported_at, task_count) "
        "VALUES (?1, ?2, ?3, NULL, ?4, ?5)",
        progetto_id, nome_file, piano.hash_file, leggi_ora_utc(), static_cast<int64_t>(piano.task.size()));

    Json esito = Json::object();
    esito["added"] = ordinati(std::move(aggiunti));
    esito["removed"] = ordinati(std::move(rimossi));
    esito["moved"] = ordinati(std::move(spostati));
    esito["baselineChangedLocked"] = cambiata;
    esito["warnings"] = piano.avvisi;
    return esito;
}

}  // namespace orvanta
