#include "db/piano/task/pianificazione.hpp"

#include <cmath>

#include "db/piano/calendario.hpp"
#include "db/core/date.hpp"
#include "db/piano/task/campi.hpp"
#include "db/piano/task/limiti.hpp"
#include "db/piano/task/propagazione.hpp"
#include "db/piano/task/riepiloghi.hpp"

namespace orvanta {

void task_imposta_pianificazione(Connessione& conn, int64_t progetto_id, int64_t id,
                                 const std::optional<std::string>& inizio_digitato,
                                 const std::optional<std::string>& fine_digitata) {
    Transazione tx(conn);
    verifica_task_non_padre(conn, id);
    const auto inizio = leggi_data_digitata(inizio_digitato, "data di inizio non valida: ");
    const auto fine = leggi_data_digitata(fine_digitata, "data di fine non valida: ");
    if (inizio && fine && *fine < *inizio) throw ErroreComando("la data di fine precede quella di inizio");

    int64_t cambiate = 0;
    if (inizio && fine) {
        const CalendarioLavorativo cal = carica_calendario_predefinito(conn, progetto_id);
        const double durata = static_cast<double>(
            conta_giorni_lavorativi(cal, *converti_data_in_giorno(*inizio), *converti_data_in_giorno(*fine)));
        cambiate = conn.modifica(
            "UPDATE task SET start_planned = ?3, finish_planned = ?4, duration_planned_days = ?5 "
            "WHERE id = ?1 AND project_id = ?2",
            id, progetto_id, *inizio, *fine, durata);
    } else {
        cambiate =
            conn.modifica("UPDATE task SET start_planned = ?3, finish_planned = ?4 WHERE id = ?1 AND project_id = ?2",
                          id, progetto_id, inizio, fine);
    }
    if (cambiate == 0) throw ErroreComando("task non trovato");
    segna_task_modificato(conn, id);
    propaga_dipendenze(conn, progetto_id, id, false);
    ricalcola_riepiloghi(conn, progetto_id);
    tx.conferma();
}

void task_imposta_durata(Connessione& conn, int64_t progetto_id, int64_t id, std::optional<double> durata) {
    Transazione tx(conn);
    verifica_task_non_padre(conn, id);
    if (durata) {
        if (!std::isfinite(*durata) || *durata < 0) throw ErroreComando("la durata deve essere un numero non negativo");
        verifica_durata_entro_limite(*durata);
    }
    std::optional<std::string> inizio;
    {
        auto st = conn.prepara("SELECT start_planned FROM task WHERE id = ?1 AND project_id = ?2");
        st.lega_tutti(id, progetto_id);
        if (!st.passo()) throw ErroreComando("task non trovato");
        inizio = st.testo_opz(0);
    }
    std::optional<std::string> fine;
    if (durata && inizio)
        fine = calcola_fine_da_durata(carica_calendario_predefinito(conn, progetto_id), *inizio, *durata);
    conn.modifica(
        "UPDATE task SET duration_planned_days = ?3, finish_planned = COALESCE(?4, finish_planned) "
        "WHERE id = ?1 AND project_id = ?2",
        id, progetto_id, durata, fine);
    segna_task_modificato(conn, id);
    propaga_dipendenze(conn, progetto_id, id, true);
    ricalcola_riepiloghi(conn, progetto_id);
    tx.conferma();
}

}  // namespace orvanta
