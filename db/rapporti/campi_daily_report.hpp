#pragma once
// Ad-hoc fields of the daily reports: users define them at run time (a
// name, a type, an active flag) and each day keeps one text value per field.
// Fields are never deleted: retiring one deactivates it, and its values
// stay for the day it comes back.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "db/core/connessione.hpp"
#include "db/core/json.hpp"

namespace orvanta {

/// Every field of the project, active or not, by name in byte order, as
/// `CampoDailyReport` records {id, nome, tipo, attivo}.
Json daily_report_elenco_campi(Connessione& conn, int64_t progetto_id);

/// A new active field; `tipo` is number, text, boolean or markdown.
Json daily_report_crea_campo(Connessione& conn, int64_t progetto_id, std::string_view nome, const std::string& tipo);

void daily_report_imposta_attivo_campo(Connessione& conn, int64_t progetto_id, int64_t id, bool attivo);

/// Sets the field's value for the day, checked against the field's type;
/// an empty or blank value clears it. A value set before keeps its row.
void daily_report_imposta_valore_campo(Connessione& conn, int64_t progetto_id, int64_t giorno_id, int64_t campo_id,
                                       const std::optional<std::string>& valore);

}  // namespace orvanta
