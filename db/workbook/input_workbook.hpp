#pragma once
// The analysis workbook's stored inputs: project parameters, estimate rows,
// checkpoints and risks, loaded as one dataset.
#include <cstdint>

#include "db/core/connessione.hpp"
#include "formati/workbook/dati_workbook.hpp"

namespace orvanta {

/// Row mappers, column by column in SELECT order: null stays null, a number
/// is read as a double, a text must be UTF-8, anything else fails the load.
AttivitaWorkbook mappa_riga_wbs_attivita(const Istruzione& st);
CheckpointWorkbook mappa_riga_checkpoint(const Istruzione& st);
RischioWorkbook mappa_riga_rischio_workbook(const Istruzione& st);

/// The project's workbook inputs as stored (no scaling, no defaults); any
/// failing read stops the load with its error, and a project without its
/// parameters row is an error.
DatiWorkbook carica_input_workbook(Connessione& conn, int64_t progetto_id);

}  // namespace orvanta
