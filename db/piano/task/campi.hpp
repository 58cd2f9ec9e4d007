#pragma once
// The single-field task setters and the pieces the task commands share.
// Each setter is one UPDATE followed by the change-journal note.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "db/core/connessione.hpp"

namespace orvanta {

void task_imposta_nome(Connessione& conn, int64_t progetto_id, int64_t id, std::string_view nome);
/// A null or blank code takes the task off its WBS node.
void task_imposta_wbs(Connessione& conn, int64_t progetto_id, int64_t id, const std::optional<std::string>& codice);
/// One of the seven earned-value methods exactly, or null to clear it.
void task_imposta_metodo_ev(Connessione& conn, int64_t progetto_id, int64_t id,
                            const std::optional<std::string>& metodo);
void task_imposta_critico(Connessione& conn, int64_t progetto_id, int64_t id, bool critico);
void task_imposta_milestone(Connessione& conn, int64_t progetto_id, int64_t id, bool milestone);

/// Notes the task in the change journal.
void segna_task_modificato(Connessione& conn, int64_t id);

/// A typed date as a date text; none when null or blank; refused with
/// `errore` followed by the text as sent when it is no date or one before
/// 0001-01-01.
std::optional<std::string> leggi_data_digitata(const std::optional<std::string>& testo, const std::string& errore);

/// The id of the project's WBS node with the trimmed code; none for a null
/// or blank code; refuses a code that no node has.
std::optional<int64_t> risolvi_codice_wbs(Connessione& conn, int64_t progetto_id,
                                          const std::optional<std::string>& codice);

}  // namespace orvanta
