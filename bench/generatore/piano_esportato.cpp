/*
 * Loads a project's plan from its database into vectors and derives the work, cost and progress
 * that the queries don't read. Maps from row id to vector position connect links, assignments and
 * parents to their tasks. The derivation runs in a fixed order: assignments give the leaves their
 * work and cost, task dates give the span and status date, and a backward pass sets progress and
 * adds totals into the summaries. Each stage reads what the one before it left in the tasks.
 */
#include "bench/generatore/piano_esportato.hpp"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "db/core/apertura.hpp"

namespace orvanta::bench {
namespace {

constexpr double kOreGiorno = 8;
constexpr int kSpazioStato = 3;  // tasks finished before a third of the span are done

// The outer join keeps tasks without a WBS node, with an empty code. Ordering by id matters beyond
// display: the roll-up relies on summaries coming before their children.
std::vector<TaskEsportato> leggi_task(Connessione& conn, int64_t progetto) {
    std::vector<TaskEsportato> task;
    auto st = conn.prepara(
        "SELECT t.id, t.uid_source, t.name, w.code, t.is_summary, t.is_milestone, t.start_planned, "
        "t.finish_planned, t.duration_planned_days, t.float_days, t.is_critical, t.parent_task_id "
        "FROM task t LEFT JOIN wbs w ON w.id = t.wbs_id WHERE t.project_id = ?1 ORDER BY t.id");
    st.lega(1, progetto);
    while (st.passo()) {
        TaskEsportato t;
        t.id = st.intero(0);
        t.uid = st.testo(1);
        t.nome = st.testo(2);
        t.wbs = st.testo_opz(3).value_or("");
        t.riepilogo = st.intero(4) != 0;
        t.milestone = st.intero(5) != 0;
        t.inizio = st.testo_opz(6);
        t.fine = st.testo_opz(7);
        t.durata = st.reale_opz(8).value_or(0);
        t.margine = st.reale_opz(9);
        t.critico = st.intero(10) != 0;
        t.padre = st.intero_opz(11);
        task.push_back(std::move(t));
    }
    return task;
}

// Done by the status date when finished before it, in proportion when under way.
double percentuale_svolta(NumeroGiorno inizio, NumeroGiorno fine, NumeroGiorno stato) {
    // The finish must lie strictly before the status date to count as done. For days 10 to 19 with
    // status on day 14, the result is 5 of 11, or 45.
    if (fine < stato) return 100;
    if (inizio > stato) return 0;
    // Adding 2 below against 1 above keeps a task under way short of 100 even on its last day: a
    // one-day task on the status date gets 50.
    return std::floor(100.0 * static_cast<double>(stato - inizio + 1) / static_cast<double>(fine - inizio + 2));
}

}  // namespace

PianoEsportato leggi_piano_esportato(const std::string& progetto) {
    auto conn = apri_database(progetto, Creazione::Vietata);
    // Only the project with the lowest id is read.
    const int64_t progetto_id = conn->intero("SELECT id FROM project ORDER BY id LIMIT 1");
    PianoEsportato piano;
    piano.nome = *conn->testo_opz("SELECT name FROM project WHERE id = ?1", progetto_id);

    auto& task = piano.task;
    task = leggi_task(*conn, progetto_id);
    std::unordered_map<int64_t, std::size_t> indice;
    // Later lookups use at, which throws for an id outside this project's tasks instead of adding
    // an entry.
    for (std::size_t i = 0; i < task.size(); ++i) indice[task[i].id] = i;
    {
        auto st = conn->prepara(
            "SELECT d.succ_id, p.uid_source, d.type, d.lag_minutes FROM dependency d JOIN task p ON p.id = d.pred_id "
            "WHERE p.project_id = ?1 ORDER BY d.succ_id, p.id");
        st.lega(1, progetto_id);
        while (st.passo()) task[indice.at(st.intero(0))].predecessori.push_back({st.testo(1), st.testo(2), st.intero(3)});
    }
    std::unordered_map<int64_t, std::size_t> indice_risorsa;
    {
        auto st = conn->prepara(
            "SELECT id, name, type, std_rate, overtime_rate, cost_per_use FROM resource WHERE project_id = ?1 "
            "ORDER BY id");
        st.lega(1, progetto_id);
        while (st.passo()) {
            // The size before the insertion is the position the new resource will take.
            indice_risorsa[st.intero(0)] = piano.risorse.size();
            piano.risorse.push_back({st.intero(0), st.testo(1), st.testo(2), st.reale_opz(3).value_or(0),
                                     st.reale_opz(4).value_or(0), st.reale_opz(5).value_or(0)});
        }
    }
    {
        auto st = conn->prepara(
            "SELECT a.task_id, a.resource_id, a.units FROM assignment a JOIN task t ON t.id = a.task_id "
            "WHERE t.project_id = ?1 ORDER BY a.id");
        st.lega(1, progetto_id);
        while (st.passo())
            piano.assegnazioni.push_back({indice.at(st.intero(0)), indice_risorsa.at(st.intero(1)), st.reale(2), 0, 0});
    }

    // Work and cost of the leaves from their assignments: work resources by
    // the hour plus their cost per use, material by the day, cost resources
    // as a fixed amount.
    for (auto& a : piano.assegnazioni) {
        auto& t = task[a.task];
        const auto& r = piano.risorse[a.risorsa];
        if (r.tipo == "lavoro") {
            // A 4.5-day task at half units takes 18 hours; at a rate of 40 that costs 720 plus the
            // cost per use.
            a.lavoro = t.durata * kOreGiorno * a.unita;
            a.costo = a.lavoro * r.tariffa + r.per_uso;
        } else if (r.tipo == "materiale") {
            // Material adds cost but no hours, so it carries no weight in a summary's progress.
            a.costo = t.durata * a.unita * r.tariffa;
        } else {
            a.costo = 1000 * a.unita;
        }
        t.lavoro += a.lavoro;
        t.costo += a.costo;
    }

    // Progress up to a status date a third into the plan's span; the
    // summaries roll up work, cost and work-weighted progress.
    for (const auto& t : task) {
        // The first date found starts the span, and tasks without dates leave it alone.
        if (const auto g = t.inizio ? converti_data_in_giorno(*t.inizio) : std::nullopt)
            piano.primo = std::min(piano.primo.value_or(*g), *g);
        if (const auto g = t.fine ? converti_data_in_giorno(*t.fine) : std::nullopt)
            piano.ultimo = std::max(piano.ultimo.value_or(*g), *g);
    }
    // Whole-day division: a span from day 100 to day 400 puts the status on day 200. If either end
    // is missing, no task has both dates and progress stays at 0.
    if (piano.primo && piano.ultimo) piano.stato = *piano.primo + (*piano.ultimo - *piano.primo) / kSpazioStato;
    // Hours done per task, kept apart from the percentages so that summaries add up hours.
    std::vector<double> svolto(task.size(), 0);
    // Runs from last to first, so a summary is reached only after its children have added their
    // totals. The test before the decrement lets the unsigned index stop at 0.
    for (std::size_t i = task.size(); i-- > 0;) {
        auto& t = task[i];
        if (!t.riepilogo) {
            const auto inizio = t.inizio ? converti_data_in_giorno(*t.inizio) : std::nullopt;
            const auto fine = t.fine ? converti_data_in_giorno(*t.fine) : std::nullopt;
            if (inizio && fine) t.pct = percentuale_svolta(*inizio, *fine, piano.stato);
            svolto[i] = t.lavoro * t.pct / 100;
        } else if (t.lavoro > 0) {
            // Children of 80 hours at 100 percent and 20 hours at 45 give 89 of 100 hours, so 89.
            // A summary without work keeps 0.
            t.pct = std::floor(100 * svolto[i] / t.lavoro);
        }
        if (t.padre) {
            const auto p = indice.at(*t.padre);
            task[p].lavoro += t.lavoro;
            task[p].costo += t.costo;
            svolto[p] += svolto[i];
        }
    }
    // Only top-level tasks count, since their totals already include everything below them.
    for (const auto& t : task)
        if (!t.padre) piano.lavoro_totale += t.lavoro, piano.costo_totale += t.costo;
    return piano;
}

}  // namespace orvanta::bench
