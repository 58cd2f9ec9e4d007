#pragma once
// Declaring a status snapshot final: the figures to report. Open critical
// data-quality issues of the snapshot guard the step; only the plan
// coordinator, with a reason, can force it over them.
#include <cstdint>
#include <optional>
#include <string>

#include "db/core/connessione.hpp"

namespace orvanta {

/// Marks snapshot `snapshot_id` of the project 'finale'. Without open
/// critical issues of that snapshot nobody and no reason is asked for and
/// the override fields are cleared; with some, the trimmed reason must not
/// be blank (checked first) and the acting user must be the plan
/// coordinator, whose name and reason are stored. Refuses an id that is no
/// snapshot of the project with "snapshot non trovato nel progetto".
void marca_snapshot_finale(Connessione& conn, int64_t progetto_id, std::optional<int64_t> attore_id,
                           int64_t snapshot_id, const std::optional<std::string>& motivo);

}  // namespace orvanta
