/*
 * Turns a JSON record into a new task row and returns it with its id and UID. Name, dates and
 * duration are checked, and the missing finish or duration derived, before the transaction opens.
 * Inside it the WBS code is resolved, the next UID taken, the row inserted and the journal noted.
 */
#include "db/piano/task/creazione.hpp"

#include <cmath>

#include "db/piano/calendario.hpp"
#include "db/core/date.hpp"
#include "db/core/giornale.hpp"
#include "db/core/identita.hpp"
#include "db/piano/task/campi.hpp"
#include "db/piano/task/limiti.hpp"
#include "db/core/testo.hpp"

namespace orvanta {
namespace {

std::optional<std::string> testo_opz(const Json& v) {
    if (v.is_null()) return std::nullopt;
    return v.get<std::string>();
}

}  // namespace

// Every key must be there, since `at` throws on a missing one; null stands for a value not given,
// except for the name, which must be a string.
NuovoTaskInput leggi_nuovo_task(const Json& input) {
    NuovoTaskInput n;
    n.nome = input.at("nome").get<std::string>();
    n.codice_wbs = testo_opz(input.at("codiceWbs"));
    n.inizio = testo_opz(input.at("inizio"));
    n.fine = testo_opz(input.at("fine"));
    if (!input.at("durataGiorni").is_null()) n.durata_giorni = input.at("durataGiorni").get<double>();
    n.milestone = input.at("milestone").is_boolean() && input.at("milestone").get<bool>();
    return n;
}

RigaTask crea_task(Connessione& conn, int64_t progetto_id, const NuovoTaskInput& input) {
    RigaTask riga;
    riga.nome = nome_o_codice(input.nome, "il nome del task");
    if (riga.nome.empty()) throw ErroreComando("il nome del task è obbligatorio");
    riga.inizio = leggi_data_digitata(input.inizio, "data di inizio non valida: ");
    riga.fine = leggi_data_digitata(input.fine, "data di fine non valida: ");
    if (riga.inizio && riga.fine && *riga.fine < *riga.inizio)
        throw ErroreComando("la data di fine precede quella di inizio");
    riga.durata_giorni = input.durata_giorni;
    if (riga.durata_giorni) {
        // NaN has to be caught here: it compares false with everything, so neither the sign test
        // nor the upper bound would stop it.
        if (!std::isfinite(*riga.durata_giorni) || *riga.durata_giorni < 0)
            throw ErroreComando("la durata deve essere un numero positivo");
        verifica_durata_entro_limite(*riga.durata_giorni);
    }
    riga.milestone = input.milestone;
    // A milestone marks a moment: without a duration of its own it lasts no working day.
    if (riga.milestone && !riga.durata_giorni) riga.durata_giorni = 0.0;

    const CalendarioLavorativo cal = carica_calendario_predefinito(conn, progetto_id);
    // With all three values given, or a finish without a start, they are stored as typed. A
    // milestone without a duration already holds 0.0 here, so its dates are not counted.
    if (riga.inizio && riga.fine && !riga.durata_giorni) {
        const auto primo = converti_data_in_giorno(*riga.inizio);
        const auto ultimo = converti_data_in_giorno(*riga.fine);
        if (!primo || !ultimo) throw ErroreComando("date non valide");
        riga.durata_giorni = static_cast<double>(conta_giorni_lavorativi(cal, *primo, *ultimo));
    } else if (riga.inizio && !riga.fine && riga.durata_giorni) {
        riga.fine = calcola_fine_da_durata(cal, *riga.inizio, *riga.durata_giorni);
    }

    Transazione tx(conn);
    const auto nodo = risolvi_codice_wbs(conn, progetto_id, input.codice_wbs);
    if (nodo) riga.wbs = rifila(*input.codice_wbs);
    // The cast reads a UID with no leading digits as 0: "12" and "A7" give 13, and an empty
    // project gives 1.
    riga.uid = std::to_string(conn.intero(
        "SELECT COALESCE(MAX(CAST(uid_source AS INTEGER)), 0) + 1 FROM task WHERE project_id = ?1", progetto_id));
    conn.modifica(
        "INSERT INTO task (project_id, wbs_id, uid_source, name, is_milestone, start_planned, finish_planned, "
        "duration_planned_days, global_uid) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)",
        progetto_id, nodo, riga.uid, riga.nome, riga.milestone, riga.inizio, riga.fine, riga.durata_giorni,
        nuovo_global_uid());
    // Read straight after the INSERT, before another statement can change the last row id.
    riga.id = conn.ultimo_id();
    segna_task_modificato(conn, riga.id);
    tx.conferma();
    return riga;
}

}  // namespace orvanta
