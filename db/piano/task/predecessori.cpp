/*
 * Replaces the incoming links of one task, either from text typed here or from text received from
 * another copy. Both paths resolve each UID to a task of the project, swap the dependency rows and
 * keep the Programmazione object in step with them. The typed path refuses the whole text at the
 * first bad entry, while the received path sets such entries aside and returns them.
 */
#include "db/piano/task/predecessori.hpp"

#include <vector>

#include "db/core/giornale.hpp"
#include "db/core/testo.hpp"
#include "db/piano/task/programmazione.hpp"
#include "db/piano/task/testo_predecessori.hpp"

namespace orvanta {

void registra_commit_predecessori(Connessione& conn, int64_t id, const std::string& prima, const std::string& dopo) {
    registra_commit(conn, "locale", "task", id, "imposta_predecessori", Json{{"predecessori", prima}},
                    Json{{"predecessori", dopo}});
}

std::optional<std::string> predecessori_dell_immagine(const std::optional<std::string>& immagine) {
    if (!immagine) return std::nullopt;
    // With exceptions off, malformed JSON gives a discarded value, which is not an object and so
    // ends as none.
    const Json v = Json::parse(*immagine, nullptr, false);
    const auto testo = v.is_object() ? v.find("predecessori") : v.end();
    if (!v.is_object() || testo == v.end() || !testo->is_string()) return std::nullopt;
    return testo->get<std::string>();
}

void task_imposta_predecessori(Connessione& conn, int64_t progetto_id, int64_t id, std::string_view testo) {
    const auto voci = analizza_testo_predecessori(testo);
    Transazione tx(conn);
    const auto uid = conn.testo_opz("SELECT uid_source FROM task WHERE id = ?1 AND project_id = ?2", id, progetto_id);
    if (!uid) throw ErroreComando("task non trovato");
    // Read before the DELETE: it is the commit's earlier image, and tells later whether the task
    // had links to lose.
    const std::string prima = testo_predecessori_task(conn, id);

    Programmazione piano(conn, progetto_id);
    std::vector<NuovoLegame> legami;
    for (const auto& voce : voci) {
        if (voce.uid == *uid) throw ErroreComando("un task non può essere predecessore di se stesso");
        const auto p =
            conn.intero_opz("SELECT id FROM task WHERE project_id = ?1 AND uid_source = ?2", progetto_id, voce.uid);
        if (!p) throw ErroreComando("predecessore " + cita(voce.uid) + ": task non presente nel progetto");
        // The plan still holds the old links here, and that does no harm: a path from this task to
        // a predecessor never needs a link that enters this task. For the same reason the new
        // links need no check against each other.
        piano.verifica_predecessore(id, *p);
        legami.push_back({*p, voce.tipo, voce.ritardo_minuti});
    }

    conn.modifica("DELETE FROM dependency WHERE succ_id = ?1", id);
    for (const auto& l : legami)
        conn.modifica("INSERT INTO dependency (pred_id, succ_id, type, lag_minutes) VALUES (?1, ?2, ?3, ?4)", l.pred,
                      id, l.tipo, l.ritardo_minuti);
    piano.imposta_predecessori(id, legami);
    // The later image is the typed text, trimmed, not a text rebuilt from the rows.
    registra_commit_predecessori(conn, id, prima, rifila(testo));
    piano.ripianifica(id, true);
    // Left without links, the task keeps the dates they gave it here, which
    // from now on are its own: they travel with it.
    if (legami.empty() && !prima.empty()) segna_da_inviare(conn, "task", id);
    tx.conferma();
}

LegamiLasciati imposta_predecessori_ricevuti(Connessione& conn, Programmazione& piano, int64_t progetto_id,
                                             int64_t id, std::string_view testo) {
    const auto uid = conn.testo_opz("SELECT uid_source FROM task WHERE id = ?1 AND project_id = ?2", id, progetto_id);
    if (!uid) throw ErroreComando("task non trovato");
    LegamiLasciati lasciati;
    std::vector<NuovoLegame> legami;
    // Each link checked against those already here and the ones before it
    // in the text: a loop that two copies closed together is broken where
    // it closes, the same on every copy.
    piano.imposta_predecessori(id, legami);
    for (const auto& voce : analizza_testo_predecessori(testo)) {
        const auto p =
            conn.intero_opz("SELECT id FROM task WHERE project_id = ?1 AND uid_source = ?2", progetto_id, voce.uid);
        // The entry is kept whole, with its type and lag, while a looping one leaves just its UID.
        if (!p || voce.uid == *uid || !piano.contiene(*p)) {
            lasciati.mancanti.push_back(voce);
            continue;
        }
        // A link between a summary and a task inside it is not a loop here: it is stored, though
        // it orders nothing.
        if (piano.legame_in_ciclo(id, *p)) {
            lasciati.in_ciclo.push_back(voce.uid);
            continue;
        }
        legami.push_back({*p, voce.tipo, voce.ritardo_minuti});
        piano.imposta_predecessori(id, legami);
    }
    conn.modifica("DELETE FROM dependency WHERE succ_id = ?1", id);
    // OR IGNORE skips a row that a uniqueness constraint would refuse instead of failing the whole
    // edit.
    for (const auto& l : legami)
        conn.modifica("INSERT OR IGNORE INTO dependency (pred_id, succ_id, type, lag_minutes) VALUES (?1, ?2, ?3, ?4)",
                      l.pred, id, l.tipo, l.ritardo_minuti);
    return lasciati;
}

}  // namespace orvanta
