#pragma once
// The calendar schemas of a project as the calendars screen manages them:
// list, create with holidays, choose the default, and recompute every task's
// duration over the calendar in force. Calendars are not synchronised, so
// nothing here notes rows in the change journal.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "db/core/connessione.hpp"
#include "db/core/json.hpp"

namespace orvanta {

/// `SchemaCalendario` {id, nome, predefinito, maschera, festivi} by id.
Json calendari_elenco(Connessione& conn, int64_t progetto_id);

/// The new calendar's id; it becomes the default when the project has none.
int64_t crea_calendario(Connessione& conn, int64_t progetto_id, std::string_view nome, int64_t maschera,
                        const std::vector<std::string>& festivi);

void imposta_calendario_predefinito(Connessione& conn, int64_t progetto_id, int64_t calendario_id);

/// Sets the duration of every dated, non-summary task to its working days;
/// answers how many tasks were written.
int64_t ricalcola_durate(Connessione& conn, int64_t progetto_id);

}  // namespace orvanta
