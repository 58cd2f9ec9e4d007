/*
 * Carries the task commands to the database functions, each call bound to the project id in the
 * context. Arguments are read while the call is being built, so a reader that throws stops the
 * command before the database function runs. Setters and the deletion answer null, while creation,
 * the list and renumbering return a result.
 */
#include "app/gestori/piano/task.hpp"

#include "db/piano/task/campi.hpp"
#include "db/piano/task/creazione.hpp"
#include "db/piano/task/eliminazione.hpp"
#include "db/piano/task/pianificazione.hpp"
#include "db/piano/task/predecessori.hpp"
#include "db/piano/task/riepiloghi.hpp"
#include "db/piano/task/riga_task.hpp"
#include "db/piano/task/rinumerazione.hpp"

namespace orvanta::comandi {

Json crea_task(ContestoComando& ctx) {
    // The input argument is a nested value: leggi_nuovo_task turns it into the new task's data
    // first, and in_json converts what the creation returns.
    return in_json(orvanta::crea_task(ctx.conn(), ctx.progetto_id, leggi_nuovo_task(ctx.arg.valore("input"))));
}

JsonScritto elenca_task(ContestoComando& ctx) {
    // The list comes back already written and is only wrapped, so no Json tree is built here.
    return {elenca_task_json(ctx.conn(), ctx.progetto_id, ctx.consegna)};
}

Json task_imposta_nome(ContestoComando& ctx) {
    orvanta::task_imposta_nome(ctx.conn(), ctx.progetto_id, ctx.arg.intero("id"), ctx.arg.testo("nome"));
    return nullptr;
}

Json task_imposta_wbs(ContestoComando& ctx) {
    orvanta::task_imposta_wbs(ctx.conn(), ctx.progetto_id, ctx.arg.intero("id"), ctx.arg.testo_opz("codiceWbs"));
    return nullptr;
}

Json task_imposta_metodo_ev(ContestoComando& ctx) {
    orvanta::task_imposta_metodo_ev(ctx.conn(), ctx.progetto_id, ctx.arg.intero("id"), ctx.arg.testo_opz("metodoEv"));
    return nullptr;
}

Json task_imposta_critico(ContestoComando& ctx) {
    orvanta::task_imposta_critico(ctx.conn(), ctx.progetto_id, ctx.arg.intero("id"), ctx.arg.booleano("critico"));
    return nullptr;
}

Json task_imposta_milestone(ContestoComando& ctx) {
    orvanta::task_imposta_milestone(ctx.conn(), ctx.progetto_id, ctx.arg.intero("id"), ctx.arg.booleano("milestone"));
    return nullptr;
}

Json task_rinumera(ContestoComando& ctx) {
    // Unlike the setters, renumbering hands the database function's result back to the caller.
    return orvanta::task_rinumera(ctx.conn(), ctx.progetto_id, ctx.arg.lista_interi("ordine"));
}

Json task_imposta_predecessori(ContestoComando& ctx) {
    // The predecessors travel as one required text, passed on unparsed.
    orvanta::task_imposta_predecessori(ctx.conn(), ctx.progetto_id, ctx.arg.intero("id"),
                                       ctx.arg.testo("predecessori"));
    return nullptr;
}

Json task_imposta_padre(ContestoComando& ctx) {
    // The task goes by integer id but its parent by text uid, which is optional.
    orvanta::task_imposta_padre(ctx.conn(), ctx.progetto_id, ctx.arg.intero("id"), ctx.arg.testo_opz("padreUid"));
    return nullptr;
}

Json task_imposta_pianificazione(ContestoComando& ctx) {
    // Both ends are optional and go down in a single call, so the database function sees them
    // together.
    orvanta::task_imposta_pianificazione(ctx.conn(), ctx.progetto_id, ctx.arg.intero("id"), ctx.arg.testo_opz("inizio"),
                                         ctx.arg.testo_opz("fine"));
    return nullptr;
}

Json task_imposta_durata(ContestoComando& ctx) {
    orvanta::task_imposta_durata(ctx.conn(), ctx.progetto_id, ctx.arg.intero("id"), ctx.arg.numero_opz("durata"));
    return nullptr;
}

Json task_elimina(ContestoComando& ctx) {
    orvanta::task_elimina(ctx.conn(), ctx.progetto_id, ctx.arg.intero("id"));
    return nullptr;
}

}  // namespace orvanta::comandi
