/*
 * Stores a plan record as database rows, inside one transaction that spans the whole sequence. The
 * order follows the references between rows: the project comes first, then the WBS nodes, then the
 * tasks that point at them, and only then what needs task ids, namely links, assignments, snapshot
 * and baseline. The plan names things by UID and code, so each stage keeps a map from those to the
 * new row ids for later stages. Links and assignments that cannot be resolved become warnings, and
 * the import goes on without them.
 */
#include "db/import/scrivi_piano.hpp"

#include <unordered_map>

#include "db/core/date.hpp"
#include "db/core/identita.hpp"
#include "db/core/json.hpp"
#include "db/core/progetti.hpp"
#include "db/import/codici_wbs.hpp"
#include "db/import/collegamenti_ciclici.hpp"
#include "db/import/primo_stato.hpp"

namespace orvanta {
namespace {

// Plan dates are YYYY-MM-DD, so text order is date order.
void estremi(const PianoImportato& piano, NuovoProgetto& progetto) {
    // Start and finish are widened separately, so they may come from different tasks. Tasks from 3
    // to 10 May and from 5 to 20 May give 3 to 20 May. An end stays empty when no task has that
    // date.
    for (const auto& t : piano.task) {
        if (t.inizio && (!progetto.data_inizio || *t.inizio < *progetto.data_inizio)) progetto.data_inizio = t.inizio;
        if (t.fine && (!progetto.data_fine_prevista || *t.fine > *progetto.data_fine_prevista))
            progetto.data_fine_prevista = t.fine;
    }
}

std::unordered_map<std::string, int64_t> scrivi_wbs(Connessione& conn, const PianoImportato& piano, int64_t progetto_id) {
    // When several tasks share a code, the last one names the node. A code that no task carries is
    // named by the code itself.
    std::unordered_map<std::string, std::string> nomi;
    for (const auto& t : piano.task)
        if (t.wbs) nomi[*t.wbs] = t.nome;
    std::unordered_map<std::string, int64_t> nodi;
    auto ins = conn.prepara("INSERT INTO wbs (project_id, parent_id, code, name, global_uid) VALUES (?1, ?2, ?3, ?4, ?5)");
    // A parent's id is known only once its row is written, so the codes must come with parents
    // before children. A child met too early would be stored without a parent, with no warning.
    for (const auto& codice : codici_wbs_del_piano(piano)) {
        std::optional<int64_t> padre;
        if (codice.find('.') != std::string::npos) {
            const auto it = nodi.find(std::string(codice_padre(codice)));
            if (it != nodi.end()) padre = it->second;
        }
        const auto nome = nomi.find(codice);
        ins.lega_tutti(progetto_id, padre, codice, nome != nomi.end() ? nome->second : codice, nuovo_global_uid())
            .esegui();
        nodi[codice] = conn.ultimo_id();
    }
    return nodi;
}

void scrivi_collegamenti(Connessione& conn, const PianoImportato& piano, const IdTaskPiano& id_task,
                         const std::unordered_map<std::string, std::size_t>& indice_per_uid,
                         std::vector<std::string>& avvisi) {
    // The answer is indexed by task position, then by predecessor position, so the loops below
    // must count in the plan's own order.
    const auto ciclici = collegamenti_ciclici(piano, indice_per_uid);
    // A link that would break a uniqueness constraint is skipped silently instead of failing the
    // import.
    auto ins = conn.prepara("INSERT OR IGNORE INTO dependency (pred_id, succ_id, type, lag_minutes) VALUES (?1, ?2, ?3, ?4)");
    for (std::size_t s = 0; s < piano.task.size(); ++s) {
        const auto& t = piano.task[s];
        for (std::size_t k = 0; k < t.predecessori.size(); ++k) {
            const auto& p = t.predecessori[k];
            const auto it = indice_per_uid.find(p.uid);
            // This test comes first because the last branch dereferences the iterator to reach the
            // predecessor's row id.
            if (it == indice_per_uid.end()) {
                avvisi.push_back("task " + t.uid + ": predecessore UID " + p.uid + " non presente nel file");
            } else if (ciclici[s][k]) {
                avvisi.push_back("task " + t.uid + ": predecessore UID " + p.uid +
                                 " crea un ciclo di dipendenze, collegamento scartato");
            } else {
                ins.lega_tutti(id_task[it->second], id_task[s], p.tipo, p.ritardo_minuti).esegui();
            }
        }
    }
}

void scrivi_risorse(Connessione& conn, const PianoImportato& piano, int64_t progetto_id,
                    const std::unordered_map<std::string, std::size_t>& indice_per_uid, const IdTaskPiano& id_task,
                    std::vector<std::string>& avvisi) {
    std::unordered_map<std::string, int64_t> risorse;
    auto ins = conn.prepara(
        "INSERT INTO resource (project_id, name, type, std_rate, overtime_rate, cost_per_use, global_uid) "
        "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)");
    for (const auto& r : piano.risorse) {
        if (risorse.contains(r.uid)) continue;  // the first of a repeated UID wins
        ins.lega_tutti(progetto_id, r.nome, r.tipo, r.tariffa, r.tariffa_straordinario, r.costo_per_uso,
                       nuovo_global_uid())
            .esegui();
        // Assignments that name a repeated UID therefore all go to the row of its first resource.
        risorse.emplace(r.uid, conn.ultimo_id());
    }
    auto assegna =
        conn.prepara("INSERT INTO assignment (task_id, resource_id, units, global_uid) VALUES (?1, ?2, ?3, ?4)");
    for (const auto& a : piano.assegnazioni) {
        const auto task = indice_per_uid.find(a.task_uid);
        const auto risorsa = risorse.find(a.risorsa_uid);
        // An assignment needs both its ends among the stored rows. When either is missing, it is
        // dropped with a warning and the others are still written.
        if (task == indice_per_uid.end() || risorsa == risorse.end()) {
            avvisi.push_back("assegnazione task " + a.task_uid + " / risorsa " + a.risorsa_uid + " non collegabile");
            continue;
        }
        assegna.lega_tutti(id_task[task->second], risorsa->second, a.unita, nuovo_global_uid()).esegui();
    }
}

std::string avvisi_json(const std::vector<std::string>& avvisi) {
    // This runs while the transaction is open, so an exception let out here would undo the whole
    // import. If the text cannot be serialised the log gets an empty list, while the caller still
    // receives the warnings in the result.
    try {
        return Json(avvisi).dump();
    } catch (const std::exception&) {
        return "[]";
    }
}

}  // namespace

EsitoScritturaPiano scrivi_piano_importato(Connessione& conn, const PianoImportato& piano, const std::string& nome,
                                           const std::string& nome_file, const OpzioniCommit& opzioni) {
    EsitoScritturaPiano esito;
    esito.avvisi = piano.avvisi;
    // Read once, so the project, its baseline, the source record and the log all carry the same
    // moment.
    const std::string ora = leggi_ora_utc();
    const std::string oggi = leggi_data_oggi_utc();

    Transazione tx(conn);
    NuovoProgetto progetto{.nome = nome, .origine = piano.formato, .file_origine = nome_file, .importato_il = ora};
    estremi(piano, progetto);
    const int64_t progetto_id = inserisci_progetto(conn, progetto);
    const auto nodi = scrivi_wbs(conn, piano, progetto_id);

    // Two steps lead from a UID to a row: indice_per_uid gives the task's position in the plan,
    // and id_task gives the row id at that position. Both must be filled for all tasks before
    // links are written, since a predecessor may come later in the plan than its successor.
    IdTaskPiano id_task(piano.task.size());
    std::unordered_map<std::string, std::size_t> indice_per_uid;
    indice_per_uid.reserve(piano.task.size());
    auto ins = conn.prepara(
        "INSERT INTO task (project_id, wbs_id, uid_source, name, is_summary, is_milestone, start_planned, "
        "finish_planned, duration_planned_days, float_days, is_critical, global_uid) "
        "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12)");
    for (std::size_t i = 0; i < piano.task.size(); ++i) {
        const auto& t = piano.task[i];
        std::optional<int64_t> wbs_id;
        // A task without a code is stored without a node. A code that has no node makes at()
        // throw, which ends the import rather than losing the task's place unnoticed.
        if (t.wbs) wbs_id = nodi.at(*t.wbs);
        ins.lega_tutti(progetto_id, wbs_id, t.uid, t.nome, t.riepilogo, t.milestone, t.inizio, t.fine, t.durata_giorni,
                       t.margine_totale_giorni, t.critico, nuovo_global_uid())
            .esegui();
        id_task[i] = conn.ultimo_id();
        indice_per_uid.emplace(t.uid, i);
    }

    scrivi_collegamenti(conn, piano, id_task, indice_per_uid, esito.avvisi);
    scrivi_risorse(conn, piano, progetto_id, indice_per_uid, id_task, esito.avvisi);
    // The given date is used as it stands, with no parsing here, so it must already be in the
    // stored form.
    scrivi_primo_snapshot(conn, piano, progetto_id, id_task, opzioni.data_di_stato.value_or(oggi));
    scrivi_prima_baseline(conn, piano, progetto_id, id_task, opzioni, ora, esito.avvisi);

    conn.modifica(
        "INSERT INTO source_sync (project_id, source_file, file_hash, file_mtime, imported_at, task_count) "
        "VALUES (?1, ?2, ?3, NULL, ?4, ?5)",
        progetto_id, nome_file, piano.hash_file, ora, static_cast<int64_t>(piano.task.size()));
    // Written after the steps that can add warnings, so the log holds the plan's own and those of
    // links, resources and baseline.
    conn.modifica("INSERT INTO import_log (kind, file, timestamp, warnings_json) VALUES (?1, ?2, ?3, ?4)",
                  piano.tipo_import, nome_file, ora, avvisi_json(esito.avvisi));
    tx.conferma();
    esito.progetto_id = progetto_id;
    return esito;
}

}  // namespace orvanta
