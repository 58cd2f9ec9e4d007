/*
 * Lists, creates, renames and deletes a project's boards, and sets the board a task sits on. Each
 * command that writes opens an immediate transaction, checks its input, writes, notes the change
 * through segna_modifica and confirms last. An ErroreComando thrown on the way therefore skips
 * both the note and the confirmation. Board names pass through one shared check, and a board id is
 * matched together with its project before it is renamed, deleted or given to a task.
 */
#include "db/kanban/lavagne.hpp"

#include "db/core/giornale.hpp"
#include "db/core/identita.hpp"
#include "db/core/testo.hpp"
#include "db/piano/task/riga_task.hpp"

namespace orvanta {
namespace {

constexpr const char* kLavagnaNonTrovata = "lavagna non trovata";

// The emptiness test runs on what nome_o_codice returns, not on the raw argument, so a name that
// is reduced to nothing is refused too.
std::string nome_lavagna(const std::string& nome) {
    std::string pulito = nome_o_codice(nome, "il nome della lavagna");
    if (pulito.empty()) throw ErroreComando("il nome della lavagna è obbligatorio");
    return pulito;
}

}  // namespace

Json kanban_lavagne(Connessione& conn, int64_t progetto_id) {
    auto st = conn.prepara("SELECT id, name FROM kanban_board WHERE project_id = ?1 ORDER BY id");
    st.lega(1, progetto_id);
    Json elenco = Json::array();
    while (st.passo()) elenco.push_back(Json{{"id", st.intero(0)}, {"nome", st.testo(1)}});
    return elenco;
}

int64_t kanban_crea_lavagna(Connessione& conn, int64_t progetto_id, const std::string& nome) {
    Transazione tx(conn, Transazione::Modo::Immediata);
    const std::string pulito = nome_lavagna(nome);
    conn.modifica("INSERT INTO kanban_board (project_id, name, global_uid) VALUES (?1, ?2, ?3)", progetto_id, pulito,
                  nuovo_global_uid());
    // Read straight after the insert, before another statement could add a row and change the last
    // id.
    const int64_t id = conn.ultimo_id();
    segna_modifica(conn, "kanban_board", id);
    tx.conferma();
    return id;
}

void kanban_rinomina_lavagna(Connessione& conn, int64_t progetto_id, int64_t id, const std::string& nome) {
    Transazione tx(conn, Transazione::Modo::Immediata);
    const std::string pulito = nome_lavagna(nome);
    // Matching on project as well as id means another project's board changes zero rows and gives
    // the same error as a missing one.
    if (conn.modifica("UPDATE kanban_board SET name = ?3 WHERE id = ?1 AND project_id = ?2", id, progetto_id,
                      pulito) == 0)
        throw ErroreComando(kLavagnaNonTrovata);
    segna_modifica(conn, "kanban_board", id);
    tx.conferma();
}

void kanban_elimina_lavagna(Connessione& conn, int64_t progetto_id, int64_t id) {
    // Counted under the write lock: a column added by another process after
    // the count would otherwise go with the board.
    Transazione tx(conn, Transazione::Modo::Immediata);
    const int64_t colonne = conn.intero("SELECT count(*) FROM kanban_column WHERE board_id = ?1", id);
    if (colonne > 0)
        throw ErroreComando("la lavagna ha ancora " + std::to_string(colonne) +
                            " colonne: eliminale prima di eliminare la lavagna");
    if (conn.modifica("DELETE FROM kanban_board WHERE id = ?1 AND project_id = ?2", id, progetto_id) == 0)
        throw ErroreComando(kLavagnaNonTrovata);
    // The row is already gone at this point, so the note carries only the table name and the id.
    segna_modifica(conn, "kanban_board", id);
    tx.conferma();
}

void kanban_assegna_lavagna(Connessione& conn, int64_t progetto_id, const std::string& uid,
                            std::optional<int64_t> lavagna_id) {
    Transazione tx(conn, Transazione::Modo::Immediata);
    const int64_t task_id = trova_task_per_uid(conn, progetto_id, uid);
    // An absent board skips this check, and the update below then clears the task's board.
    if (lavagna_id) verifica_lavagna(conn, *lavagna_id, progetto_id);
    conn.modifica("UPDATE task SET kanban_board_id = ?2 WHERE id = ?1", task_id, lavagna_id);
    // Noted even when the board did not change: the user asked for it.
    segna_modifica(conn, "task", task_id);
    tx.conferma();
}

void verifica_lavagna(Connessione& conn, int64_t lavagna_id, int64_t progetto_id) {
    if (conn.intero("SELECT count(*) FROM kanban_board WHERE id = ?1 AND project_id = ?2", lavagna_id, progetto_id) ==
        0)
        throw ErroreComando(kLavagnaNonTrovata);
}

}  // namespace orvanta
