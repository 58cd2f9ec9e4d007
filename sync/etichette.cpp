/*
 * Builds a readable name for a synchronised row from its JSON image, with the fields chosen by
 * table. di() and riferita() call each other: a row that refers to another is named through that
 * one, down to rows named by their own fields. locale() loads a row of this database by global
 * identity and passes its image to di(). Names of referenced rows stay in two maps as long as the
 * object lives, so a row changed after its name was first resolved keeps the earlier name there.
 */
#include "sync/etichette.hpp"

#include <initializer_list>
#include <string_view>

#include "db/core/entita.hpp"
#include "db/core/giornale.hpp"
#include "db/core/testo.hpp"

namespace orvanta {
namespace {

// Long texts (descriptions, note bodies) are quoted, not copied whole.
constexpr std::size_t kTestoLungo = 80;

// A missing field and a null one both give an empty text, which unisci() then leaves out. A value
// that is not a string is written as JSON, so the number 12 becomes "12".
std::string campo(const JsonLibero& immagine, const char* chiave) {
    const auto it = immagine.find(chiave);
    if (it == immagine.end() || it->is_null()) return "";
    if (it->is_string()) return it->get<std::string>();
    return it->dump();
}

std::string unisci(std::initializer_list<std::string> parti, std::string_view separatore) {
    std::string testo;
    for (const std::string& p : parti) {
        // Skipping empty parts avoids a dangling separator: with " — ", an empty code and the name
        // "Scavo" give just "Scavo".
        if (p.empty()) continue;
        if (!testo.empty()) testo += separatore;
        testo += p;
    }
    return testo;
}

// A row's own name, and beside it what it belongs to.
std::string nome(std::initializer_list<std::string> parti) { return unisci(parti, " — "); }
std::string dentro(std::initializer_list<std::string> parti) { return unisci(parti, " · "); }

}  // namespace

EtichetteRighe::EtichetteRighe(Connessione& conn, ImmagineArrivata arrivata)
    : conn_(conn), arrivata_(std::move(arrivata)) {}

std::string EtichetteRighe::di(const std::string& e, const JsonLibero& img) {
    if (!img.is_object()) return "";
    const auto rif = [&](const char* colonna) { return riferita(e, colonna, img); };
    if (e == "task") return nome({campo(img, "uid_source"), campo(img, "name")});
    if (e == "wbs") return nome({campo(img, "code"), campo(img, "name")});
    if (e == "user_profile") return nome({campo(img, "user_uid"), campo(img, "display_name")});
    if (e == "documento") return nome({campo(img, "doc_code"), campo(img, "title")});
    if (e == "punch_item" || e == "open_point") return cita(campo(img, "description"), kTestoLungo);
    if (e == "daily_report") return campo(img, "report_date");
    if (e == "assignment") return dentro({rif("task_id"), rif("resource_id")});
    if (e == "baseline_task") return dentro({rif("baseline_id"), rif("task_id")});
    if (e == "baseline_scope") return dentro({rif("baseline_id"), rif("wbs_id")});
    if (e == "baseline_timephased")
        return dentro({rif("baseline_id"), rif("task_id"), rif("resource_id"), campo(img, "period_start")});
    if (e == "kanban_column") return dentro({rif("board_id"), campo(img, "name")});
    if (e == "kanban_subtask") return dentro({rif("column_id"), campo(img, "name")});
    if (e == "kanban_subtask_note") return dentro({rif("subtask_id"), cita(campo(img, "content"), kTestoLungo)});
    // Ten characters keep the day of a text that starts as YYYY-MM-DD; an empty text stays empty,
    // since position 0 is still valid for substr.
    if (e == "progress_entry") return dentro({rif("task_id"), campo(img, "entered_at").substr(0, 10)});
    if (e == "daily_report_field_value") return dentro({rif("daily_report_id"), rif("field_id")});
    if (e == "control_account") return dentro({rif("wbs_id"), campo(img, "name")});
    // scope, resource, baseline, kanban_board, daily_report_field_def
    return campo(img, "name");
}

std::string EtichetteRighe::locale(const std::string& entita, const std::string& global_uid) {
    verifica_entita_syncabile(entita);
    // The table is one of the synchronised ones, checked just above.
    const auto id = conn_.intero_opz("SELECT rowid FROM " + entita + " WHERE global_uid = ?1", global_uid);
    if (!id) return "";
    const auto riga = riga_completa(conn_, entita, *id);
    return riga ? di(entita, JsonLibero(*riga)) : "";
}

std::string EtichetteRighe::riferita(const std::string& entita, const std::string& colonna, const JsonLibero& img) {
    const VoceFk* fk = voce_fk(entita, colonna);
    const auto it = img.find(colonna);
    if (!fk || it == img.end()) return "";
    const std::string tabella(fk->riferita);
    // The JSON type tells the two kinds of reference apart: a string is a global identity, an
    // integer a local id. Each has its own map.
    if (it->is_string()) {
        const std::pair<std::string, std::string> chiave{tabella, it->get<std::string>()};
        if (const auto trovata = per_identita_.find(chiave); trovata != per_identita_.end()) return trovata->second;
        // The arriving image comes first, so the name shows what the row is about to become; the
        // database is asked when none arrives. An empty result is cached as well.
        const JsonLibero* arrivata = arrivata_(tabella, chiave.second);
        std::string testo = arrivata ? di(tabella, *arrivata) : locale(tabella, chiave.second);
        return per_identita_.emplace(chiave, std::move(testo)).first->second;
    }
    // A null reference ends here, and its part drops out of the name.
    if (!it->is_number_integer()) return "";
    const std::pair<std::string, int64_t> chiave{tabella, it->get<int64_t>()};
    if (const auto trovata = per_id_.find(chiave); trovata != per_id_.end()) return trovata->second;
    const auto riga = riga_completa(conn_, tabella, chiave.second);
    std::string testo = riga ? di(tabella, JsonLibero(*riga)) : "";
    return per_id_.emplace(chiave, std::move(testo)).first->second;
}

}  // namespace orvanta
