#pragma once
// A project's analysis workbook: its stored inputs written as the file.
#include <cstdint>
#include <optional>
#include <string>

#include "db/core/connessione.hpp"
#include "db/core/date.hpp"
#include "formati/workbook/cache_export.hpp"

namespace orvanta {

/// The workbook of project `progetto_id` written to `destinazione` as
/// `scrivi_file_workbook` writes it, from the project's stored inputs; a
/// destination already taken is refused before anything is read.
void scrivi_workbook(Connessione& conn, int64_t progetto_id, const std::string& destinazione,
                     const CacheExport& cache, bool con_formule, std::optional<NumeroGiorno> giorno_di_stato,
                     bool sostituisci);

}  // namespace orvanta
