/*
 * Returns the task grid and the Gantt data as JSON text that the database layer has already
 * written, using the context's consegna.
 */
#include "app/gestori/piano/viste_piano.hpp"

#include "db/piano/gantt.hpp"
#include "db/piano/task_evm.hpp"

namespace orvanta::comandi {

JsonScritto task_evm_elenco(ContestoComando& ctx) {
    return {orvanta::task_evm_elenco(ctx.conn(), ctx.progetto_id, ctx.consegna)};
}

JsonScritto gantt_elenco(ContestoComando& ctx) {
    return {orvanta::gantt_elenco(ctx.conn(), ctx.progetto_id, ctx.arg.intero_opz("baselineId"), ctx.consegna)};
}

}  // namespace orvanta::comandi
