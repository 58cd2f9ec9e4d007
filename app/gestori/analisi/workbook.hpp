#pragma once
// The analysis workbook: the inputs stored in a project, and the export of
// the project to an xlsx workbook. Neither writes to the project file.
#include "app/comandi/tabella_comandi.hpp"

namespace orvanta::comandi {

Json input_workbook(ContestoComando& ctx);
Json esporta_workbook(ContestoComando& ctx);

}  // namespace orvanta::comandi
