#pragma once
// The analysis workbook's inputs stored in a project, read-only.
#include "app/comandi/tabella_comandi.hpp"

namespace orvanta::comandi {

Json input_workbook(ContestoComando& ctx);

}  // namespace orvanta::comandi
