#pragma once
// A workbook file brought back into the application: its inputs written
// into a new project database, or in place of an existing project's
// inputs. Nothing here is synchronised, so nothing is journalled.
#include <cstdint>
#include <string>

#include "db/core/connessione.hpp"
#include "db/core/progetti.hpp"
#include "formati/workbook/dati_workbook.hpp"

namespace orvanta {

/// The workbook read and checked, as the preview shows it.
DatiWorkbook anteprima_workbook(const std::string& percorso);

struct EsitoImportWorkbook {
    TestataProgetto progetto;
    DatiWorkbook dati;
};

/// Replaces the project's parameters, estimate rows, checkpoints and risks
/// with the dataset's, inside the caller's transaction.
void salva_input_workbook(Connessione& conn, int64_t progetto_id, const DatiWorkbook& dati);

/// A new project `nome` at `destinazione` (which must not exist) made from
/// the workbook at `origine`. The file is built under a temporary name
/// beside the destination and appears there only complete.
EsitoImportWorkbook importa_workbook(const std::string& origine, const std::string& destinazione,
                                     const std::string& nome);

/// The inputs of the project at `progetto` replaced by the workbook's; a
/// workbook exported from another project is refused.
EsitoImportWorkbook aggiorna_workbook(const std::string& origine, const std::string& progetto);

/// The answer of the import and the update.
Json in_json(const std::string& percorso, const EsitoImportWorkbook& esito);

}  // namespace orvanta
