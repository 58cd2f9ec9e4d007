/*
 * Builds kanban boards through the commands and reads back their stored effects with SQL. The
 * creation helpers go through ok, which adds the project's path and expects success, while
 * positions and change notes come straight from the tables over the piano connection.
 */
#include "tests/supporto/kanban_prova.hpp"

#include "tests/supporto/chiamata.hpp"

namespace orvanta::test {

// For calls that must succeed; errore is its counterpart for calls that must be refused.
Json KanbanProva::ok(const std::string& comando, Json argomenti) const {
    return esito_ok(comando, p.argomenti(std::move(argomenti)));
}

std::string KanbanProva::errore(const std::string& comando, Json argomenti) const {
    return esito_errore(comando, p.argomenti(std::move(argomenti)));
}

// The command's answer is the id itself, not an object, and converts directly to int64_t.
int64_t KanbanProva::lavagna(const std::string& nome) const { return ok("kanban_crea_lavagna", {{"nome", nome}}); }

int64_t KanbanProva::colonna(int64_t lavagna, const std::string& nome, bool fatta) const {
    return ok("kanban_crea_colonna", {{"boardId", lavagna}, {"nome", nome}, {"isDone", fatta}});
}

void KanbanProva::assegna(const std::string& uid, int64_t lavagna) const {
    ok("kanban_assegna_lavagna", {{"uid", uid}, {"boardId", lavagna}});
}

int64_t KanbanProva::scheda(const std::string& uid, int64_t colonna, const std::string& nome, double punti) const {
    return ok("kanban_crea_sottotask",
              {{"taskUid", uid}, {"colonnaId", colonna}, {"nome", nome}, {"puntiEffort", punti}});
}

std::vector<std::pair<int64_t, int64_t>> KanbanProva::posizioni(int64_t colonna) {
    // Ordering by id after position keeps the result stable when two cards share a position.
    auto st =
        piano.conn().prepara("SELECT id, position FROM kanban_subtask WHERE column_id = ?1 ORDER BY position, id");
    st.lega(1, colonna);
    std::vector<std::pair<int64_t, int64_t>> righe;
    while (st.passo()) righe.emplace_back(st.intero(0), st.intero(1));
    return righe;
}

std::vector<int64_t> KanbanProva::annotate(const std::string& entita) {
    auto st = piano.conn().prepara("SELECT entity_id FROM dirty_entity WHERE entity = ?1 ORDER BY entity_id");
    st.lega(1, entita);
    std::vector<int64_t> ids;
    while (st.passo()) ids.push_back(st.intero(0));
    return ids;
}

// Called between setup and the command under test, so that annotate returns just the later
// changes.
void KanbanProva::dimentica_note() { piano.conn().modifica("DELETE FROM dirty_entity"); }

}  // namespace orvanta::test
