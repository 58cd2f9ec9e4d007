#include "app/gestori/analisi/workbook.hpp"

#include "db/workbook/input_workbook.hpp"

namespace orvanta::comandi {

Json input_workbook(ContestoComando& ctx) { return in_json(carica_input_workbook(ctx.conn(), ctx.progetto_id)); }

}  // namespace orvanta::comandi
