/*
 * Keeps the user-defined fields of a project's daily reports in two tables, one of definitions and
 * one of values per day and field. The writing functions check their input first and throw
 * ErroreComando on a refusal, then change the row, then pass its table and id to segna_modifica.
 * Setting a value depends on the definition: the stored type is read first and decides which texts
 * are accepted. The project id is part of the lookups, so a field or day of another project is
 * answered as not found.
 */
#include "db/rapporti/campi_daily_report.hpp"

#include "db/core/errore.hpp"
#include "db/core/giornale.hpp"
#include "db/core/identita.hpp"
#include "db/core/numero_testo.hpp"
#include "db/core/testo.hpp"
#include "db/rapporti/daily_report.hpp"

namespace orvanta {
namespace {

constexpr std::string_view kTipiCampo[] = {"number", "text", "boolean", "markdown"};
constexpr const char* kCampoNonTrovato = "campo non trovato nel progetto";

// The list for the message grows while the types are compared, so it is complete by the time the
// throw is reached. The match is exact: "Number" is refused, with "number, text, boolean,
// markdown" as the allowed types.
void controlla_tipo(const std::string& tipo) {
    std::string ammessi;
    for (const auto t : kTipiCampo) {
        if (t == tipo) return;
        ammessi += (ammessi.empty() ? "" : ", ") + std::string(t);
    }
    throw ErroreComando("tipo di campo non valido: «" + cita(tipo) + "» (ammessi: " + ammessi + ")");
}

std::string tipo_del_campo(Connessione& conn, int64_t progetto_id, int64_t campo_id) {
    try {
        // A read that fails with ErroreComando and a row that is absent end in the same answer
        // below.
        if (auto tipo = conn.testo_opz("SELECT field_type FROM daily_report_field_def WHERE id = ?1 AND project_id = ?2",
                                       campo_id, progetto_id))
            return *tipo;
    } catch (const ErroreComando&) {
    }
    throw ErroreComando(kCampoNonTrovato);
}

// What is stored for `valore`: none for an empty or blank text, otherwise
// the text as sent once its type accepts it. Numbers must be finite decimals
// written plainly: a pasted 1,5 or 1 000, a hexadecimal or an infinity would
// break every sum made of the values later.
std::optional<std::string> valore_da_salvare(const std::string& tipo, const std::optional<std::string>& valore) {
    // Blankness is tested before the type, so two spaces clear a number or boolean field instead
    // of being refused.
    if (!valore || rifila_vista(*valore).empty()) return std::nullopt;
    rifiuta_caratteri_di_controllo_tranne_a_capo(*valore, "il valore del campo");
    if (tipo == "number" && !leggi_numero_decimale(*valore))
        throw ErroreComando("il campo richiede un numero, trovato «" + cita(*valore) + "»");
    // The text is compared untrimmed: " 1" and "true" are both refused. Text and markdown have no
    // test of their own and pass through.
    if (tipo == "boolean" && *valore != "0" && *valore != "1")
        throw ErroreComando("il campo richiede 0 o 1, trovato «" + cita(*valore) + "»");
    return valore;
}

}  // namespace

Json daily_report_elenco_campi(Connessione& conn, int64_t progetto_id) {
    auto st = conn.prepara(
        "SELECT id, name, field_type, active FROM daily_report_field_def WHERE project_id = ?1 ORDER BY name");
    st.lega(1, progetto_id);
    Json campi = Json::array();
    while (st.passo())
        campi.push_back(
            Json{{"id", st.intero(0)}, {"nome", st.testo(1)}, {"tipo", st.testo(2)}, {"attivo", st.intero(3) != 0}});
    return campi;
}

Json daily_report_crea_campo(Connessione& conn, int64_t progetto_id, std::string_view nome, const std::string& tipo) {
    const std::string rifilato = nome_o_codice(nome, "il nome del campo");
    if (rifilato.empty()) throw ErroreComando("il nome del campo è obbligatorio");
    controlla_tipo(tipo);
    // Inactive fields count too: the name of a retired field stays taken, and the way to use it
    // again is to reactivate that field.
    if (conn.intero("SELECT count(*) FROM daily_report_field_def WHERE project_id = ?1 AND name = ?2", progetto_id,
                    rifilato) > 0)
        throw ErroreComando("esiste già un campo chiamato «" + cita(rifilato) + "»");
    conn.modifica(
        "INSERT INTO daily_report_field_def (project_id, name, field_type, active, global_uid) "
        "VALUES (?1, ?2, ?3, 1, ?4)",
        progetto_id, rifilato, tipo, nuovo_global_uid());
    // Read straight after the INSERT, before another statement can add a row of its own.
    const int64_t id = conn.ultimo_id();
    segna_modifica(conn, "daily_report_field_def", id);
    return Json{{"id", id}, {"nome", rifilato}, {"tipo", tipo}, {"attivo", true}};
}

void daily_report_imposta_attivo_campo(Connessione& conn, int64_t progetto_id, int64_t id, bool attivo) {
    if (conn.modifica("UPDATE daily_report_field_def SET active = ?3 WHERE id = ?1 AND project_id = ?2", id,
                      progetto_id, attivo) == 0)
        throw ErroreComando(kCampoNonTrovato);
    segna_modifica(conn, "daily_report_field_def", id);
}

void daily_report_imposta_valore_campo(Connessione& conn, int64_t progetto_id, int64_t giorno_id, int64_t campo_id,
                                       const std::optional<std::string>& valore) {
    // The order decides which refusal is seen: an unknown field first, then an unknown day, and
    // last a value the type rejects, since that check runs while the arguments of the INSERT are
    // built.
    const std::string tipo = tipo_del_campo(conn, progetto_id, campo_id);
    if (conn.intero("SELECT count(*) FROM daily_report WHERE id = ?1 AND project_id = ?2", giorno_id, progetto_id) ==
        0)
        throw ErroreComando(kDailyReportNonTrovato);
    // An existing row keeps its id and global identity; the new one is then unused.
    conn.modifica(
        "INSERT INTO daily_report_field_value (project_id, daily_report_id, field_id, value, global_uid) "
        "VALUES (?1, ?2, ?3, ?4, ?5) ON CONFLICT(daily_report_id, field_id) DO UPDATE SET value = excluded.value",
        progetto_id, giorno_id, campo_id, valore_da_salvare(tipo, valore), nuovo_global_uid());
    // The id is looked up by day and field because the statement may have updated an existing row,
    // in which case the last inserted id would not be this one.
    segna_modifica(conn, "daily_report_field_value",
                   conn.intero("SELECT id FROM daily_report_field_value WHERE daily_report_id = ?1 AND field_id = ?2",
                               giorno_id, campo_id));
}

}  // namespace orvanta
