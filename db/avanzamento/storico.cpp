/*
 * Reads recorded proposals back as JSON, for one task or for the whole project. Both paths select
 * the same block of proposal columns and hand it to one writer, so the shared keys stay alike;
 * each adds its own columns before or after that block. Re-sync entries are filtered out in both.
 * They differ in the attachments: one task's history counts them in the query, while the project
 * lists look the names up in a map filled beforehand.
 */
#include "db/avanzamento/storico.hpp"

#include <unordered_map>
#include <vector>

#include "db/core/avanzamento_da_file.hpp"
#include "db/core/scrittore_json.hpp"

namespace orvanta {
namespace {

// The proposal's own columns, in the order the record's keys follow them.
constexpr const char* kColonneVoce =
    "pe.id, s.status_date, pe.entered_at, pe.state, pe.pct_complete, pe.actual_start, pe.actual_finish, "
    "pe.actual_cost, pe.actual_work_h, pe.author_note, pe.note";
// Must equal the number of columns in kColonneVoce: the history of one task finds its own extra
// columns from it, at 11 and 12.
constexpr int kNumeroColonneVoce = 11;

// Writes the keys from `id` to `notaRifiuto` from the columns starting at `c`.
void scrivi_voce(ScrittoreJson& json, const Istruzione& st, int c) {
    // The block starts at 0 in the history of one task and at 2 in the project lists, where the
    // UID and name come first; there the id is column 2 and the rejection note column 12.
    json.campo("id", st.intero(c))
        .campo("statusDate", st.vista_testo(c + 1))
        .campo("registratoIl", st.vista_testo(c + 2))
        .campo("stato", st.vista_testo(c + 3))
        .campo("pct", st.reale_opz(c + 4).value_or(0.0) * 100)
        .campo("inizioEffettivo", st.vista_testo_opz(c + 5))
        .campo("fineEffettiva", st.vista_testo_opz(c + 6))
        .campo("ac", st.reale_opz(c + 7))
        .campo("ore", st.reale_opz(c + 8))
        .campo("notaAutore", st.vista_testo_opz(c + 9))
        .campo("notaRifiuto", st.vista_testo_opz(c + 10));
}

// The names of every attachment of the project's proposals, by proposal, in
// attaching order: one query, never the content.
std::unordered_map<int64_t, std::vector<std::string>> nomi_allegati(Connessione& conn, int64_t progetto_id) {
    // Ordering by attachment id over the whole project is enough, as appending row by row keeps
    // that order within each proposal.
    auto st = conn.prepara(
        "SELECT a.progress_entry_id, a.file_name FROM progress_entry_attachment a "
        "JOIN progress_entry pe ON pe.id = a.progress_entry_id JOIN task t ON t.id = pe.task_id "
        "WHERE t.project_id = ?1 ORDER BY a.id");
    st.lega(1, progetto_id);
    std::unordered_map<int64_t, std::vector<std::string>> nomi;
    while (st.passo()) nomi[st.intero(0)].push_back(st.testo(1));
    return nomi;
}

// `filtro` is SQL placed after the last condition: either empty, or starting with " AND " and
// using both ?2 and ?3, which take `da` and `a`.
std::string righe_di_progetto(Connessione& conn, int64_t progetto_id, std::string_view filtro,
                              const std::string& da = {}, const std::string& a = {}) {
    const auto nomi = nomi_allegati(conn, progetto_id);
    std::string sql = "SELECT t.uid_source, t.name, ";
    sql += kColonneVoce;
    sql += " FROM progress_entry pe JOIN task t ON t.id = pe.task_id JOIN status_snapshot s ON s.id = pe.snapshot_id "
           "WHERE t.project_id = ?1 AND ";
    sql += kVoceDiPersona;
    sql += filtro;
    // By integer value UID "9" comes before "10", which text order would reverse. UIDs of equal
    // value, such as "07" and "7", are then told apart by their text, so the rows of two tasks
    // never mix.
    sql += " ORDER BY CAST(t.uid_source AS INTEGER), t.uid_source, pe.id";
    auto st = conn.prepara(sql);
    st.lega(1, progetto_id);
    // Without a filter the statement has no ?2 and ?3, and SQLite refuses to bind a parameter that
    // is not there.
    if (!filtro.empty()) st.lega(2, da).lega(3, a);

    const std::vector<std::string> nessuno;
    ScrittoreJson json;
    json.apri_lista();
    while (st.passo()) {
        json.apri_oggetto().campo("taskUid", st.vista_testo(0)).campo("taskNome", st.vista_testo(1));
        scrivi_voce(json, st, 2);
        // Column 2 is the proposal's id, after the two task columns; a proposal without
        // attachments is not in the map and gets an empty list.
        const auto trovati = nomi.find(st.intero(2));
        json.chiave("allegati").apri_lista();
        for (const auto& nome : trovati != nomi.end() ? trovati->second : nessuno) json.valore(nome);
        json.chiudi_lista().chiudi_oggetto();
    }
    json.chiudi_lista();
    return json.prendi();
}

}  // namespace

std::string storico_avanzamento(Connessione& conn, int64_t progetto_id, const std::string& uid) {
    std::string sql = "SELECT ";
    sql += kColonneVoce;
    // These two follow the shared block: the attachment count, then 1 when the project has a hub
    // folder and 0 when it has none.
    sql += ", (SELECT COUNT(*) FROM progress_entry_attachment a WHERE a.progress_entry_id = pe.id), "
           "(SELECT hub_folder IS NOT NULL FROM project WHERE id = t.project_id) "
           "FROM progress_entry pe JOIN task t ON t.id = pe.task_id JOIN status_snapshot s ON s.id = pe.snapshot_id "
           "WHERE t.project_id = ?1 AND t.uid_source = ?2 AND ";
    sql += kVoceDiPersona;
    sql += " ORDER BY pe.id DESC";
    auto st = conn.prepara(sql);
    st.lega_tutti(progetto_id, uid);
    ScrittoreJson json;
    json.apri_lista();
    while (st.passo()) {
        json.apri_oggetto();
        scrivi_voce(json, st, 0);
        // With a hub folder, a count of 0 sets `allegatiAltrove` and a count of 2 does not;
        // without one it is false whatever the count.
        const int64_t allegati = st.intero(kNumeroColonneVoce);
        // Attachments never travel between copies: one added elsewhere stays there.
        json.campo("allegati", allegati)
            .campo("allegatiAltrove", allegati == 0 && st.intero(kNumeroColonneVoce + 1) != 0)
            .chiudi_oggetto();
    }
    json.chiudi_lista();
    return json.prendi();
}

std::string storico_avanzamento_progetto(Connessione& conn, int64_t progetto_id) {
    return righe_di_progetto(conn, progetto_id, "");
}

std::string storico_avanzamento_senza_giorno(Connessione& conn, int64_t progetto_id, const std::string& da,
                                             const std::string& a) {
    // Only the first ten characters of the timestamp are compared: a full timestamp sorts after
    // its bare day, so the proposals of the last day would otherwise drop out. When `da` comes
    // after `a` the list is empty.
    return righe_di_progetto(conn, progetto_id,
                             " AND pe.daily_report_id IS NULL AND substr(pe.entered_at, 1, 10) BETWEEN ?2 AND ?3", da,
                             a);
}

}  // namespace orvanta
