#include "db/analisi/monitoraggio.hpp"

#include <unordered_map>

#include "db/core/numero_colonna.hpp"
#include "db/piano/task/riga_task.hpp"

namespace orvanta {
namespace {

Json testo_o_null(const Istruzione& st, int col) {
    if (st.nullo(col)) return nullptr;
    return st.testo(col);
}

Json numero_o_null(const Istruzione& st, int col) { return valore_o_null(leggi_numero_opz(st, col)); }

// A record built key by key. The initializer-list form costs several heap
// allocations per key, which adds up over the hundreds of thousands of
// snapshot rows of a large project.
class Record {
public:
    explicit Record(std::size_t chiavi) : valore_(Json::value_t::object) {
        valore_.get_ref<Json::object_t&>().reserve(chiavi);
    }
    Record& con(const char* chiave, Json valore) {
        valore_.get_ref<Json::object_t&>().emplace(chiave, std::move(valore));
        return *this;
    }
    Json&& fine() { return std::move(valore_); }

private:
    Json valore_;
};

Json wbs_monitoraggio(Connessione& conn, int64_t progetto_id) {
    Json nodi = Json::array();
    auto st = conn.prepara("SELECT code, bac FROM wbs WHERE project_id = ?1 ORDER BY code");
    st.lega(1, progetto_id);
    while (st.passo()) nodi.push_back(Json{{"codice", st.testo(0)}, {"budget", numero_o_null(st, 1)}});
    return nodi;
}

// The baseline cost comes from the newest startup baseline holding a row for
// the task, archived or not; a task in none of them, or with no cost, weighs 0.
Json task_monitoraggio(Connessione& conn, int64_t progetto_id) {
    Json task = Json::array();
    auto st = conn.prepara(std::string(
        "SELECT t.uid_source, w.code, ws.name, t.is_summary, t.start_planned, t.finish_planned, "
        "  (SELECT bt.cost FROM baseline_task bt JOIN baseline b ON b.id = bt.baseline_id "
        "   WHERE bt.task_id = t.id AND b.kind = 'startup' ORDER BY b.id DESC LIMIT 1) "
        "FROM task t "
        "LEFT JOIN wbs w ON w.id = t.wbs_id "
        "LEFT JOIN workstream ws ON ws.id = t.workstream_id "
        "WHERE t.project_id = ?1") + " ORDER BY " + ordine_task("t"));
    st.lega(1, progetto_id);
    while (st.passo()) {
        task.push_back(Record(7)
                           .con("uid", st.testo(0))
                           .con("wbs", testo_o_null(st, 1))
                           .con("filone", testo_o_null(st, 2))
                           .con("riepilogo", st.intero(3) != 0)
                           .con("inizio", testo_o_null(st, 4))
                           .con("fine", testo_o_null(st, 5))
                           .con("costoBaseline", leggi_numero_o_zero(st, 6))
                           .fine());
    }
    return task;
}

// Every snapshot with its rows, grouped in memory by snapshot id: two
// queries for all snapshots, never one per snapshot.
Json snapshot_monitoraggio(Connessione& conn, int64_t progetto_id) {
    Json snapshot = Json::array();
    std::unordered_map<int64_t, Json*> righe_per_id;
    {
        auto st = conn.prepara(
            "SELECT id, status_date, label, source FROM status_snapshot WHERE project_id = ?1 "
            "ORDER BY status_date, id");
        st.lega(1, progetto_id);
        std::vector<int64_t> ids;
        while (st.passo()) {
            ids.push_back(st.intero(0));
            snapshot.push_back(Json{{"data", st.testo(1)},
                                    {"etichetta", testo_o_null(st, 2)},
                                    {"sorgente", st.testo(3)},
                                    {"righe", Json::array()}});
        }
        // Pointers are taken once the array has stopped growing.
        for (std::size_t i = 0; i < ids.size(); ++i) righe_per_id[ids[i]] = &snapshot[i]["righe"];
    }
    // CROSS JOIN keeps snapshot_task as the outer loop: one pass over the
    // table in storage order and a key lookup per task, instead of an index
    // probe and a scattered row read for each of the rows.
    auto st = conn.prepara(
        "SELECT st.snapshot_id, t.uid_source, st.pct_complete, st.ac_cost "
        "FROM snapshot_task st CROSS JOIN task t ON t.id = st.task_id WHERE t.project_id = ?1");
    st.lega(1, progetto_id);
    while (st.passo()) {
        auto it = righe_per_id.find(st.intero(0));
        if (it == righe_per_id.end()) continue;
        it->second->push_back(Record(3)
                                       .con("uid", st.testo(1))
                                       .con("pct", leggi_numero_o_zero(st, 2))
                                       .con("ac", leggi_numero_o_zero(st, 3))
                                       .fine());
    }
    return snapshot;
}

Json checkpoint_monitoraggio(Connessione& conn, int64_t progetto_id) {
    Json checkpoint = Json::array();
    auto st = conn.prepara(
        "SELECT date, note, pct_planned, pct_actual, ac FROM project_checkpoint WHERE project_id = ?1 "
        "ORDER BY ordine");
    st.lega(1, progetto_id);
    while (st.passo()) {
        checkpoint.push_back(Json{{"data", st.testo(0)},
                                  {"nota", testo_o_null(st, 1)},
                                  {"pctPianificato", numero_o_null(st, 2)},
                                  {"pctReale", numero_o_null(st, 3)},
                                  {"ac", numero_o_null(st, 4)}});
    }
    return checkpoint;
}

}  // namespace

Json dati_monitoraggio(Connessione& conn, int64_t progetto_id) {
    Json dati = Json::object();
    dati["wbs"] = wbs_monitoraggio(conn, progetto_id);
    dati["task"] = task_monitoraggio(conn, progetto_id);
    dati["snapshot"] = snapshot_monitoraggio(conn, progetto_id);
    dati["checkpoint"] = checkpoint_monitoraggio(conn, progetto_id);
    return dati;
}

Json riepilogo_dashboard(Connessione& conn, int64_t progetto_id) {
    int64_t totali = 0;
    int64_t critici = 0;
    int64_t milestone = 0;
    double somma_avanzamento = 0;
    Json anomalie = Json::array();
    {
        // Leaf tasks in list order, each with its row of the latest snapshot
        // (latest status date, then highest id), when it has one.
        auto st = conn.prepara(std::string(
            "SELECT t.uid_source, t.name, t.start_planned IS NULL OR t.finish_planned IS NULL, "
            "  t.is_critical, t.is_milestone, st.task_id IS NOT NULL, st.pct_complete, "
            "  st.actual_start IS NULL "
            "FROM task t "
            "LEFT JOIN snapshot_task st ON st.task_id = t.id AND st.snapshot_id = "
            "  (SELECT id FROM status_snapshot WHERE project_id = ?1 ORDER BY status_date DESC, id DESC LIMIT 1) "
            "WHERE t.project_id = ?1 AND t.is_summary = 0") + " ORDER BY " + ordine_task("t"));
        st.lega(1, progetto_id);
        while (st.passo()) {
            ++totali;
            if (st.intero(3) != 0) ++critici;
            if (st.intero(4) != 0) ++milestone;
            const bool ha_riga = st.intero(5) != 0;
            const double pct = leggi_numero_o_zero(st, 6);
            if (ha_riga) somma_avanzamento += pct;
            auto anomalia = [&](const char* messaggio) {
                anomalie.push_back(Json{{"uid", st.testo(0)}, {"nome", st.testo(1)}, {"messaggio", messaggio}});
            };
            if (st.intero(2) != 0) anomalia("date pianificate mancanti");
            if (ha_riga && pct > 0 && st.intero(7) != 0) anomalia("avanzamento senza data di inizio effettiva");
        }
    }
    Json bac_totale = nullptr;
    {
        auto st = conn.prepara(
            "SELECT bac_total FROM baseline WHERE project_id = ?1 AND archiviata = 0 ORDER BY id DESC LIMIT 1");
        st.lega(1, progetto_id);
        if (st.passo()) bac_totale = numero_o_null(st, 0);
    }
    Json data_di_stato = nullptr;
    {
        auto st = conn.prepara("SELECT MAX(status_date) FROM status_snapshot WHERE project_id = ?1");
        st.lega(1, progetto_id);
        if (st.passo()) data_di_stato = testo_o_null(st, 0);
    }
    Json avanzamento_medio = nullptr;
    if (totali > 0) avanzamento_medio = somma_avanzamento / static_cast<double>(totali) * 100.0;
    return Json{{"taskTotali", totali},
                {"taskCritici", critici},
                {"milestone", milestone},
                {"bacTotale", bac_totale},
                {"avanzamentoMedioPct", avanzamento_medio},
                {"dataDiStato", data_di_stato},
                {"anomalie", anomalie}};
}

}  // namespace orvanta
