/*
 * Declares the command handlers for boards, columns, cards, card notes and the effort summary.
 * Every handler has the same shape: it takes the command's context by reference and answers with a
 * Json value, so arguments come in through the context and not as parameters.
 */
#pragma once
// Kanban boards: boards and the tasks on them, columns, cards with their
// moves and notes, and the effort summary.
#include "app/comandi/tabella_comandi.hpp"

namespace orvanta::comandi {

Json kanban_lavagne(ContestoComando& ctx);
Json kanban_crea_lavagna(ContestoComando& ctx);
Json kanban_rinomina_lavagna(ContestoComando& ctx);
Json kanban_elimina_lavagna(ContestoComando& ctx);
Json kanban_assegna_lavagna(ContestoComando& ctx);

Json kanban_colonne(ContestoComando& ctx);
Json kanban_crea_colonna(ContestoComando& ctx);
Json kanban_rinomina_colonna(ContestoComando& ctx);
Json kanban_imposta_colore_colonna(ContestoComando& ctx);
Json kanban_riordina_colonne(ContestoComando& ctx);
Json kanban_elimina_colonna(ContestoComando& ctx);

// What the names call a sottotask is the card of the description above; the notes declared further
// down hang from it too.
Json kanban_sottotask_elenco(ContestoComando& ctx);
Json kanban_crea_sottotask(ContestoComando& ctx);
Json kanban_modifica_sottotask(ContestoComando& ctx);
Json kanban_elimina_sottotask(ContestoComando& ctx);
Json kanban_imposta_colore_sottotask(ContestoComando& ctx);
Json kanban_sposta_sottotask(ContestoComando& ctx);

Json kanban_note_sottotask(ContestoComando& ctx);
Json kanban_crea_nota_sottotask(ContestoComando& ctx);
Json kanban_modifica_nota_sottotask(ContestoComando& ctx);
Json kanban_elimina_nota_sottotask(ContestoComando& ctx);
Json kanban_riepilogo_effort(ContestoComando& ctx);

}  // namespace orvanta::comandi
