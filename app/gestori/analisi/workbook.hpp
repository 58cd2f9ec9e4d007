#pragma once
// The analysis workbook: the inputs stored in a project, the export of the
// project to an xlsx workbook, and a workbook file read back into a
// preview, a new project or an existing project's inputs.
#include "app/comandi/tabella_comandi.hpp"

namespace orvanta::comandi {

Json input_workbook(ContestoComando& ctx);
Json esporta_workbook(ContestoComando& ctx);
Json anteprima_workbook(ContestoComando& ctx);
Json importa_workbook(ContestoComando& ctx);
Json aggiorna_workbook(ContestoComando& ctx);

}  // namespace orvanta::comandi
