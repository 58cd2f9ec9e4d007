/*
 * Applies a typed pair of dates, or a typed duration, to a task without children and then moves
 * what depends on it. Each command updates the task's row and mirrors the values into the
 * Programmazione object, because the walk reads that object and not the table. The flag given to
 * the walk decides whether the task itself is placed again by its links.
 */
#include "db/piano/task/pianificazione.hpp"

#include <cmath>

#include "db/core/date.hpp"
#include "db/piano/task/campi.hpp"
#include "db/piano/task/limiti.hpp"
#include "db/piano/task/programmazione.hpp"

namespace orvanta {
namespace {

// An unknown id counts as childless here; the later `contiene` check refuses it.
void verifica_non_riepilogo(const Programmazione& piano, int64_t id) {
    if (piano.ha_figli(id))
        throw ErroreComando("le date e la durata di un task padre si calcolano dai figli: modifica i figli");
}

std::optional<NumeroGiorno> giorno(const std::optional<std::string>& data) {
    if (!data) return std::nullopt;
    return converti_data_in_giorno(*data);
}

}  // namespace

void task_imposta_pianificazione(Connessione& conn, int64_t progetto_id, int64_t id,
                                 const std::optional<std::string>& inizio_digitato,
                                 const std::optional<std::string>& fine_digitata) {
    Transazione tx(conn);
    Programmazione piano(conn, progetto_id);
    verifica_non_riepilogo(piano, id);
    const auto inizio = leggi_data_digitata(inizio_digitato, "data di inizio non valida: ");
    const auto fine = leggi_data_digitata(fine_digitata, "data di fine non valida: ");
    if (inizio && fine && *fine < *inizio) throw ErroreComando("la data di fine precede quella di inizio");
    // Must come before the UPDATE, whose row count is not looked at.
    if (!piano.contiene(id)) throw ErroreComando("task non trovato");

    if (inizio && fine) {
        // Both texts were just made from day numbers, so `giorno` finds a day in each.
        const double durata =
            static_cast<double>(conta_giorni_lavorativi(piano.calendario(), *giorno(inizio), *giorno(fine)));
        conn.modifica(
            "UPDATE task SET start_planned = ?3, finish_planned = ?4, duration_planned_days = ?5 "
            "WHERE id = ?1 AND project_id = ?2",
            id, progetto_id, *inizio, *fine, durata);
        piano.imposta_durata(id, durata);
    } else {
        // With one date or none the stored duration stays as it is.
        conn.modifica("UPDATE task SET start_planned = ?3, finish_planned = ?4 WHERE id = ?1 AND project_id = ?2", id,
                      progetto_id, inizio, fine);
    }
    // Without this the walk would place the successors from the old dates.
    piano.imposta_date(id, giorno(inizio), giorno(fine));
    segna_task_modificato(conn, id);
    // False keeps the typed dates even where the links would place the task elsewhere.
    piano.ripianifica(id, false);
    tx.conferma();
}

void task_imposta_durata(Connessione& conn, int64_t progetto_id, int64_t id, std::optional<double> durata) {
    Transazione tx(conn);
    Programmazione piano(conn, progetto_id);
    verifica_non_riepilogo(piano, id);
    if (durata) {
        if (!std::isfinite(*durata) || *durata < 0) throw ErroreComando("la durata deve essere un numero non negativo");
        verifica_durata_entro_limite(*durata);
    }
    // The stored start as text: one that is no date is refused rather than ignored.
    const auto inizio = conn.testo_opz("SELECT start_planned FROM task WHERE id = ?1 AND project_id = ?2", id,
                                       progetto_id);
    if (!piano.contiene(id)) throw ErroreComando("task non trovato");
    std::optional<std::string> fine;
    if (durata && inizio) fine = calcola_fine_da_durata(piano.calendario(), *inizio, *durata);
    // With no duration or no stored start there is no new finish, and COALESCE keeps the old one.
    conn.modifica(
        "UPDATE task SET duration_planned_days = ?3, finish_planned = COALESCE(?4, finish_planned) "
        "WHERE id = ?1 AND project_id = ?2",
        id, progetto_id, durata, fine);
    piano.imposta_durata(id, durata);
    if (fine) piano.imposta_date(id, giorno(inizio), giorno(fine));
    segna_task_modificato(conn, id);
    // True lets the links place the task again, which may replace the finish just computed; a
    // cleared duration leaves its dates alone.
    piano.ripianifica(id, true);
    tx.conferma();
}

}  // namespace orvanta
