/*
 * Keeps a project's calendars and their holidays, and rewrites task durations over the default
 * calendar. The writing functions each work inside a transaction that is confirmed as their last
 * database step. Choosing another default leaves the stored durations as they are; they follow the
 * new calendar once ricalcola_durate runs.
 */
#include "db/piano/schemi_calendario.hpp"

#include <algorithm>
#include <optional>

#include "db/piano/calendario.hpp"
#include "db/core/date.hpp"
#include "db/core/testo.hpp"

namespace orvanta {

Json calendari_elenco(Connessione& conn, int64_t progetto_id) {
    Json elenco = Json::array();
    auto st =
        conn.prepara("SELECT id, name, is_default, working_days_mask FROM calendar WHERE project_id = ?1 ORDER BY id");
    st.lega(1, progetto_id);
    while (st.passo()) {
        // The holiday list starts as an empty array, so a calendar without holidays shows [] and
        // not null.
        elenco.push_back(Json{{"id", st.intero(0)},
                              {"nome", st.testo(1)},
                              {"predefinito", st.intero(2) != 0},
                              {"maschera", st.intero(3)},
                              {"festivi", Json::array()}});
    }
    for (auto& schema : elenco) {
        // Only non-working exceptions are listed; a date that an exception makes working does not
        // appear.
        auto festivi =
            conn.prepara("SELECT date FROM calendar_exception WHERE calendar_id = ?1 AND is_working = 0 ORDER BY date");
        festivi.lega(1, schema["id"].get<int64_t>());
        while (festivi.passo()) schema["festivi"].push_back(festivi.testo(0));
    }
    return elenco;
}

int64_t crea_calendario(Connessione& conn, int64_t progetto_id, std::string_view nome, int64_t maschera,
                        const std::vector<std::string>& festivi) {
    const std::string nome_rifilato = nome_o_codice(nome, "il nome dello schema");
    if (nome_rifilato.empty()) throw ErroreComando("il nome dello schema è obbligatorio");
    // Seven weekday bits give 1 to 127; Monday to Friday is 1+2+4+8+16 = 31. A mask of 0 would
    // leave no working weekday.
    if (maschera < 1 || maschera > 127) throw ErroreComando("scegli almeno un giorno lavorativo");
    std::vector<std::string> date;
    for (const auto& festivo : festivi) {
        auto data = normalizza_data(festivo);
        if (!data) throw ErroreComando("festivo non valido: " + cita(festivo));
        // Compared after normalising, so a holiday given twice is inserted once.
        if (std::find(date.begin(), date.end(), *data) == date.end()) date.push_back(std::move(*data));
    }
    std::sort(date.begin(), date.end());

    Transazione tx(conn);
    // Decided inside the transaction that inserts the row, and before the insert.
    const bool predefinito =
        conn.intero("SELECT count(*) FROM calendar WHERE project_id = ?1 AND is_default = 1", progetto_id) == 0;
    conn.modifica("INSERT INTO calendar (project_id, name, is_default, working_days_mask) VALUES (?1, ?2, ?3, ?4)",
                  progetto_id, nome_rifilato, predefinito, maschera);
    // Kept before the loop, because the exception inserts below move the last id on.
    const int64_t id = conn.ultimo_id();
    for (const auto& data : date)
        conn.modifica("INSERT INTO calendar_exception (calendar_id, date, is_working) VALUES (?1, ?2, 0)", id, data);
    tx.conferma();
    return id;
}

void imposta_calendario_predefinito(Connessione& conn, int64_t progetto_id, int64_t calendario_id) {
    Transazione tx(conn);
    // Checked before anything is cleared, since the update that sets the new default filters on
    // the id alone.
    if (conn.intero("SELECT count(*) FROM calendar WHERE id = ?1 AND project_id = ?2", calendario_id, progetto_id) < 1)
        throw ErroreComando("lo schema non appartiene a questo progetto");
    // Clearing comes first; in the other order it would also reset the calendar just chosen.
    conn.modifica("UPDATE calendar SET is_default = 0 WHERE project_id = ?1", progetto_id);
    conn.modifica("UPDATE calendar SET is_default = 1 WHERE id = ?1", calendario_id);
    tx.conferma();
}

int64_t ricalcola_durate(Connessione& conn, int64_t progetto_id) {
    const CalendarioLavorativo cal = carica_calendario_predefinito(conn, progetto_id);
    Transazione tx(conn);
    struct Durata {
        int64_t id;
        int64_t giorni;
    };
    // All durations are worked out before the first update, and the inner block ends the query on
    // task before that table is written.
    std::vector<Durata> durate;
    {
        auto st = conn.prepara(
            "SELECT id, start_planned, finish_planned FROM task WHERE project_id = ?1 AND is_summary = 0 "
            "AND start_planned IS NOT NULL AND finish_planned IS NOT NULL");
        st.lega(1, progetto_id);
        while (st.passo()) {
            const auto inizio = converti_data_in_giorno(st.testo(1));
            const auto fine = converti_data_in_giorno(st.testo(2));
            // Both ends count: from a Monday to the Tuesday of the next week is 5 + 2 = 7 days
            // with mask 31 and no exceptions. A task with an unreadable date keeps its duration
            // and is left out of the answer's count.
            if (inizio && fine) durate.push_back({st.intero(0), conta_giorni_lavorativi(cal, *inizio, *fine)});
        }
    }
    for (const auto& d : durate)
        conn.modifica("UPDATE task SET duration_planned_days = ?2 WHERE id = ?1", d.id, static_cast<double>(d.giorni));
    tx.conferma();
    return static_cast<int64_t>(durate.size());
}

}  // namespace orvanta
