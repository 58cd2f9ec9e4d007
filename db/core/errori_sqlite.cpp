/*
 * Turns a SQLite failure into the Italian text a user reads and throws it as an exception.
 * solleva_sqlite takes its words from messaggio_sqlite, which looks first for an exact extended
 * constraint code and then falls back to the primary code. A duplicate key is told apart further
 * by the column list in SQLite's own text, a foreign-key failure by whether the statement is a
 * DELETE. No state is kept: the answer depends only on the code, text and SQL passed in.
 */
#include "db/core/errori_sqlite.hpp"

#include <sqlite3.h>

#include <utility>

namespace orvanta {
namespace {

// UNIQUE and PRIMARY KEY failures name their columns as "table.column, …".
const std::pair<std::string_view, std::string_view> kDuplicati[] = {
    {"user_profile.user_uid", "esiste già un utente con questo identificativo"},
    {"user_role.user_profile_id, user_role.role", "un ruolo è indicato più volte per lo stesso utente"},
    {"task.project_id, task.uid_source", "esiste già un task con questo UID"},
    {"dependency.pred_id, dependency.succ_id", "il collegamento tra questi due task esiste già"},
    {"project_checkpoint.project_id, project_checkpoint.date", "esiste già un checkpoint in questa data"},
    {"data_quality_issue.project_id, data_quality_issue.snapshot_id, data_quality_issue.code, "
     "data_quality_issue.task_id, data_quality_issue.wbs_id",
     "il problema è già registrato con lo stesso codice sullo stesso task e nodo WBS"},
    {"kanban_column.board_id, kanban_column.position", "esiste già una colonna in questa posizione della bacheca"},
    {"daily_report.project_id, daily_report.report_date", "esiste già un rapporto giornaliero in questa data"},
    {"daily_report_field_def.project_id, daily_report_field_def.name", "esiste già un campo con questo nome"},
    {"progress_package.package_uid", "il pacchetto di avanzamento è già stato registrato"},
};

// The match is exact, so a key in kDuplicati must list its columns in the order and spacing SQLite
// prints. "UNIQUE constraint failed: user_profile.user_uid" is cut to "user_profile.user_uid" and
// finds the first entry; a text without the prefix is compared whole.
std::string duplicato(std::string_view testo) {
    constexpr std::string_view kPrefisso = "constraint failed: ";
    const auto pos = testo.find(kPrefisso);
    const std::string_view colonne = pos == std::string_view::npos ? testo : testo.substr(pos + kPrefisso.size());
    for (const auto& [chiave, messaggio] : kDuplicati)
        if (colonne == chiave) return std::string(messaggio);
    // Covers this column in whatever table it belongs to, alone or last in the list, so such
    // tables need no entry of their own.
    if (colonne.ends_with(".global_uid")) return "identificativo globale già presente nel progetto";
    return "esiste già un elemento con gli stessi dati";
}

constexpr const char* kAncoraUsato = "l'elemento è ancora usato da altri dati e non può essere eliminato";
constexpr const char* kNonEsiste = "un elemento indicato non esiste nel progetto";

// Empty or blank SQL gives false, so a foreign-key failure whose statement is unknown is worded as
// a missing element.
bool inizia_con_delete(std::string_view sql) {
    const auto inizio = sql.find_first_not_of(" \t\r\n");
    if (inizio == std::string_view::npos || sql.size() - inizio < 6) return false;
    // Setting bit 0x20 lowers an ASCII capital: 'D' (0x44) becomes 'd' (0x64), so either case
    // matches.
    for (std::size_t i = 0; i < 6; ++i)
        if ((sql[inizio + i] | 0x20) != "delete"[i]) return false;
    return true;
}

}  // namespace

std::string messaggio_sqlite(int codice, std::string_view testo, std::string_view sql) {
    switch (codice) {
        case SQLITE_CONSTRAINT_UNIQUE:
        case SQLITE_CONSTRAINT_PRIMARYKEY: return duplicato(testo);
        case SQLITE_CONSTRAINT_FOREIGNKEY:
            return inizia_con_delete(sql) ? kAncoraUsato : kNonEsiste;
        case SQLITE_CONSTRAINT_NOTNULL: return "manca un valore obbligatorio";
        case SQLITE_CONSTRAINT_CHECK: return "un valore non è tra quelli ammessi";
        case SQLITE_CONSTRAINT_TRIGGER: return std::string(testo);
        default: break;
    }
    // The low byte of an extended code is its primary code: SQLITE_BUSY_SNAPSHOT, 517, gives 5,
    // SQLITE_BUSY. A constraint kind not listed above ends in the general constraint text here.
    switch (codice & 0xFF) {
        case SQLITE_CONSTRAINT: return "l'operazione viola una regola del progetto";
        case SQLITE_READONLY: return "il file di progetto è in sola lettura: le modifiche non possono essere salvate";
        case SQLITE_BUSY:
        case SQLITE_LOCKED: return "il file di progetto è occupato da un'altra operazione: riprova";
        case SQLITE_FULL: return "spazio su disco esaurito: le modifiche non sono state salvate";
        case SQLITE_IOERR: return "errore di lettura o scrittura del file di progetto";
        case SQLITE_CORRUPT: return "il file di progetto è danneggiato";
        case SQLITE_NOTADB: return "il file non è un progetto di Orvanta";
        case SQLITE_CANTOPEN: return "impossibile aprire il file";
        case SQLITE_PERM:
        case SQLITE_AUTH: return "accesso al file di progetto negato";
        case SQLITE_NOMEM: return "memoria insufficiente";
        case SQLITE_TOOBIG: return "un valore supera la dimensione massima ammessa";
        case SQLITE_INTERRUPT: return "operazione interrotta";
        default: return "errore interno del database: " + std::string(testo);
    }
}

void solleva_sqlite(int codice, std::string_view testo, std::string_view sql) {
    // The same DELETE test picks the text and sets the flag, so the two agree. A handler for
    // ErroreRiferimento must stand before one for ErroreComando, its base, which would catch it
    // too.
    if (codice == SQLITE_CONSTRAINT_FOREIGNKEY)
        throw ErroreRiferimento(messaggio_sqlite(codice, testo, sql), inizia_con_delete(sql));
    throw ErroreComando(messaggio_sqlite(codice, testo, sql));
}

}  // namespace orvanta
