#include "db/import/risincronizza.hpp"

#include <algorithm>
#include <map>
#include <optional>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "db/avanzamento/voce_da_file.hpp"
#include "db/core/date.hpp"
#include "db/core/giornale.hpp"
#include "db/governance/baseline.hpp"
#include "db/import/primo_stato.hpp"
#include "db/piano/calendario.hpp"
#include "db/piano/task/programmazione.hpp"

namespace orvanta {
namespace {

struct TaskProgetto {
    int64_t id = 0;
    std::optional<std::string> wbs;
    bool milestone = false;
};

// Key → task, the key being the plan file's UID even after a renumbering.
std::unordered_map<std::string, TaskProgetto> task_del_progetto(Connessione& conn, int64_t progetto_id) {
    std::unordered_map<std::string, TaskProgetto> task;
    auto st = conn.prepara(
        "SELECT t.id, COALESCE(t.uid_import, t.uid_source), w.code, t.is_milestone FROM task t "
        "LEFT JOIN wbs w ON w.id = t.wbs_id WHERE t.project_id = ?1");
    st.lega(1, progetto_id);
    while (st.passo()) task[st.testo(1)] = {st.intero(0), st.testo_opz(2), st.intero(3) != 0};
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

// What a re-sync may change in a task's row, directly or by settling the plan:
// planned start and finish, float, critical flag, summary flag, duration.
using ValoriPianificati = std::tuple<std::optional<std::string>, std::optional<std::string>, std::optional<double>,
                                     int64_t, int64_t, std::optional<double>>;

std::map<int64_t, ValoriPianificati> valori_pianificati(Connessione& conn, int64_t progetto_id) {
    auto st = conn.prepara(
        "SELECT id, start_planned, finish_planned, float_days, is_critical, is_summary, duration_planned_days "
        "FROM task WHERE project_id = ?1");
    st.lega(1, progetto_id);
    std::map<int64_t, ValoriPianificati> valori;
    while (st.passo())
        valori.emplace(st.intero(0), ValoriPianificati{st.testo_opz(1), st.testo_opz(2), st.reale_opz(3), st.intero(4),
                                                       st.intero(5), st.reale_opz(6)});
    return valori;
}

// Task id → its row of the snapshot, as the file's values are read.
std::unordered_map<int64_t, ValoriDaFile> righe_copiate(Connessione& conn, int64_t snapshot_id) {
    auto st = conn.prepara(
        "SELECT task_id, pct_complete, actual_start, actual_finish FROM snapshot_task WHERE snapshot_id = ?1");
    st.lega(1, snapshot_id);
    std::unordered_map<int64_t, ValoriDaFile> righe;
    while (st.passo()) righe.emplace(st.intero(0), ValoriDaFile{st.reale_opz(1), st.testo_opz(2), st.testo_opz(3)});
    return righe;
}

// Whether a value the file gives differs from the task's row (none, without a row).
bool cambia_la_riga(const std::unordered_map<int64_t, ValoriDaFile>& righe, int64_t id, const ValoriDaFile& file) {
    const auto it = righe.find(id);
    const ValoriDaFile nessuna;
    const ValoriDaFile& riga = it != righe.end() ? it->second : nessuna;
    return (file.pct && file.pct != riga.pct) || (file.inizio && file.inizio != riga.inizio) ||
           (file.fine && file.fine != riga.fine);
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

    const auto prima = valori_pianificati(conn, progetto_id);
    // A task given both dates takes the duration they span and the finish
    // that duration gives, as when the dates are typed and the duration set:
    // settling then keeps them, and setting that duration again later moves
    // nothing. A milestone keeps its own duration.
    const CalendarioLavorativo calendario = carica_calendario_predefinito(conn, progetto_id);
    struct DateDelFile {
        std::optional<std::string> fine;
        std::optional<double> durata;
    };
    const auto date_del_file = [&](const TaskPiano& t, bool milestone) -> DateDelFile {
        const DateDelFile come_scritte{t.fine, std::nullopt};
        if (milestone || !t.inizio || !t.fine) return come_scritte;
        const auto inizio = converti_data_in_giorno(*t.inizio), fine = converti_data_in_giorno(*t.fine);
        if (!inizio || !fine || *fine < *inizio) return come_scritte;
        const auto durata = static_cast<double>(conta_giorni_lavorativi(calendario, *inizio, *fine));
        return {calcola_fine_da_durata(calendario, *t.inizio, durata), durata};
    };
    auto aggiorna = conn.prepara(
        "UPDATE task SET start_planned = ?2, finish_planned = ?3, float_days = ?4, is_critical = ?5, "
        "duration_planned_days = COALESCE(?6, duration_planned_days) WHERE id = ?1");
    std::vector<std::string> comuni;  // the keys both share, in byte order
    for (const auto& [chiave, t] : del_piano) {
        const auto it = progetto.find(chiave);
        if (it == progetto.end()) continue;
        comuni.push_back(chiave);
        const DateDelFile date = date_del_file(*t, it->second.milestone);
        aggiorna.lega_tutti(it->second.id, t->inizio, date.fine, t->margine_totale_giorni, t->critico, date.durata)
            .esegui();
    }
    std::sort(comuni.begin(), comuni.end());
    // The plan settles as after any edit: where links or children derive
    // other dates than the file's, theirs stand, so that no copy derives
    // them otherwise later. Every task row left changed is a change of this
    // copy's own, sent with its next version.
    assesta_piano(conn, progetto_id);
    for (const auto& [id, valori] : valori_pianificati(conn, progetto_id))
        if (const auto it = prima.find(id); it == prima.end() || it->second != valori) segna_modifica(conn, "task", id);
    const bool cambiata = baseline_bloccata_cambiata(conn, progetto_id, del_piano);

    // The re-sync snapshot of the status date starts from the progress of
    // that date (`snapshot_risincronizzazione`), so what was approved by
    // then stays. The file's progress lies over it, and over the later
    // snapshots, where the file has a value and no approval recorded by
    // that date stands (`senza_campi_approvati`). Each value it changes goes
    // in an entry of the snapshot, which takes it to the other copies; when
    // none does, one entry without values still takes them the snapshot.
    const auto approvati = campi_approvati(conn, progetto_id, data_di_stato);
    const int64_t snapshot_id = snapshot_risincronizzazione(conn, progetto_id, data_di_stato);
    const auto righe = righe_copiate(conn, snapshot_id);
    const std::string ora = leggi_ora_utc();
    const std::string registrata_il = data_di_stato + ora.substr(ora.find('T'));
    bool inviata = false;
    for (const std::string& chiave : comuni) {
        const TaskPiano& t = *del_piano.at(chiave);
        const int64_t id = progetto.at(chiave).id;
        if (!ha_avanzamento(t)) continue;
        ValoriDaFile valori{std::nullopt, t.inizio_effettivo, t.fine_effettiva};
        if (t.pct_completamento) valori.pct = *t.pct_completamento / 100;
        if (const auto a = approvati.find(id); a != approvati.end()) valori = senza_campi_approvati(valori, a->second);
        if (!cambia_la_riga(righe, id, valori)) continue;
        registra_voce_da_file(conn, snapshot_id, id, registrata_il, valori);
        inviata = true;
    }
    if (!inviata && !comuni.empty())
        registra_voce_da_file(conn, snapshot_id, progetto.at(comuni.front()).id, registrata_il, {});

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
