/*
 * Keeps the days of a project's site journal and the links from progress entries to them. Dates
 * typed by the user pass through richiedi_data before they are compared or stored, because the SQL
 * matches and sorts them as text. The data of a period is built by calling the single-day reader
 * once for each day found, so both give records of the same shape. Writes end by noting the
 * changed rows with segna_modifica, including the progress entries whose link to a day was set or
 * removed.
 */
#include "db/rapporti/daily_report.hpp"

#include <vector>

#include "db/core/avanzamento_da_file.hpp"
#include "db/core/connessione.hpp"
#include "db/core/date.hpp"
#include "db/core/errore.hpp"
#include "db/core/giornale.hpp"
#include "db/core/identita.hpp"
#include "db/core/testo.hpp"

namespace orvanta {
namespace {

// A note is kept exactly as typed unless it holds nothing but white space.
std::optional<std::string> nota_da_salvare(const std::optional<std::string>& nota) {
    // An absent note and one of only white space both become NULL, so clearing a note and never
    // writing one are stored alike.
    if (!nota || rifila_vista(*nota).empty()) return std::nullopt;
    rifiuta_caratteri_di_controllo_tranne_a_capo(*nota, "la nota");
    return nota;
}

// Shared by the list, the creation and the day's data, which keeps their day records identical.
Json giorno(int64_t id, std::string data, const std::optional<std::string>& nota) {
    return Json{{"id", id}, {"data", std::move(data)}, {"nota", valore_o_null(nota)}};
}

// The date of the project's day `id`; any failure of the read is answered
// as a day not found.
std::string data_del_giorno(Connessione& conn, int64_t progetto_id, int64_t id) {
    try {
        if (auto data = conn.testo_opz("SELECT report_date FROM daily_report WHERE id = ?1 AND project_id = ?2",
                                       id, progetto_id))
            return *data;
    } catch (const ErroreComando&) {
    }
    throw ErroreComando(kDailyReportNonTrovato);
}

}  // namespace

std::optional<int64_t> trova_daily_report(Connessione& conn, int64_t progetto_id, std::string_view data) {
    // The date is compared as plain text, so the caller must pass it already in the stored form.
    return conn.intero_opz("SELECT id FROM daily_report WHERE project_id = ?1 AND report_date = ?2", progetto_id,
                           data);
}

Json daily_report_elenco_giorni(Connessione& conn, int64_t progetto_id) {
    // Year-first dates sort as text in calendar order, so descending text order puts the newest
    // day first.
    auto st = conn.prepara(
        "SELECT id, report_date, note FROM daily_report WHERE project_id = ?1 ORDER BY report_date DESC");
    st.lega(1, progetto_id);
    Json giorni = Json::array();
    while (st.passo()) giorni.push_back(giorno(st.intero(0), st.testo(1), st.testo_opz(2)));
    return giorni;
}

Json daily_report_crea_giorno(Connessione& conn, int64_t progetto_id, std::optional<int64_t> attore_id,
                              std::string_view data, const std::optional<std::string>& nota) {
    // Normalised before the duplicate check: two spellings of one date must meet the same stored
    // row.
    const std::string normalizzata = richiedi_data(data);
    if (trova_daily_report(conn, progetto_id, normalizzata))
        throw ErroreComando("esiste già un daily report per il " + normalizzata);
    // The same value goes into the row and the answer, so a blank note comes back as null at once,
    // as a later read would show it.
    const auto salvata = nota_da_salvare(nota);
    conn.modifica(
        "INSERT INTO daily_report (project_id, report_date, note, created_by, created_at, global_uid) "
        "VALUES (?1, ?2, ?3, ?4, ?5, ?6)",
        progetto_id, normalizzata, salvata, attore_id, leggi_ora_utc(), nuovo_global_uid());
    const int64_t id = conn.ultimo_id();
    segna_modifica(conn, "daily_report", id);
    return giorno(id, normalizzata, salvata);
}

void daily_report_modifica_nota(Connessione& conn, int64_t progetto_id, int64_t id,
                                const std::optional<std::string>& nota) {
    // The note is checked while the arguments are built, before the UPDATE runs: an unacceptable
    // note is refused even when the day does not exist.
    if (conn.modifica("UPDATE daily_report SET note = ?3 WHERE id = ?1 AND project_id = ?2", id, progetto_id,
                      nota_da_salvare(nota)) == 0)
        throw ErroreComando(kDailyReportNonTrovato);
    segna_modifica(conn, "daily_report", id);
}

void daily_report_elimina_giorno(Connessione& conn, int64_t progetto_id, int64_t id) {
    // The linked entries are read first: the delete unlinks them.
    std::vector<int64_t> voci;
    auto st = conn.prepara("SELECT id FROM progress_entry WHERE daily_report_id = ?1 ORDER BY id");
    st.lega(1, id);
    while (st.passo()) voci.push_back(st.intero(0));
    // The entries above were read by day id alone. If the day belongs to another project this
    // deletes nothing and throws before any of them is noted.
    if (conn.modifica("DELETE FROM daily_report WHERE id = ?1 AND project_id = ?2", id, progetto_id) == 0)
        throw ErroreComando(kDailyReportNonTrovato);
    // The entries are noted too because their link has changed, although no statement here updates
    // them by name.
    for (const int64_t voce : voci) segna_modifica(conn, "progress_entry", voce);
    segna_modifica(conn, "daily_report", id);
}

Json daily_report_dati_giorno(Connessione& conn, int64_t progetto_id, int64_t id) {
    Json dati;
    // Only the read of the day sits inside the try, so its failures become a day not found; an
    // error in the later queries keeps its own message.
    try {
        auto st = conn.prepara("SELECT report_date, note FROM daily_report WHERE id = ?1 AND project_id = ?2");
        st.lega_tutti(id, progetto_id);
        if (!st.passo()) throw ErroreComando(kDailyReportNonTrovato);
        dati["giorno"] = giorno(id, st.testo(0), st.testo_opz(1));
    } catch (const ErroreComando&) {
        throw ErroreComando(kDailyReportNonTrovato);
    }
    // Plain byte order of the names: the column's default collation.
    auto campi = conn.prepara(
        "SELECT d.id, d.name, d.field_type, v.value FROM daily_report_field_def d "
        "LEFT JOIN daily_report_field_value v ON v.field_id = d.id AND v.daily_report_id = ?2 "
        "WHERE d.project_id = ?1 AND d.active = 1 ORDER BY d.name");
    // The day is matched in the join and not in the WHERE, so active fields without a value for it
    // stay in the list. With five active fields and two filled in, five records come out, three
    // with a null valore.
    campi.lega_tutti(progetto_id, id);
    Json elenco = Json::array();
    while (campi.passo())
        elenco.push_back(Json{{"campoId", campi.intero(0)},
                              {"nome", campi.testo(1)},
                              {"tipo", campi.testo(2)},
                              {"valore", valore_o_null(campi.testo_opz(3))}});
    dati["campi"] = std::move(elenco);
    // Filtering by day id is enough here: the first query has already tied the day to the project.
    dati["avanzamentiCollegati"] = conn.intero("SELECT count(*) FROM progress_entry WHERE daily_report_id = ?1", id);
    return dati;
}

Json daily_report_dati_periodo(Connessione& conn, int64_t progetto_id, std::string_view da, std::string_view a) {
    const std::string inizio = richiedi_data(da);
    const std::string fine = richiedi_data(a);
    // One read snapshot: no day or value written meanwhile shows in part.
    Transazione lettura(conn);
    std::vector<int64_t> ids;
    auto st = conn.prepara(
        "SELECT id FROM daily_report WHERE project_id = ?1 AND report_date BETWEEN ?2 AND ?3 ORDER BY report_date");
    // Both ends are included. Equal dates select that single day, and a start later than the end
    // gives an empty array, not an error.
    st.lega_tutti(progetto_id, inizio, fine);
    while (st.passo()) ids.push_back(st.intero(0));
    Json giorni = Json::array();
    // Each day costs three more queries, for its row, its fields and its count: a period with 30
    // days runs 91 statements with the one above.
    for (const int64_t id : ids) giorni.push_back(daily_report_dati_giorno(conn, progetto_id, id));
    return giorni;
}

int64_t daily_report_aggancia_avanzamenti(Connessione& conn, int64_t progetto_id, int64_t id) {
    // Throws for an unknown day before any entry is read or changed.
    const std::string data = data_del_giorno(conn, progetto_id, id);
    // The recording date is the UTC date that opens the entry's timestamp;
    // a re-sync's entries were reported by no one.
    std::vector<int64_t> voci;
    auto st = conn.prepara(std::string(
        "SELECT pe.id FROM progress_entry pe JOIN task t ON t.id = pe.task_id "
        "WHERE t.project_id = ?1 AND pe.daily_report_id IS NULL AND substr(pe.entered_at, 1, 10) = ?2 AND ") +
        kVoceDiPersona + " ORDER BY pe.id");
    // The entry's project is reached through its task. Requiring a null link means an entry
    // already on another day is not moved, and a repeated call links only what has been added
    // since. A timestamp starting with 2024-03-05 is compared by those ten characters.
    st.lega_tutti(progetto_id, data);
    while (st.passo()) voci.push_back(st.intero(0));
    // Updating after the SELECT has finished keeps the loop from changing the very column that
    // query filters on while it is still stepping.
    for (const int64_t voce : voci) {
        conn.modifica("UPDATE progress_entry SET daily_report_id = ?2 WHERE id = ?1", voce, id);
        segna_modifica(conn, "progress_entry", voce);
    }
    return static_cast<int64_t>(voci.size());
}

}  // namespace orvanta
