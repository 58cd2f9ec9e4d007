/*
 * Manages kanban boards, their columns, the subtasks on them and the notes on subtasks. Every
 * handler passes the connection and the project id along with its arguments, so the database layer
 * can tie each id to the project. Reading and creating commands return what that layer answers;
 * commands that change or delete something answer null.
 */
#include "app/gestori/kanban/kanban.hpp"

#include "db/kanban/colonne.hpp"
#include "db/kanban/effort.hpp"
#include "db/kanban/lavagne.hpp"
#include "db/kanban/note.hpp"
#include "db/kanban/sottotask.hpp"
#include "db/kanban/spostamento.hpp"

namespace orvanta::comandi {

Json kanban_lavagne(ContestoComando& ctx) { return orvanta::kanban_lavagne(ctx.conn(), ctx.progetto_id); }

Json kanban_crea_lavagna(ContestoComando& ctx) {
    return orvanta::kanban_crea_lavagna(ctx.conn(), ctx.progetto_id, ctx.arg.testo("nome"));
}

Json kanban_rinomina_lavagna(ContestoComando& ctx) {
    orvanta::kanban_rinomina_lavagna(ctx.conn(), ctx.progetto_id, ctx.arg.intero("id"), ctx.arg.testo("nome"));
    return nullptr;
}

Json kanban_elimina_lavagna(ContestoComando& ctx) {
    orvanta::kanban_elimina_lavagna(ctx.conn(), ctx.progetto_id, ctx.arg.intero("id"));
    return nullptr;
}

Json kanban_assegna_lavagna(ContestoComando& ctx) {
    // boardId is optional; left out, the task is passed on with no board, and no default is chosen
    // here.
    orvanta::kanban_assegna_lavagna(ctx.conn(), ctx.progetto_id, ctx.arg.testo("uid"), ctx.arg.intero_opz("boardId"));
    return nullptr;
}

Json kanban_colonne(ContestoComando& ctx) {
    return orvanta::kanban_colonne(ctx.conn(), ctx.progetto_id, ctx.arg.intero("boardId"));
}

Json kanban_crea_colonna(ContestoComando& ctx) {
    // isDone is set at creation, but a WIP limit is not: that goes through
    // kanban_rinomina_colonna.
    return orvanta::kanban_crea_colonna(ctx.conn(), ctx.progetto_id, ctx.arg.intero("boardId"), ctx.arg.testo("nome"),
                                        ctx.arg.booleano("isDone"));
}

Json kanban_rinomina_colonna(ContestoComando& ctx) {
    // More than a rename: the done flag and the WIP limit travel with the name, so a caller
    // changing one should send the current value of the others.
    orvanta::kanban_rinomina_colonna(ctx.conn(), ctx.progetto_id, ctx.arg.intero("id"), ctx.arg.testo("nome"),
                                     ctx.arg.booleano("isDone"), ctx.arg.intero_opz("wipLimit"));
    return nullptr;
}

Json kanban_imposta_colore_colonna(ContestoComando& ctx) {
    orvanta::kanban_imposta_colore_colonna(ctx.conn(), ctx.progetto_id, ctx.arg.intero("id"),
                                           ctx.arg.testo_opz("colore"));
    return nullptr;
}

Json kanban_riordina_colonne(ContestoComando& ctx) {
    // The order arrives as one list of integers in a single call, not as one move per column.
    orvanta::kanban_riordina_colonne(ctx.conn(), ctx.progetto_id, ctx.arg.intero("boardId"),
                                     ctx.arg.lista_interi("ordine"));
    return nullptr;
}

Json kanban_elimina_colonna(ContestoComando& ctx) {
    orvanta::kanban_elimina_colonna(ctx.conn(), ctx.progetto_id, ctx.arg.intero("id"));
    return nullptr;
}

Json kanban_sottotask_elenco(ContestoComando& ctx) {
    // Fetched for the whole board, not per column.
    return orvanta::kanban_sottotask_elenco(ctx.conn(), ctx.progetto_id, ctx.arg.intero("boardId"));
}

Json kanban_crea_sottotask(ContestoComando& ctx) {
    // The subtask belongs to a task uid and starts in a given column, so both must be known before
    // it is created.
    return orvanta::kanban_crea_sottotask(ctx.conn(), ctx.progetto_id, ctx.arg.testo("taskUid"),
                                          ctx.arg.intero("colonnaId"), ctx.arg.testo("nome"),
                                          ctx.arg.numero("puntiEffort"));
}

Json kanban_modifica_sottotask(ContestoComando& ctx) {
    // Name and effort are both read as required, so changing one means sending the other again;
    // the column is changed through kanban_sposta_sottotask.
    orvanta::kanban_modifica_sottotask(ctx.conn(), ctx.progetto_id, ctx.arg.intero("id"), ctx.arg.testo("nome"),
                                       ctx.arg.numero("puntiEffort"));
    return nullptr;
}

Json kanban_elimina_sottotask(ContestoComando& ctx) {
    orvanta::kanban_elimina_sottotask(ctx.conn(), ctx.progetto_id, ctx.arg.intero("id"));
    return nullptr;
}

Json kanban_imposta_colore_sottotask(ContestoComando& ctx) {
    orvanta::kanban_imposta_colore_sottotask(ctx.conn(), ctx.progetto_id, ctx.arg.intero("id"),
                                             ctx.arg.testo_opz("colore"));
    return nullptr;
}

Json kanban_sposta_sottotask(ContestoComando& ctx) {
    // indice is optional and colonnaId is not, so a move within one column still names that
    // column.
    orvanta::kanban_sposta_sottotask(ctx.conn(), ctx.progetto_id, ctx.arg.intero("id"), ctx.arg.intero("colonnaId"),
                                     ctx.arg.intero_opz("indice"));
    return nullptr;
}

Json kanban_note_sottotask(ContestoComando& ctx) {
    return orvanta::kanban_note_sottotask(ctx.conn(), ctx.progetto_id, ctx.arg.intero("subtaskId"));
}

Json kanban_crea_nota_sottotask(ContestoComando& ctx) {
    // Of the note commands only creation passes an actor id; editing and deleting identify the
    // note by its id within the project.
    return orvanta::kanban_crea_nota_sottotask(ctx.conn(), ctx.progetto_id, ctx.arg.intero_opz("attoreId"),
                                               ctx.arg.intero("subtaskId"), ctx.arg.testo("contenuto"));
}

Json kanban_modifica_nota_sottotask(ContestoComando& ctx) {
    orvanta::kanban_modifica_nota_sottotask(ctx.conn(), ctx.progetto_id, ctx.arg.intero("id"),
                                            ctx.arg.testo("contenuto"));
    return nullptr;
}

Json kanban_elimina_nota_sottotask(ContestoComando& ctx) {
    orvanta::kanban_elimina_nota_sottotask(ctx.conn(), ctx.progetto_id, ctx.arg.intero("id"));
    return nullptr;
}

Json kanban_riepilogo_effort(ContestoComando& ctx) {
    return orvanta::kanban_riepilogo_effort(ctx.conn(), ctx.progetto_id, ctx.arg.intero("boardId"));
}

}  // namespace orvanta::comandi
