/*
 * Builds whole answers as Json trees from the project's rows. The task lists with baselines and
 * progress first load those side data into maps keyed by task id, then walk the tasks in plan
 * order and look each one up, with null or a default where a map has no entry. The monitoring
 * answer is instead filled section by section. Since the dumped text is what gets compared, the
 * order of the keys and of the rows is part of the result.
 */
#include "tests/supporto/risposte_albero.hpp"

#include <string>
#include <unordered_map>

#include "db/core/numero_colonna.hpp"
#include "db/piano/gantt.hpp"
#include "db/piano/snapshot.hpp"
#include "db/piano/task/riga_task.hpp"
#include "db/piano/task/testo_predecessori.hpp"

namespace orvanta::test {
namespace {

// A NULL column stays null in the answer, distinct from an empty text.
Json testo_o_null(const Istruzione& st, int col) {
    if (st.nullo(col)) return nullptr;
    return st.testo(col);
}

Json numero_o_null(const Istruzione& st, int col) { return valore_o_null(leggi_numero_opz(st, col)); }

struct DateBaseline {
    Json inizio;
    Json fine;
};

// Rows of (task id, start, finish); a later row for the same task wins.
std::unordered_map<int64_t, DateBaseline> leggi_date(Istruzione& st) {
    // Assignment overwrites, so the ORDER BY of the caller's query decides which row of a task
    // survives.
    std::unordered_map<int64_t, DateBaseline> date;
    while (st.passo()) date[st.intero(0)] = {testo_o_null(st, 1), testo_o_null(st, 2)};
    return date;
}

std::unordered_map<int64_t, DateBaseline> date_baseline(Connessione& conn, std::optional<int64_t> baseline_id) {
    // With no baseline the map is empty, and the tasks then show null baseline dates.
    if (!baseline_id) return {};
    auto st = conn.prepara("SELECT task_id, start, finish FROM baseline_task WHERE baseline_id = ?1");
    st.lega(1, *baseline_id);
    return leggi_date(st);
}

// Each task's dates in the newest startup baseline that holds it.
std::unordered_map<int64_t, DateBaseline> date_baseline_avvio(Connessione& conn, int64_t progetto_id) {
    // Ascending ids together with the overwriting in `leggi_date` leave the newest. A task in
    // startup baselines 3 and 7 gets the dates of 7, even if they are NULL there; a task held by 3
    // alone keeps those of 3.
    auto st = conn.prepara(
        "SELECT bt.task_id, bt.start, bt.finish FROM baseline_task bt "
        "JOIN baseline b ON b.id = bt.baseline_id JOIN task t ON t.id = bt.task_id "
        "WHERE b.kind = 'startup' AND t.project_id = ?1 ORDER BY b.id");
    st.lega(1, progetto_id);
    return leggi_date(st);
}

Json riga_task(const RigaTask& r) {
    return Json{{"id", r.id},
                {"uid", r.uid},
                {"nome", r.nome},
                {"wbs", valore_o_null(r.wbs)},
                {"inizio", valore_o_null(r.inizio)},
                {"fine", valore_o_null(r.fine)},
                {"durataGiorni", valore_o_null(r.durata_giorni)},
                {"milestone", r.milestone},
                {"riepilogo", r.riepilogo}};
}

}  // namespace

Json elenca_task_albero(Connessione& conn, int64_t progetto_id) {
    Json elenco = Json::array();
    for (const auto& riga : elenca_task(conn, progetto_id)) elenco.push_back(riga_task(riga));
    return elenco;
}

Json task_evm_elenco_albero(Connessione& conn, int64_t progetto_id) {
    const auto baseline = date_baseline_avvio(conn, progetto_id);
    // Latest progress by task. Rows arrive by status date and then by snapshot id, and each
    // overwrites the one before, so a NULL percentage in a newer snapshot hides an older number:
    // 0.5 on 2025-03-03 followed by NULL on 2025-03-10 gives null.
    std::unordered_map<int64_t, Json> avanzamento;
    {
        auto st = conn.prepara(
            "SELECT st.task_id, st.pct_complete FROM snapshot_task st "
            "JOIN status_snapshot s ON s.id = st.snapshot_id WHERE s.project_id = ?1 ORDER BY s.status_date, s.id");
        st.lega(1, progetto_id);
        while (st.passo()) avanzamento[st.intero(0)] = numero_o_null(st, 1);
    }
    const auto predecessori = voci_predecessori(conn, progetto_id);
    // One buffer serves all the rows and is not cleared here, so `scrivi_testo_predecessori` has
    // to replace its content at each call, also for a task without predecessors.
    std::string testo;
    // The left joins keep tasks that have no parent, WBS, workstream or board. The loop below
    // reads columns by position, from 0 for the task id to 15 for the parent's uid, so a column
    // added in the middle shifts the numbers after it.
    auto st = conn.prepara(
        "SELECT t.id, t.uid_source, t.name, w.code, ws.name, t.ev_method, t.start_planned, t.finish_planned, "
        "t.float_days, t.is_critical, t.is_summary, t.is_milestone, kb.id, kb.name, t.duration_planned_days, "
        "p.uid_source "
        "FROM task t LEFT JOIN task p ON p.id = t.parent_task_id LEFT JOIN wbs w ON w.id = t.wbs_id "
        "LEFT JOIN workstream ws ON ws.id = t.workstream_id "
        "LEFT JOIN kanban_board kb ON kb.id = t.kanban_board_id WHERE t.project_id = ?1 ORDER BY " +
        ordine_task("t"));
    st.lega(1, progetto_id);
    Json elenco = Json::array();
    while (st.passo()) {
        const int64_t id = st.intero(0);
        // A task can be absent from either map; the iterators are compared with `end()` before
        // use, and absence becomes null.
        const auto date = baseline.find(id);
        const auto pct = avanzamento.find(id);
        scrivi_testo_predecessori(testo, predecessori, id);
        elenco.push_back(Json{
            {"id", id},
            {"uid", st.testo(1)},
            {"nome", st.testo(2)},
            {"wbs", testo_o_null(st, 3)},
            {"filone", testo_o_null(st, 4)},
            {"metodoEv", testo_o_null(st, 5)},
            {"inizioPianificato", testo_o_null(st, 6)},
            {"finePianificata", testo_o_null(st, 7)},
            {"inizioBaseline", date != baseline.end() ? date->second.inizio : Json(nullptr)},
            {"fineBaseline", date != baseline.end() ? date->second.fine : Json(nullptr)},
            {"pctReale", pct != avanzamento.end() ? pct->second : Json(nullptr)},
            {"floatDays", numero_o_null(st, 8)},
            {"critico", st.intero(9) != 0},
            {"riepilogo", st.intero(10) != 0},
            {"milestone", st.intero(11) != 0},
            {"kanbanBoardId", valore_o_null(st.intero_opz(12))},
            {"kanbanBoardNome", testo_o_null(st, 13)},
            {"predecessori", testo},
            {"durataGiorni", numero_o_null(st, 14)},
            {"padreUid", testo_o_null(st, 15)},
        });
    }
    return elenco;
}

Json gantt_elenco_albero(Connessione& conn, int64_t progetto_id, std::optional<int64_t> baseline_id) {
    const auto task = elenca_task_vista(conn, progetto_id);
    const auto avanzamento = carica_avanzamento_corrente(conn, progetto_id);
    // Without a requested baseline the newest startup one is taken for the whole plan. This
    // differs from the EVM list, which chooses task by task: here a task that only an older
    // baseline holds gets null dates. If the project has no startup baseline, the id stays empty
    // and so does the map.
    if (!baseline_id) {
        baseline_id = conn.intero_opz(
            "SELECT id FROM baseline WHERE project_id = ?1 AND kind = 'startup' ORDER BY id DESC LIMIT 1",
            progetto_id);
    }
    const auto baseline = date_baseline(conn, baseline_id);
    // Predecessor entries by successor id. The query sorts by the predecessor's plan order, so
    // each array comes out already in that order.
    std::unordered_map<int64_t, Json> predecessori;
    {
        auto st = conn.prepara(
            "SELECT d.succ_id, p.uid_source, d.type, d.lag_minutes FROM dependency d "
            "JOIN task p ON p.id = d.pred_id JOIN task s ON s.id = d.succ_id WHERE s.project_id = ?1 ORDER BY " +
            ordine_task("p"));
        st.lega(1, progetto_id);
        while (st.passo()) {
            const int64_t ritardo = st.intero(3);
            // The entry is the predecessor's uid followed directly by the link type: uid "3" with
            // type "FS" gives "3FS". The lag text is appended only when the lag is not zero.
            std::string voce = st.testo(1) + st.testo(2);
            if (ritardo != 0) voce += scrivi_ritardo_predecessore(ritardo);
            // `try_emplace` creates the array at the first entry of a successor and returns the
            // existing one afterwards, so one line covers both cases.
            predecessori.try_emplace(st.intero(0), Json::array()).first->second.push_back(std::move(voce));
        }
    }
    const auto livelli = calcola_livelli_task(conn, progetto_id);

    Json elenco = Json::array();
    for (const auto& t : task) {
        const auto date = baseline.find(t.id);
        const auto progresso = avanzamento.find(t.id);
        const auto voci = predecessori.find(t.id);
        // Progress is held as a fraction and shown as a percentage, so 0.25 gives 25. Without
        // progress the value is the floating 0.0 rather than null or an integer 0, which would be
        // dumped differently. A task without predecessors gets an empty array.
        elenco.push_back(Json{
            {"id", t.id},
            {"uid", t.uid},
            {"nome", t.nome},
            {"wbs", valore_o_null(t.wbs)},
            {"inizio", valore_o_null(t.inizio)},
            {"fine", valore_o_null(t.fine)},
            {"inizioBaseline", date != baseline.end() ? date->second.inizio : Json(nullptr)},
            {"fineBaseline", date != baseline.end() ? date->second.fine : Json(nullptr)},
            {"durataGiorni", valore_o_null(t.durata_giorni)},
            {"critico", t.critico},
            {"riepilogo", t.riepilogo},
            {"milestone", t.milestone},
            {"pct", progresso != avanzamento.end() ? progresso->second.pct * 100 : 0.0},
            {"predecessori", voci != predecessori.end() ? voci->second : Json::array()},
            {"livello", livelli.di(t.id)},
        });
    }
    return elenco;
}

Json dati_monitoraggio_albero(Connessione& conn, int64_t progetto_id) {
    // The four sections are created in this order and start as arrays, so an empty project still
    // answers with all four keys. Each query lives in its own block, which ends its statement
    // before the next section.
    Json dati = Json::object();
    dati["wbs"] = Json::array();
    {
        auto st = conn.prepara("SELECT code, bac FROM wbs WHERE project_id = ?1 ORDER BY code");
        st.lega(1, progetto_id);
        while (st.passo()) dati["wbs"].push_back(Json{{"codice", st.testo(0)}, {"budget", numero_o_null(st, 1)}});
    }
    dati["task"] = Json::array();
    {
        // The subquery takes the cost from the newest startup baseline that holds the task,
        // without multiplying the task rows as a join on several baselines would. No such baseline
        // gives NULL, which is read below as 0.
        auto st = conn.prepara(std::string(
            "SELECT t.uid_source, w.code, ws.name, t.is_summary, t.start_planned, t.finish_planned, "
            "  (SELECT bt.cost FROM baseline_task bt JOIN baseline b ON b.id = bt.baseline_id "
            "   WHERE bt.task_id = t.id AND b.kind = 'startup' ORDER BY b.id DESC LIMIT 1) "
            "FROM task t LEFT JOIN wbs w ON w.id = t.wbs_id LEFT JOIN workstream ws ON ws.id = t.workstream_id "
            "WHERE t.project_id = ?1") + " ORDER BY " + ordine_task("t"));
        st.lega(1, progetto_id);
        while (st.passo()) {
            dati["task"].push_back(Json{{"uid", st.testo(0)},
                                        {"wbs", testo_o_null(st, 1)},
                                        {"filone", testo_o_null(st, 2)},
                                        {"riepilogo", st.intero(3) != 0},
                                        {"inizio", testo_o_null(st, 4)},
                                        {"fine", testo_o_null(st, 5)},
                                        {"costoBaseline", leggi_numero_o_zero(st, 6)}});
        }
    }
    dati["snapshot"] = Json::array();
    {
        // Snapshot id to its index in the array, so that the progress rows can be filed under
        // their snapshot in a second query. An index stays valid while the array grows, where a
        // pointer to an element might not.
        std::unordered_map<int64_t, std::size_t> posizione;
        auto st = conn.prepara(
            "SELECT id, status_date, label, source FROM status_snapshot WHERE project_id = ?1 ORDER BY status_date, id");
        st.lega(1, progetto_id);
        while (st.passo()) {
            // The size is read before the push, so the first snapshot is recorded at index 0.
            posizione[st.intero(0)] = dati["snapshot"].size();
            dati["snapshot"].push_back(Json{{"data", st.testo(1)},
                                            {"etichetta", testo_o_null(st, 2)},
                                            {"sorgente", st.testo(3)},
                                            {"righe", Json::array()}});
        }
        // In SQLite a CROSS JOIN keeps `snapshot_task` as the outer loop. There is no ORDER BY, so
        // the rows of a snapshot follow the scan of that table, and another join form could change
        // their order in the answer.
        auto righe = conn.prepara(
            "SELECT st.snapshot_id, t.uid_source, st.pct_complete, st.ac_cost "
            "FROM snapshot_task st CROSS JOIN task t ON t.id = st.task_id WHERE t.project_id = ?1");
        righe.lega(1, progetto_id);
        while (righe.passo()) {
            const auto it = posizione.find(righe.intero(0));
            // The query filters on the task's project, the index on the snapshot's; a row whose
            // snapshot is not among those listed is left out.
            if (it == posizione.end()) continue;
            dati["snapshot"][it->second]["righe"].push_back(Json{{"uid", righe.testo(1)},
                                                                 {"pct", leggi_numero_o_zero(righe, 2)},
                                                                 {"ac", leggi_numero_o_zero(righe, 3)}});
        }
    }
    dati["checkpoint"] = Json::array();
    {
        // Checkpoints follow their `ordine` column, not their date.
        auto st = conn.prepara(
            "SELECT date, note, pct_planned, pct_actual, ac FROM project_checkpoint WHERE project_id = ?1 "
            "ORDER BY ordine");
        st.lega(1, progetto_id);
        while (st.passo()) {
            dati["checkpoint"].push_back(Json{{"data", st.testo(0)},
                                              {"nota", testo_o_null(st, 1)},
                                              {"pctPianificato", numero_o_null(st, 2)},
                                              {"pctReale", numero_o_null(st, 3)},
                                              {"ac", numero_o_null(st, 4)}});
        }
    }
    return dati;
}

}  // namespace orvanta::test
