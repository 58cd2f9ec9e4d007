#pragma once
// Daily reports: the site journal of a project, one row per calendar day,
// with a free note, the values of the project's ad-hoc fields and the
// progress entries recorded that day. A progress proposal belongs to the
// daily report of the UTC date on which it is recorded, when that day
// already has one; older entries join a day only when asked to.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "db/core/connessione.hpp"
#include "db/core/json.hpp"

namespace orvanta {

inline constexpr const char* kDailyReportNonTrovato = "daily report non trovato nel progetto";

/// The id of the project's daily report for `data` (YYYY-MM-DD); none when
/// that day has no report. Never creates one.
std::optional<int64_t> trova_daily_report(Connessione& conn, int64_t progetto_id, std::string_view data);

/// Every day of the project, newest date first, as `GiornoDailyReport`
/// records {id, data, nota}.
Json daily_report_elenco_giorni(Connessione& conn, int64_t progetto_id);

/// A new day for the date typed in `data`, in any form normalizza_data reads;
/// the day as `GiornoDailyReport`. `attore_id` is only stored as its creator.
Json daily_report_crea_giorno(Connessione& conn, int64_t progetto_id, std::optional<int64_t> attore_id,
                              std::string_view data, const std::optional<std::string>& nota);

void daily_report_modifica_nota(Connessione& conn, int64_t progetto_id, int64_t id,
                                const std::optional<std::string>& nota);

/// Deletes the day with its field values; its progress entries stay, unlinked.
void daily_report_elimina_giorno(Connessione& conn, int64_t progetto_id, int64_t id);

/// The day, the values of the active fields and the number of entries
/// linked to it, as `DatiGiorno`.
Json daily_report_dati_giorno(Connessione& conn, int64_t progetto_id, int64_t id);

/// The `DatiGiorno` of every day dated from `da` to `a` inclusive (dates
/// in any form normalizza_data reads), oldest first: what a report of the
/// period reads in one call instead of one per day.
Json daily_report_dati_periodo(Connessione& conn, int64_t progetto_id, std::string_view da, std::string_view a);

/// Links to the day every unlinked progress entry of the project recorded on
/// its UTC date; the number linked.
int64_t daily_report_aggancia_avanzamenti(Connessione& conn, int64_t progetto_id, int64_t id);

}  // namespace orvanta
