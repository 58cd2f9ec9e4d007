/*
 * Writes a project's starting state from the plan: progress and actual dates go into a snapshot,
 * planned dates and costs into a baseline. Both writers scan the tasks first and insert nothing
 * when there is nothing to record. They pair piano.task[i] with id_task[i], so the task rows must
 * exist already and their ids must be in plan order.
 */
#include "db/import/primo_stato.hpp"

#include "db/core/identita.hpp"
#include "db/import/giorni_feriali.hpp"
#include "db/piano/snapshot.hpp"

namespace orvanta {
namespace {

std::string nome_baseline(const std::string& tipo) {
    if (tipo == "stima") return "Stima";
    if (tipo == "altra") return "Altra";
    return "Startup";
}

}  // namespace

// Tests whether a value is present, not how large it is: a task recorded at 0 percent has
// progress.
bool ha_avanzamento(const TaskPiano& t) {
    return t.pct_completamento || t.inizio_effettivo || t.fine_effettiva;
}

void scrivi_primo_snapshot(Connessione& conn, const PianoImportato& piano, int64_t progetto_id, const IdTaskPiano& id_task,
                           const std::string& data_di_stato) {
    bool qualcuno = false;
    for (const auto& t : piano.task) qualcuno = qualcuno || ha_avanzamento(t);
    if (!qualcuno) return;
    const int64_t snapshot_id = crea_snapshot(conn, progetto_id, data_di_stato, "Import piano", "import_piano");
    auto riga = conn.prepara(
        "INSERT INTO snapshot_task (snapshot_id, task_id, actual_start, actual_finish, pct_complete) "
        "VALUES (?1, ?2, ?3, ?4, ?5)");
    for (std::size_t i = 0; i < piano.task.size(); ++i) {
        const auto& t = piano.task[i];
        if (!ha_avanzamento(t)) continue;
        // The percentage is stored as a fraction, 45 becoming 0.45. A task with only actual dates
        // keeps it empty, which differs from zero.
        std::optional<double> frazione;
        if (t.pct_completamento) frazione = *t.pct_completamento / 100;
        riga.lega_tutti(snapshot_id, id_task[i], t.inizio_effettivo, t.fine_effettiva, frazione).esegui();
    }
}

void scrivi_prima_baseline(Connessione& conn, const PianoImportato& piano, int64_t progetto_id,
                           const IdTaskPiano& id_task, const OpzioniCommit& opzioni, const std::string& ora,
                           std::vector<std::string>& avvisi) {
    bool datato = false;
    for (const auto& t : piano.task) datato = datato || t.inizio || t.fine;
    if (!datato) return;

    // Stays empty until a non-summary task with a cost turns up, so a plan without costs gets
    // empty totals, not zeros. Summary tasks are left out so that a cost rolled up from their
    // children is not counted twice.
    std::optional<double> diretto;
    for (const auto& t : piano.task)
        if (!t.riepilogo && t.costo) diretto = diretto.value_or(0) + *t.costo;
    std::optional<double> indiretto, contingency, totale;
    if (diretto) {
        // Contingency is taken on direct plus indirect cost. With 1000 direct, 10 percent overhead
        // and 5 percent contingency, indirect is 100, contingency 55 and the total 1155. A
        // percentage that is switched off contributes 0.
        const auto& bac = opzioni.bac;
        indiretto = bac.applica_overhead ? bac.overhead_pct * *diretto / 100 : 0.0;
        contingency = bac.applica_contingency ? bac.contingency_pct * (*diretto + *indiretto) / 100 : 0.0;
        totale = *diretto + *indiretto + *contingency;
    }
    conn.modifica(
        "INSERT INTO baseline (project_id, name, kind, created_at, locked, bac_direct, bac_indirect, "
        "bac_contingency, bac_total, global_uid) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)",
        progetto_id, nome_baseline(opzioni.tipo_baseline), opzioni.tipo_baseline, ora, opzioni.blocca_baseline,
        diretto, indiretto, contingency, totale, nuovo_global_uid());
    // Read before the next insert, which would replace the connection's last id.
    const int64_t baseline_id = conn.ultimo_id();

    auto riga = conn.prepara(
        "INSERT INTO baseline_task (baseline_id, task_id, start, finish, duration, work, cost, global_uid) "
        "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)");
    auto giorno = conn.prepara(
        "INSERT INTO baseline_timephased (baseline_id, task_id, period_start, cost, global_uid) "
        "VALUES (?1, ?2, ?3, ?4, ?5)");
    int64_t distribuiti = 0;
    for (std::size_t i = 0; i < piano.task.size(); ++i) {
        const auto& t = piano.task[i];
        riga.lega_tutti(baseline_id, id_task[i], t.inizio, t.fine, t.durata_giorni, t.lavoro_ore, t.costo,
                        nuovo_global_uid())
            .esegui();
        // The task's own baseline row is written by now; daily rows also need both dates and a
        // cost. A span holding only a weekend has no day to carry the cost and gets none.
        if (!t.inizio || !t.fine || !t.costo) continue;
        const auto giorni = giorni_feriali_tra(*t.inizio, *t.fine);
        if (giorni.empty()) continue;
        // A cost of 900 from Thursday to the following Monday covers three weekdays, so each gets
        // 300. The empty check above keeps the divisor from being zero.
        const double quota = *t.costo / static_cast<double>(giorni.size());
        for (const auto& g : giorni) giorno.lega_tutti(baseline_id, id_task[i], g, quota, nuovo_global_uid()).esegui();
        ++distribuiti;
    }
    if (distribuiti > 0) {
        avvisi.push_back("PLAN_LINEAR_PV: costo distribuito linearmente sui giorni lavorativi per " +
                         std::to_string(distribuiti) + " task (nessun dato time-phased nel file)");
    }
}

}  // namespace orvanta
