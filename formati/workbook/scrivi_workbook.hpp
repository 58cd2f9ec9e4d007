#pragma once
// The analysis workbook: eight sheets written in one pass from a project's
// inputs, every computed cell a live formula carrying the page's engine
// value as its stored result.
#include <optional>
#include <string>

#include "db/core/date.hpp"
#include "db/core/progetti.hpp"
#include "formati/workbook/cache_export.hpp"
#include "formati/workbook/dati_workbook.hpp"

namespace orvanta {

/// Writes the workbook of the project `testata` with inputs `dati` to
/// `destinazione`, which must not exist ("il file {} esiste già", found
/// when the file is moved in) unless `sostituisci` allows replacing it. The
/// file appears there whole or not at all: it is written beside it under a
/// temporary name and moved in only if nothing has taken the name (or, when
/// replacing, in place of what is there). With a status day, checkpoints dated after it or with an
/// unreadable date are left out. `impronta` is the project's
/// synchronisation fingerprint, which tells its workbook apart when read back.
void scrivi_file_workbook(const std::string& destinazione, const TestataProgetto& testata, const DatiWorkbook& dati,
                          const std::optional<std::string>& impronta, const CacheExport& cache, bool con_formule,
                          std::optional<NumeroGiorno> giorno_di_stato, bool sostituisci);

}  // namespace orvanta
