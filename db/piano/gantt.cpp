/*
 * Gathers a project's Gantt rows and writes them as JSON text. The predecessor items and the
 * hierarchy levels are collected in memory first, each found again by task id, and then one joined
 * query supplies the rest of every row while it is being written. The baseline and the snapshot
 * are chosen once and bound as parameters, so all rows are compared with the same pair.
 */
#include "db/piano/gantt.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "db/core/numero_colonna.hpp"
#include "db/core/scrittore_json.hpp"
#include "db/piano/baseline_recenti.hpp"
#include "db/piano/snapshot.hpp"
#include "db/piano/task/riga_task.hpp"
#include "db/piano/task/testo_predecessori.hpp"
#include "db/piano/task/voci_per_task.hpp"

namespace orvanta {
namespace {

// Must stay at 127 or below, because each level is stored in an int8_t.
constexpr int kLivelloMassimo = 20;

// A given id is returned without a query. With neither an id nor a startup baseline the result is
// empty, and the chart rows then carry null baseline dates.
std::optional<int64_t> baseline_scelta(Connessione& conn, int64_t progetto_id, std::optional<int64_t> baseline_id) {
    if (baseline_id) return baseline_id;
    return conn.intero_opz(
        "SELECT id FROM baseline WHERE project_id = ?1 AND kind = 'startup' ORDER BY " + ordine_baseline_recenti() +
            " LIMIT 1",
        progetto_id);
}

// One item per link of which the task is the successor, always with its
// type: the chart draws an arrow only for items that carry one ("12FS").
VociPerTask predecessori_gantt(Connessione& conn, int64_t progetto_id) {
    // The project filter is on the successor; the predecessor is joined for its uid and its place
    // in the order.
    auto st = conn.prepara(
        "SELECT d.succ_id, p.uid_source, d.type, d.lag_minutes FROM dependency d "
        "JOIN task p ON p.id = d.pred_id JOIN task s ON s.id = d.succ_id WHERE s.project_id = ?1 ORDER BY " +
        ordine_task("p"));
    st.lega(1, progetto_id);
    VociPerTask voci;
    std::string voce;
    while (st.passo()) {
        const int64_t ritardo = st.intero(3);
        voce.assign(st.vista_testo(1)).append(st.vista_testo(2));
        // A zero lag adds nothing, so uid 12 with type FS stays "12FS"; any other lag is appended
        // after the type.
        if (ritardo != 0) voce += scrivi_ritardo_predecessore(ritardo);
        voci.aggiungi(st.intero(0), voce);
    }
    // Rows arrive in the predecessors' order with the successors mixed, so this runs once, after
    // the last item and before any lookup by task.
    voci.ordina();
    return voci;
}

// The task rows with the chosen baseline's dates and the latest snapshot's
// progress joined in, so that nothing per task is held while they are written.
std::string selezione_gantt() {
    // gantt_elenco reads these columns by position, 0 to 12, so a change here must be matched
    // there. The left joins keep tasks that have no WBS entry, baseline row or snapshot row.
    return "SELECT t.id, t.uid_source, t.name, w.code, t.start_planned, t.finish_planned, bt.start, bt.finish, "
           "t.duration_planned_days, t.is_critical, t.is_summary, t.is_milestone, st.pct_complete "
           "FROM task t LEFT JOIN wbs w ON w.id = t.wbs_id "
           "LEFT JOIN baseline_task bt ON bt.baseline_id = ?2 AND bt.task_id = t.id "
           "LEFT JOIN snapshot_task st ON st.snapshot_id = ?3 AND st.task_id = t.id "
           "WHERE t.project_id = ?1 ORDER BY " +
           ordine_task("t");
}

}  // namespace

int LivelliTask::di(int64_t task_id) const {
    // lower_bound gives the first id not below the one sought, hence the equality test: with ids
    // 3, 7 and 9, asking for 5 lands on 7 and answers 0. A task without a parent also has level 0.
    const auto it = std::lower_bound(id_.begin(), id_.end(), task_id);
    return it != id_.end() && *it == task_id ? livello_[static_cast<std::size_t>(it - id_.begin())] : 0;
}

LivelliTask calcola_livelli_task(Connessione& conn, int64_t progetto_id) {
    LivelliTask livelli;
    std::vector<std::optional<int64_t>> padri;
    // The order by id is what makes the binary searches valid. `padri` is filled in step with
    // `id_`, so one index serves both.
    auto st = conn.prepara("SELECT id, parent_task_id FROM task WHERE project_id = ?1 ORDER BY id");
    st.lega(1, progetto_id);
    while (st.passo()) {
        livelli.id_.push_back(st.intero(0));
        padri.push_back(st.intero_opz(1));
    }
    const auto posizione = [&](int64_t id) -> std::optional<std::size_t> {
        const auto it = std::lower_bound(livelli.id_.begin(), livelli.id_.end(), id);
        if (it == livelli.id_.end() || *it != id) return std::nullopt;
        return static_cast<std::size_t>(it - livelli.id_.begin());
    };
    livelli.livello_.reserve(padri.size());
    for (const auto& padre : padri) {
        int livello = 0;
        // With task 2 under 1 and task 3 under 2, the walk for 3 counts 2, then 1, and stops at
        // the missing parent with level 2.
        std::optional<int64_t> corrente = padre;
        // The cap is also what ends the walk on a cycle of parent links.
        while (corrente && livello < kLivelloMassimo) {
            // Counted before the lookup, so a parent that is not among the project's tasks still
            // adds one level before the walk stops.
            ++livello;
            const auto sopra = posizione(*corrente);
            if (!sopra) break;
            corrente = padri[*sopra];
        }
        livelli.livello_.push_back(static_cast<int8_t>(livello));
    }
    return livelli;
}

std::string gantt_elenco(Connessione& conn, int64_t progetto_id, std::optional<int64_t> baseline_id,
                         const ConsegnaJson& consegna) {
    const auto predecessori = predecessori_gantt(conn, progetto_id);
    const auto livelli = calcola_livelli_task(conn, progetto_id);

    auto st = conn.prepara(selezione_gantt());
    st.lega(1, progetto_id);
    st.lega(2, baseline_scelta(conn, progetto_id, baseline_id));
    // Without a snapshot no progress row joins, and every task reports 0 percent.
    st.lega(3, trova_ultimo_snapshot(conn, progetto_id));
    ScrittoreJson json(consegna);
    json.riserva_righe(numero_task(conn, progetto_id), 1024);
    json.apri_lista();
    std::string voci;
    while (st.passo()) {
        const int64_t id = st.intero(0);
        voci = "[";
        predecessori.per_ogni(id, [&](std::string_view voce) {
            // A size above 1 means an item already follows the opening bracket; a task without
            // predecessors ends up as "[]".
            if (voci.size() > 1) voci += ',';
            scrivi_stringa_json(voci, voce);
        });
        voci += ']';
        // Progress is stored as a fraction and sent as a percentage, 0.5 becoming 50. The
        // predecessors are already JSON text, so they go in through valore_scritto and not as a
        // string field.
        json.apri_oggetto()
            .campo("id", id)
            .campo("uid", st.vista_testo(1))
            .campo("nome", st.vista_testo(2))
            .campo("wbs", st.vista_testo_opz(3))
            .campo("inizio", st.vista_testo_opz(4))
            .campo("fine", st.vista_testo_opz(5))
            .campo("inizioBaseline", st.vista_testo_opz(6))
            .campo("fineBaseline", st.vista_testo_opz(7))
            .campo("durataGiorni", leggi_numero_opz(st, 8))
            .campo("critico", st.intero(9) != 0)
            .campo("riepilogo", st.intero(10) != 0)
            .campo("milestone", st.intero(11) != 0)
            .campo("pct", leggi_numero_o_zero(st, 12) * 100)
            .chiave("predecessori")
            .valore_scritto(voci)
            .campo("livello", livelli.di(id))
            .chiudi_oggetto();
    }
    return json.chiudi_lista().prendi();
}

}  // namespace orvanta
