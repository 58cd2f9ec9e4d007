/*
 * Carries task creation, the list, the field setters and renumbering to the database layer, each
 * bound to the context's project. The setters answer null; the others return a result.
 */
#include "app/gestori/task.hpp"

#include "db/task/campi.hpp"
#include "db/task/creazione.hpp"
#include "db/task/riga_task.hpp"
#include "db/task/rinumerazione.hpp"

namespace orvanta::comandi {

Json crea_task(ContestoComando& ctx) {
    // leggi_nuovo_task parses the nested input value before the creation is called.
    return in_json(orvanta::crea_task(ctx.conn(), ctx.progetto_id, leggi_nuovo_task(ctx.arg.valore("input"))));
}

Json elenca_task(ContestoComando& ctx) {
    // Starting from an explicit array makes a project without tasks answer [] and not null. Rows
    // are converted one by one and keep the order in which the database function gives them.
    Json elenco = Json::array();
    for (const auto& riga : orvanta::elenca_task(ctx.conn(), ctx.progetto_id)) elenco.push_back(in_json(riga));
    return elenco;
}

Json task_imposta_nome(ContestoComando& ctx) {
    orvanta::task_imposta_nome(ctx.conn(), ctx.progetto_id, ctx.arg.intero("id"), ctx.arg.testo("nome"));
    return nullptr;
}

Json task_imposta_wbs(ContestoComando& ctx) {
    // The WBS code is optional, unlike the name above.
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
    return orvanta::task_rinumera(ctx.conn(), ctx.progetto_id, ctx.arg.lista_interi("ordine"));
}

}  // namespace orvanta::comandi
