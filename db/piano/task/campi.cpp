/*
 * Changes a task one column at a time, and turns typed dates and WBS codes into the values the
 * tables hold. Each setter checks its input, then hands its own UPDATE to one shared template that
 * also notes the task in the journal. Creation goes through the same date and code readers, so it
 * accepts and refuses the same text. A refused value throws before its UPDATE runs.
 */
#include "db/piano/task/campi.hpp"

#include <algorithm>
#include <array>

#include "db/core/date.hpp"
#include "db/core/giornale.hpp"
#include "db/core/testo.hpp"
#include "db/piano/calendario.hpp"

namespace orvanta {
namespace {

constexpr std::array<std::string_view, 7> kMetodiEv = {"loe",           "0_100",          "50_50",           "20_80",
                                                       "unita_fisiche", "pct_soggettiva", "milestone_pesate"};

// Each `sql` must number its placeholders in the bind order used here: ?1 the task, ?2 the
// project, ?3 the new value.
template <typename V>
void aggiorna(Connessione& conn, std::string_view sql, int64_t progetto_id, int64_t id, const V& valore) {
    // No matching row means the id is not in this project; throwing here keeps the journal from
    // noting it.
    if (conn.modifica(sql, id, progetto_id, valore) == 0) throw ErroreComando("task non trovato");
    segna_task_modificato(conn, id);
}

}  // namespace

std::optional<std::string> leggi_data_digitata(const std::optional<std::string>& testo, const std::string& errore) {
    if (!testo || rifila(*testo).empty()) return std::nullopt;
    const auto giorno = converti_data_in_giorno(*testo);
    if (!giorno || !giorno_memorizzabile(*giorno)) throw ErroreComando(errore + cita(*testo));
    // Going through the day number gives one spelling per day, which callers rely on when they
    // compare two results as strings.
    return converti_giorno_in_data(*giorno);
}

void segna_task_modificato(Connessione& conn, int64_t id) { segna_modifica(conn, "task", id); }

std::optional<int64_t> risolvi_codice_wbs(Connessione& conn, int64_t progetto_id,
                                          const std::optional<std::string>& codice) {
    if (!codice) return std::nullopt;
    const std::string rifilato = rifila(*codice);
    if (rifilato.empty()) return std::nullopt;
    // The project is part of the lookup, so the same code in another project does not match.
    auto id = conn.intero_opz("SELECT id FROM wbs WHERE project_id = ?1 AND code = ?2", progetto_id, rifilato);
    if (!id) throw ErroreComando("codice WBS «" + cita(rifilato) + "» non presente nel progetto");
    return id;
}

void task_imposta_nome(Connessione& conn, int64_t progetto_id, int64_t id, std::string_view nome) {
    const std::string rifilato = nome_o_codice(nome, "il nome del task");
    if (rifilato.empty()) throw ErroreComando("il nome del task è obbligatorio");
    aggiorna(conn, "UPDATE task SET name = ?3 WHERE id = ?1 AND project_id = ?2", progetto_id, id, rifilato);
}

void task_imposta_wbs(Connessione& conn, int64_t progetto_id, int64_t id, const std::optional<std::string>& codice) {
    const auto nodo = risolvi_codice_wbs(conn, progetto_id, codice);
    aggiorna(conn, "UPDATE task SET wbs_id = ?3 WHERE id = ?1 AND project_id = ?2", progetto_id, id, nodo);
}

void task_imposta_metodo_ev(Connessione& conn, int64_t progetto_id, int64_t id,
                            const std::optional<std::string>& metodo) {
    // An empty string is not null: it is looked up in the list and refused.
    if (metodo && std::find(kMetodiEv.begin(), kMetodiEv.end(), *metodo) == kMetodiEv.end())
        throw ErroreComando("metodo EV non valido: " + cita(*metodo));
    aggiorna(conn, "UPDATE task SET ev_method = ?3 WHERE id = ?1 AND project_id = ?2", progetto_id, id, metodo);
}

void task_imposta_critico(Connessione& conn, int64_t progetto_id, int64_t id, bool critico) {
    aggiorna(conn, "UPDATE task SET is_critical = ?3 WHERE id = ?1 AND project_id = ?2", progetto_id, id, critico);
}

void task_imposta_milestone(Connessione& conn, int64_t progetto_id, int64_t id, bool milestone) {
    aggiorna(conn, "UPDATE task SET is_milestone = ?3 WHERE id = ?1 AND project_id = ?2", progetto_id, id, milestone);
}

}  // namespace orvanta
