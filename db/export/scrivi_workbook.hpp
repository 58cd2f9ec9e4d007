#pragma once
// The analysis workbook: eight sheets written in one pass from a project's
// stored inputs, every computed cell a live formula carrying the page's
// engine value as its stored result.
#include <cstdint>
#include <optional>
#include <string>

#include "db/core/connessione.hpp"
#include "db/core/date.hpp"
#include "db/export/cache_export.hpp"

namespace orvanta {

/// Writes the workbook to `destinazione`, which must not exist ("il file
/// {} esiste già") unless `sostituisci` allows replacing it. The file
/// appears there whole or not at all: it is written beside it under a
/// temporary name and moved in only if nothing has taken the name meanwhile
/// (or, when replacing, in place of what is there). With a status day, checkpoints dated after
/// it or with an unreadable date are left out.
void scrivi_workbook(Connessione& conn, int64_t progetto_id, const std::string& destinazione,
                     const CacheExport& cache, bool con_formule, std::optional<NumeroGiorno> giorno_di_stato,
                     bool sostituisci);

}  // namespace orvanta
