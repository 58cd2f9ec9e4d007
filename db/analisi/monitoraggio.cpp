/*
 * Reads one project's plan and status rows and shapes them as JSON, in two independent ways. The
 * full set goes through a single ScrittoreJson: the entry function writes a key, then hands the
 * writer to a helper that must write exactly one value, a whole list, before the next key. The
 * dashboard summary instead walks the leaf tasks once, adding up counts and anomalies in memory,
 * and returns a small Json value. Both take their row order from the shared ordering fragments
 * pasted into the SQL.
 */
#include "db/analisi/monitoraggio.hpp"

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "db/core/numero_colonna.hpp"
#include "db/core/scrittore_json.hpp"
#include "db/piano/baseline_recenti.hpp"
#include "db/piano/snapshot.hpp"
#include "db/piano/task/riga_task.hpp"
#include "db/workbook/input_workbook.hpp"

namespace orvanta {
namespace {

// The null test has to come first, so that a missing value reaches the page as JSON null and not
// as text.
Json testo_o_null(const Istruzione& st, int col) {
    if (st.nullo(col)) return nullptr;
    return st.testo(col);
}

// Leaves one complete list in the writer, [] for a project without WBS nodes. The budget goes
// through the optional reader, so a node without a figure is not shown as one with a budget of 0.
void scrivi_wbs(ScrittoreJson& json, Connessione& conn, int64_t progetto_id) {
    auto st = conn.prepara("SELECT code, bac FROM wbs WHERE project_id = ?1 ORDER BY code");
    st.lega(1, progetto_id);
    json.apri_lista();
    while (st.passo()) {
        json.apri_oggetto().campo("codice", st.vista_testo(0)).campo("budget", leggi_numero_opz(st, 1)).chiudi_oggetto();
    }
    json.chiudi_lista();
}

// The baseline cost comes from the newest startup baseline holding a row for
// the task, archived or not; a task in none of them, or with no cost, weighs 0.
void scrivi_task(ScrittoreJson& json, Connessione& conn, int64_t progetto_id) {
    // Both LEFT JOINs keep tasks that have no WBS node or workstream. The cost is a scalar
    // subquery, so a task found in several baselines still gives one row.
    auto st = conn.prepara(std::string(
        "SELECT t.uid_source, w.code, ws.name, t.is_summary, t.start_planned, t.finish_planned, "
        "  (SELECT bt.cost FROM baseline_task bt JOIN baseline b ON b.id = bt.baseline_id "
        "   WHERE bt.task_id = t.id AND b.kind = 'startup' ORDER BY ") + ordine_baseline_recenti("b") + " LIMIT 1) "
        "FROM task t "
        "LEFT JOIN wbs w ON w.id = t.wbs_id "
        "LEFT JOIN workstream ws ON ws.id = t.workstream_id "
        "WHERE t.project_id = ?1 ORDER BY " + ordine_task("t"));
    st.lega(1, progetto_id);
    json.apri_lista();
    while (st.passo()) {
        json.apri_oggetto()
            .campo("uid", st.vista_testo(0))
            .campo("wbs", st.vista_testo_opz(1))
            .campo("filone", st.vista_testo_opz(2))
            .campo("riepilogo", st.intero(3) != 0)
            .campo("inizio", st.vista_testo_opz(4))
            .campo("fine", st.vista_testo_opz(5))
            .campo("costoBaseline", leggi_numero_o_zero(st, 6))
            .chiudi_oggetto();
    }
    json.chiudi_lista();
}

// Every snapshot with its rows: two queries for all snapshots, never one per
// snapshot. The rows come in storage order and are written into the text of
// their snapshot's list, joined once all are read.
void scrivi_snapshot(ScrittoreJson& json, Connessione& conn, int64_t progetto_id, std::size_t task) {
    // Header and rows of one snapshot. Each has its own writer because the row query may jump from
    // one snapshot to another, while a single writer can only go forward.
    struct Snapshot {
        std::string data;
        std::optional<std::string> etichetta;
        std::string sorgente;
        ScrittoreJson righe;
    };
    std::vector<Snapshot> snapshot;
    // Snapshot id to index in the vector. An index stays right when the vector grows and moves its
    // elements; a pointer would not.
    std::unordered_map<int64_t, std::size_t> posizione;
    {
        auto st = conn.prepara(
            "SELECT s.id, s.status_date, s.label, s.source FROM status_snapshot s WHERE s.project_id = ?1 "
            "ORDER BY " + ordine_snapshot("s"));
        st.lega(1, progetto_id);
        while (st.passo()) {
            posizione[st.intero(0)] = snapshot.size();
            // This reference holds only until the next emplace_back, so it is not kept beyond this
            // turn of the loop.
            auto& s = snapshot.emplace_back(Snapshot{st.testo(1), st.testo_opz(2), st.testo(3), {}});
            s.righe.riserva_righe(task, 128);
            // Opened here and closed at the joining step, so a snapshot without rows still yields
            // an empty list.
            s.righe.apri_lista();
        }
    }
    // CROSS JOIN keeps snapshot_task as the outer loop: one pass over the
    // table in storage order and a key lookup per task, instead of an index
    // probe and a scattered row read for each of the rows.
    auto st = conn.prepara(
        "SELECT st.snapshot_id, t.uid_source, st.pct_complete, st.ac_cost "
        "FROM snapshot_task st CROSS JOIN task t ON t.id = st.task_id WHERE t.project_id = ?1");
    st.lega(1, progetto_id);
    while (st.passo()) {
        const auto it = posizione.find(st.intero(0));
        // The rows are chosen by the project of their task, the map by the project of the
        // snapshot; a row whose snapshot is not in the map is passed over.
        if (it == posizione.end()) continue;
        snapshot[it->second]
            .righe.apri_oggetto()
            .campo("uid", st.vista_testo(1))
            .campo("pct", leggi_numero_o_zero(st, 2))
            .campo("ac", leggi_numero_o_zero(st, 3))
            .chiudi_oggetto();
    }
    // Room for the joined text is asked for once, with 256 bytes per snapshot for its own fields:
    // lists of 10,000 and 6,000 bytes ask for 16,512.
    std::size_t byte = 0;
    for (auto& s : snapshot) byte += s.righe.dimensione() + 256;
    json.riserva(byte);
    json.apri_lista();
    for (auto& s : snapshot) {
        // The list is closed before its text is taken, and that text goes in as finished JSON
        // rather than as a string value.
        json.apri_oggetto()
            .campo("data", s.data)
            .campo("etichetta", s.etichetta)
            .campo("sorgente", s.sorgente)
            .chiave("righe")
            .valore_scritto(s.righe.chiudi_lista().prendi())
            .chiudi_oggetto();
    }
    json.chiudi_lista();
}

void scrivi_checkpoint(ScrittoreJson& json, Connessione& conn, int64_t progetto_id) {
    auto st = conn.prepara(
        "SELECT date, note, pct_planned, pct_actual, ac FROM project_checkpoint WHERE project_id = ?1 "
        "ORDER BY ordine");
    st.lega(1, progetto_id);
    json.apri_lista();
    while (st.passo()) {
        // The mapper receives the statement itself, so the columns selected above must stay in
        // step with what it reads.
        const CheckpointWorkbook c = mappa_riga_checkpoint(st);
        json.apri_oggetto()
            .campo("data", c.date)
            .campo("nota", c.note)
            .campo("pctPianificato", c.pct_planned)
            .campo("pctReale", c.pct_actual)
            .campo("ac", c.ac)
            .chiudi_oggetto();
    }
    json.chiudi_lista();
}

}  // namespace

std::string dati_monitoraggio(Connessione& conn, int64_t progetto_id, const ConsegnaJson& consegna) {
    // Counted before anything is written, because the number sizes both the main writer and the
    // list of each snapshot.
    const std::size_t task = numero_task(conn, progetto_id);
    ScrittoreJson json(consegna);
    json.riserva_righe(task, 512);
    json.apri_oggetto().chiave("wbs");
    scrivi_wbs(json, conn, progetto_id);
    json.chiave("task");
    scrivi_task(json, conn, progetto_id);
    json.chiave("snapshot");
    scrivi_snapshot(json, conn, progetto_id, task);
    json.chiave("checkpoint");
    scrivi_checkpoint(json, conn, progetto_id);
    return json.chiudi_oggetto().prendi();
}

Json riepilogo_dashboard(Connessione& conn, int64_t progetto_id) {
    int64_t totali = 0;
    int64_t critici = 0;
    int64_t milestone = 0;
    double somma_avanzamento = 0;
    Json anomalie = Json::array();
    {
        // Leaf tasks in list order, each with its row of the latest
        // snapshot, when it has one.
        auto st = conn.prepara(std::string(
            "SELECT t.uid_source, t.name, t.start_planned IS NULL OR t.finish_planned IS NULL, "
            "  t.is_critical, t.is_milestone, st.task_id IS NOT NULL, st.pct_complete, "
            "  st.actual_start IS NULL "
            "FROM task t "
            "LEFT JOIN snapshot_task st ON st.task_id = t.id AND st.snapshot_id = "
            "  (SELECT s.id FROM status_snapshot s WHERE s.project_id = ?1 ORDER BY ") +
            ordine_snapshot("s", true) + " LIMIT 1) WHERE t.project_id = ?1 AND t.is_summary = 0 ORDER BY " +
            ordine_task("t"));
        st.lega(1, progetto_id);
        while (st.passo()) {
            ++totali;
            if (st.intero(3) != 0) ++critici;
            if (st.intero(4) != 0) ++milestone;
            // Tells a missing snapshot row from a row without a percentage. The actual_start test
            // is also true when nothing joined, so the second anomaly needs this flag as well.
            const bool ha_riga = st.intero(5) != 0;
            const double pct = leggi_numero_o_zero(st, 6);
            if (ha_riga) somma_avanzamento += pct;
            // Reads uid and name from the row the statement stands on, so it must be called before
            // the next step. One task can add two entries.
            auto anomalia = [&](const char* messaggio) {
                anomalie.push_back(Json{{"uid", st.testo(0)}, {"nome", st.testo(1)}, {"messaggio", messaggio}});
            };
            if (st.intero(2) != 0) anomalia("date pianificate mancanti");
            if (ha_riga && pct > 0 && st.intero(7) != 0) anomalia("avanzamento senza data di inizio effettiva");
        }
    }
    const Json bac_totale = valore_o_null(bac_del_progetto(conn, progetto_id));
    Json data_di_stato = nullptr;
    {
        // An aggregate without GROUP BY gives one row even over no snapshots, with NULL in it,
        // which becomes JSON null.
        auto st = conn.prepara("SELECT MAX(status_date) FROM status_snapshot WHERE project_id = ?1");
        st.lega(1, progetto_id);
        if (st.passo()) data_di_stato = testo_o_null(st, 0);
    }
    // Stays null without leaf tasks, which also avoids dividing by zero. Tasks without a snapshot
    // row count as 0: fractions 0.5 and 1.0 plus one such task give 1.5 / 3 * 100 = 50.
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
