/*
 * Turns the JSON image of a row from local ids into global identities, and answers schema
 * questions about the references between the synchronised tables. One constant table of
 * foreign-key columns drives this: the translation looks up each key there, drops purely local
 * ids, replaces a mapped id with the identity read from the referenced table, and passes other
 * values through. In the other direction, an identity is resolved to a local rowid. The delete
 * rule and the NOT NULL flag are read from the schema through the connection and remembered per
 * entry for the life of the process.
 */
#include "db/core/entita.hpp"

#include <limits>
#include <map>

#include "db/core/errore.hpp"
#include "db/core/json.hpp"

namespace orvanta {

// The entries' addresses serve as cache keys below, so code should pass around pointers or
// references to them, not copies. The array size is part of the type here and in the header: one
// entry too many does not compile, while one too few leaves an entry of empty names at the end.
const std::array<VoceFk, 38> MAPPA_FK = {{
    {"task", "wbs_id", "wbs"},
    {"task", "parent_task_id", "task"},
    {"task", "kanban_board_id", "kanban_board"},
    {"task", "control_account_id", "control_account"},
    {"wbs", "parent_id", "wbs"},
    {"control_account", "wbs_id", "wbs"},
    {"assignment", "task_id", "task"},
    {"assignment", "resource_id", "resource"},
    {"scope", "owner_user_id", "user_profile"},
    {"scope", "approver_user_id", "user_profile"},
    {"baseline_scope", "baseline_id", "baseline"},
    {"baseline_scope", "wbs_id", "wbs"},
    {"baseline_task", "baseline_id", "baseline"},
    {"baseline_task", "task_id", "task"},
    {"baseline_timephased", "baseline_id", "baseline"},
    {"baseline_timephased", "task_id", "task"},
    {"baseline_timephased", "resource_id", "resource"},
    {"kanban_column", "board_id", "kanban_board"},
    {"kanban_subtask", "task_id", "task"},
    {"kanban_subtask", "column_id", "kanban_column"},
    {"kanban_subtask_note", "subtask_id", "kanban_subtask"},
    {"kanban_subtask_note", "created_by", "user_profile"},
    {"progress_entry", "task_id", "task"},
    {"progress_entry", "scope_id", "scope"},
    {"progress_entry", "entered_by", "user_profile"},
    {"progress_entry", "daily_report_id", "daily_report"},
    {"daily_report", "created_by", "user_profile"},
    {"daily_report_field_value", "daily_report_id", "daily_report"},
    {"daily_report_field_value", "field_id", "daily_report_field_def"},
    {"punch_item", "task_id", "task"},
    {"punch_item", "owner_user_id", "user_profile"},
    {"punch_item", "created_by", "user_profile"},
    {"punch_item", "verified_by", "user_profile"},
    {"open_point", "task_id", "task"},
    {"open_point", "owner_user_id", "user_profile"},
    {"open_point", "created_by", "user_profile"},
    {"open_point", "verified_by", "user_profile"},
    {"documento", "created_by", "user_profile"},
}};

bool entita_syncabile(std::string_view entita) {
    for (auto t : ENTITA_SYNCABILI)
        if (t == entita) return true;
    return false;
}

// SQL cannot bind a table name as a parameter, so a name has to pass this check before it is
// joined into a statement.
void verifica_entita_syncabile(std::string_view entita) {
    if (!entita_syncabile(entita))
        throw ErroreComando("entità «" + std::string(entita) + "» non è tra quelle syncabili conosciute");
}

// The pointer refers to the constant table itself, so it stays valid and is the same for every
// lookup of the same pair.
const VoceFk* voce_fk(std::string_view tabella, std::string_view colonna) {
    for (const auto& v : MAPPA_FK)
        if (v.tabella == tabella && v.colonna == colonna) return &v;
    return nullptr;
}

std::optional<int64_t> rowid_per_identita(Connessione& conn, std::string_view entita, const std::string& uid) {
    verifica_entita_syncabile(entita);
    // The table is one of the synchronised ones, checked just above.
    return conn.intero_opz("SELECT rowid FROM " + std::string(entita) + " WHERE global_uid = ?1", uid);
}

// The cache is keyed by the address of `fk`, not its names, so `fk` must be an element of
// MAPPA_FK. The answer from the first connection serves all later ones.
bool eliminata_con_la_riferita(Connessione& conn, const VoceFk& fk) {
    static std::map<const VoceFk*, bool> regole;
    if (const auto it = regole.find(&fk); it != regole.end()) return it->second;
    // A column with no declared foreign key yields no text, which compares unequal to CASCADE and
    // so gives false. The column name "from" is quoted because it is an SQL keyword.
    const bool con_essa = conn.testo_opz("SELECT on_delete FROM pragma_foreign_key_list(?1) WHERE \"from\" = ?2",
                                         std::string(fk.tabella), std::string(fk.colonna)) == "CASCADE";
    regole.emplace(&fk, con_essa);
    return con_essa;
}

bool riferimento_obbligatorio(Connessione& conn, const VoceFk& fk) {
    static std::map<const VoceFk*, bool> regole;
    if (const auto it = regole.find(&fk); it != regole.end()) return it->second;
    const bool obbligatorio = conn.intero("SELECT \"notnull\" FROM pragma_table_info(?1) WHERE name = ?2",
                                          std::string(fk.tabella), std::string(fk.colonna)) != 0;
    regole.emplace(&fk, obbligatorio);
    return obbligatorio;
}

bool chiave_scartata(std::string_view tabella, std::string_view chiave) {
    if (chiave == "id" || chiave == "project_id") return true;
    if (tabella == "progress_entry") return chiave == "snapshot_id" || chiave == "package_id";
    if (tabella == "task") return chiave == "workstream_id";
    return false;
}

namespace {

// The result is the identity as a JSON string or null; a null, text or fractional value gives null
// without a query.
Json global_uid_di(Connessione& conn, const VoceFk& voce, const Json& valore, const IdentitaEliminate* eliminate) {
    // Only an integer that fits a signed 64-bit value can name a row.
    if (!valore.is_number_integer()) return nullptr;
    // The parser stores non-negative integers as unsigned. Without this test 9223372036854775808
    // would wrap to a negative rowid in the conversion below.
    if (valore.is_number_unsigned() &&
        valore.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
        return nullptr;
    // The referenced table is one of the map's fixed names.
    const auto uid = conn.testo_opz("SELECT global_uid FROM " + std::string(voce.riferita) + " WHERE rowid = ?1",
                                    valore.get<int64_t>());
    // Only a NOT NULL column falls back on the deleted rows; an optional reference to a missing
    // row goes out as null even if `eliminate` knows it. The schema is consulted only when the row
    // was not found and a map was given.
    if (!uid && eliminate && riferimento_obbligatorio(conn, voce))
        if (const auto it = eliminate->find({std::string(voce.riferita), valore.get<int64_t>()}); it != eliminate->end())
            return it->second;
    return valore_o_null(uid);
}

}  // namespace

// For a punch_item, {"task_id":3,"id":7,"note":"x"} loses id, and task_id becomes the global_uid
// of task 3, giving the keys note, task_id in that order. The table name is not verified: an
// unknown one matches no foreign key and loses only id and project_id.
std::optional<std::string> traduci_fk_in_global_uid(Connessione& conn, std::string_view entita,
                                                    const std::optional<std::string>& testo,
                                                    const IdentitaEliminate* eliminate) {
    if (!testo) return std::nullopt;
    Json immagine;
    try {
        immagine = Json::parse(*testo);
    } catch (const Json::parse_error& e) {
        throw ErroreComando("immagine della riga di «" + std::string(entita) +
                            "» non valida nel registro delle modifiche (JSON errato al byte " + std::to_string(e.byte) +
                            ")");
    }
    // Valid JSON that is not an object, such as null or an array, has no keys to translate and is
    // returned exactly as received.
    if (!immagine.is_object()) return *testo;
    std::map<std::string, Json> membri;  // ascending byte order of the keys
    for (auto& [chiave, valore] : immagine.items()) {
        if (chiave_scartata(entita, chiave)) continue;
        if (const VoceFk* voce = voce_fk(entita, chiave))
            membri[chiave] = global_uid_di(conn, *voce, valore, eliminate);
        else
            membri[chiave] = std::move(valore);
    }
    Json uscita = Json::object();
    for (auto& [chiave, valore] : membri) uscita[chiave] = std::move(valore);
    return testo_json(uscita);
}

}  // namespace orvanta
