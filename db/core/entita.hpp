#pragma once
// The tables whose rows copies of a project exchange, the columns that hold
// the local id of another synchronised row, and the outgoing translation of
// a row image from local ids to global identities.
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "db/core/connessione.hpp"

namespace orvanta {

/// The 22 synchronised tables, by length of the name.
inline constexpr std::array<std::string_view, 22> ENTITA_SYNCABILI = {
    "wbs",          "task",           "scope",          "resource",        "baseline",
    "documento",    "assignment",     "punch_item",     "open_point",      "kanban_board",
    "user_profile", "daily_report",   "baseline_task",  "kanban_column",   "baseline_scope",
    "progress_entry", "kanban_subtask", "control_account", "baseline_timephased", "kanban_subtask_note",
    "daily_report_field_def", "daily_report_field_value",
};

bool entita_syncabile(std::string_view entita);

/// Refuses, byte for byte, a name outside ENTITA_SYNCABILI.
void verifica_entita_syncabile(std::string_view entita);

/// A column of `tabella` holding the local id of a row of `riferita`.
struct VoceFk {
    std::string_view tabella;
    std::string_view colonna;
    std::string_view riferita;
};

extern const std::array<VoceFk, 38> MAPPA_FK;

/// The first entry of MAPPA_FK for this table and column, if any.
const VoceFk* voce_fk(std::string_view tabella, std::string_view colonna);

/// The local rowid of the row of `entita` (a synchronised table, refused
/// otherwise) whose global identity is `uid`; none when this file lacks it.
std::optional<int64_t> rowid_per_identita(Connessione& conn, std::string_view entita, const std::string& uid);

/// Whether the schema deletes a row of the entry's table with the row its
/// column names (ON DELETE CASCADE), rather than clearing the column or
/// refusing the deletion. Every file opened has the current schema, so each
/// entry's rule is read once.
bool eliminata_con_la_riferita(Connessione& conn, const VoceFk& fk);

/// Whether the schema requires the column of `fk` to name a row (NOT NULL):
/// a row of the table cannot stand without the row it names.
bool riferimento_obbligatorio(Connessione& conn, const VoceFk& fk);

/// Keys that never leave the workstation in a row image of `tabella`: local
/// ids with no meaning on another copy.
bool chiave_scartata(std::string_view tabella, std::string_view chiave);

/// The image text with its dropped keys left out and its foreign keys turned
/// into the referenced rows' global identities (null when unresolved), as
/// compact text with sorted keys. An absent text stays absent. A key that
/// must name a row and names none held here is looked up in `eliminate`
/// (table and local id to the identity of a row deleted here), when given.
using IdentitaEliminate = std::map<std::pair<std::string, int64_t>, std::string>;
std::optional<std::string> traduci_fk_in_global_uid(Connessione& conn, std::string_view entita,
                                                    const std::optional<std::string>& testo,
                                                    const IdentitaEliminate* eliminate = nullptr);

}  // namespace orvanta
