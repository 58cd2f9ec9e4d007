/*
 * Joins three readings of the project in memory, the task list, the current progress and the
 * latest proposal of each task, and writes them as one JSON list. The task list drives the loop
 * and sets the order; the other two are looked up by task id. A task missing from either still
 * gets its row, with default progress or null proposal fields.
 */
#include "db/avanzamento/elenco.hpp"

#include <optional>
#include <unordered_map>

#include "db/core/avanzamento_da_file.hpp"
#include "db/core/scrittore_json.hpp"
#include "db/piano/snapshot.hpp"
#include "db/piano/task/riga_task.hpp"

namespace orvanta {
namespace {

struct UltimaVoce {
    std::string stato;
    std::optional<std::string> nota;
};

// One grouped query: with MAX() SQLite takes the other columns from the row
// that holds the greatest id. A re-sync's entries are no proposal.
std::unordered_map<int64_t, UltimaVoce> ultime_voci(Connessione& conn, int64_t progetto_id) {
    // MAX(pe.id) is never read from the result, but it must stay: without it SQLite may take state
    // and note from any row of the group.
    auto st = conn.prepara(std::string(
        "SELECT pe.task_id, MAX(pe.id), pe.state, pe.note FROM progress_entry pe "
        "JOIN task t ON t.id = pe.task_id WHERE t.project_id = ?1 AND ") + kVoceDiPersona + " GROUP BY pe.task_id");
    st.lega(1, progetto_id);
    std::unordered_map<int64_t, UltimaVoce> voci;
    while (st.passo()) voci[st.intero(0)] = {st.testo(2), st.testo_opz(3)};
    return voci;
}

}  // namespace

std::string avanzamento_elenco(Connessione& conn, int64_t progetto_id) {
    const auto task = elenca_task_vista(conn, progetto_id);
    const auto avanzamento = carica_avanzamento_corrente(conn, progetto_id);
    const auto voci = ultime_voci(conn, progetto_id);
    // Stands in for tasks without progress; it is declared outside the loop because `corrente`
    // refers to it.
    const AvanzamentoCorrente nessuno;

    ScrittoreJson json;
    json.apri_lista();
    for (const auto& t : task) {
        if (t.riepilogo) continue;
        const auto trovato = avanzamento.find(t.id);
        const auto& corrente = trovato != avanzamento.end() ? trovato->second : nessuno;
        const auto voce = voci.find(t.id);
        json.apri_oggetto()
            .campo("uid", t.uid)
            .campo("nome", t.nome)
            .campo("pct", corrente.pct * 100)
            .campo("inizioEffettivo", corrente.actual_start)
            .campo("fineEffettiva", corrente.actual_finish);
        // Both branches write the same two keys, so a task never proposed on differs in values,
        // not in shape.
        if (voce != voci.end()) {
            json.campo("statoUltimaVoce", voce->second.stato).campo("notaUltimaVoce", voce->second.nota);
        } else {
            json.campo("statoUltimaVoce", nullptr).campo("notaUltimaVoce", nullptr);
        }
        json.campo("ac", corrente.ac).chiudi_oggetto();
    }
    json.chiudi_lista();
    return json.prendi();
}

}  // namespace orvanta
