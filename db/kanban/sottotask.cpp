/*
 * Lists, creates, edits, recolours and deletes the cards of a board, and offers other code two
 * checks, one on a column and one on a card. Creating a card goes from the column to its board,
 * from the board to a task placed on it, and then to the next position in the column. Writes run
 * in an immediate transaction confirmed last, and all but the colour change are noted with
 * segna_modifica.
 */
#include "db/kanban/sottotask.hpp"

#include "db/core/date.hpp"
#include "db/core/giornale.hpp"
#include "db/core/identita.hpp"
#include "db/core/importo.hpp"
#include "db/core/numero_colonna.hpp"
#include "db/core/testo.hpp"
#include "db/kanban/colori.hpp"

namespace orvanta {
namespace {

constexpr const char* kSottotaskNonTrovata = "sotto-task non trovata";

std::string nome_sottotask(const std::string& nome) {
    std::string pulito = nome_o_codice(nome, "il nome della sotto-task");
    if (pulito.empty()) throw ErroreComando("il nome della sotto-task è obbligatorio");
    return pulito;
}

// Shared by creation and edit, so both accept the same range of points.
void controlla_punti(double punti) { controlla_numero_non_negativo(punti, "il punteggio"); }

}  // namespace

Json kanban_sottotask_elenco(Connessione& conn, int64_t progetto_id, int64_t lavagna_id) {
    // The board is matched through the card's column. Notes are counted in a subquery because
    // joining them would repeat a card once for each of its notes.
    auto st = conn.prepara(
        "SELECT k.id, t.uid_source, t.name, k.column_id, k.name, k.effort_points, k.position, k.color, "
        "(SELECT count(*) FROM kanban_subtask_note n WHERE n.subtask_id = k.id) "
        "FROM kanban_subtask k JOIN task t ON t.id = k.task_id JOIN kanban_column c ON c.id = k.column_id "
        "WHERE k.project_id = ?1 AND c.board_id = ?2 ORDER BY k.column_id, k.position, k.id");
    st.lega_tutti(progetto_id, lavagna_id);
    Json elenco = Json::array();
    while (st.passo()) {
        elenco.push_back(Json{{"id", st.intero(0)},
                              {"taskUid", st.testo(1)},
                              {"taskNome", st.testo(2)},
                              {"colonnaId", st.intero(3)},
                              {"nome", st.testo(4)},
                              {"puntiEffort", leggi_numero_o_zero(st, 5)},
                              {"posizione", st.intero(6)},
                              {"colore", valore_o_null(st.testo_opz(7))},
                              {"numeroNote", st.intero(8)}});
    }
    return elenco;
}

// The catch turns a failed read into an empty optional, so a query error and a column outside the
// project both end in the one message below.
int64_t lavagna_della_colonna(Connessione& conn, int64_t progetto_id, int64_t colonna_id) {
    std::optional<int64_t> lavagna;
    try {
        lavagna = conn.intero_opz("SELECT board_id FROM kanban_column WHERE id = ?1 AND project_id = ?2", colonna_id,
                                  progetto_id);
    } catch (const ErroreComando&) {
    }
    if (!lavagna) throw ErroreComando("colonna non trovata");
    return *lavagna;
}

void verifica_sottotask(Connessione& conn, int64_t progetto_id, int64_t sottotask_id) {
    if (conn.intero("SELECT count(*) FROM kanban_subtask WHERE id = ?1 AND project_id = ?2", sottotask_id,
                    progetto_id) == 0)
        throw ErroreComando("sotto-task non trovata nel progetto");
}

int64_t kanban_crea_sottotask(Connessione& conn, int64_t progetto_id, const std::string& task_uid,
                              int64_t colonna_id, const std::string& nome, double punti) {
    Transazione tx(conn, Transazione::Modo::Immediata);
    // The checks run in the order column, task, name, points, and the first that fails decides the
    // message the user sees. The board found here also limits the task lookup.
    const int64_t lavagna = lavagna_della_colonna(conn, progetto_id, colonna_id);
    std::optional<int64_t> task_id;
    try {
        // A summary task, or a task on another board, gives no row. With a column of board 4 and a
        // task placed on board 7, the lookup stays empty and the creation is refused.
        task_id = conn.intero_opz(
            "SELECT id FROM task WHERE project_id = ?1 AND uid_source = ?2 AND is_summary = 0 AND kanban_board_id = ?3",
            progetto_id, task_uid, lavagna);
    } catch (const ErroreComando&) {
    }
    if (!task_id) throw ErroreComando("task UID " + cita(task_uid) + " non trovato o non assegnato a questa lavagna");
    const std::string pulito = nome_sottotask(nome);
    controlla_punti(punti);
    // An empty column gives -1 + 1 = 0, and positions 0, 1, 4 give 5, so gaps are not filled. The
    // write lock taken at the start keeps two creators from reading the same maximum and sharing a
    // position.
    const int64_t posizione =
        conn.intero("SELECT COALESCE(MAX(position), -1) + 1 FROM kanban_subtask WHERE column_id = ?1", colonna_id);
    conn.modifica(
        "INSERT INTO kanban_subtask (project_id, task_id, column_id, name, effort_points, position, created_at, "
        "global_uid) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)",
        progetto_id, *task_id, colonna_id, pulito, punti, posizione, leggi_ora_utc(), nuovo_global_uid());
    const int64_t id = conn.ultimo_id();
    segna_modifica(conn, "kanban_subtask", id);
    tx.conferma();
    return id;
}

void kanban_modifica_sottotask(Connessione& conn, int64_t progetto_id, int64_t id, const std::string& nome,
                               double punti) {
    Transazione tx(conn, Transazione::Modo::Immediata);
    const std::string pulito = nome_sottotask(nome);
    controlla_punti(punti);
    // Column, position and task are left out of the update: an edit changes only the name and the
    // points.
    if (conn.modifica("UPDATE kanban_subtask SET name = ?3, effort_points = ?4 WHERE id = ?1 AND project_id = ?2", id,
                      progetto_id, pulito, punti) == 0)
        throw ErroreComando(kSottotaskNonTrovata);
    segna_modifica(conn, "kanban_subtask", id);
    tx.conferma();
}

void kanban_elimina_sottotask(Connessione& conn, int64_t progetto_id, int64_t id) {
    Transazione tx(conn, Transazione::Modo::Immediata);
    // The cards left behind are not renumbered. Deleting the middle one of 0, 1, 2 leaves 0 and 2,
    // which still sort correctly.
    if (conn.modifica("DELETE FROM kanban_subtask WHERE id = ?1 AND project_id = ?2", id, progetto_id) == 0)
        throw ErroreComando(kSottotaskNonTrovata);
    // The notes deleted with it by the schema are not noted.
    segna_modifica(conn, "kanban_subtask", id);
    tx.conferma();
}

void kanban_imposta_colore_sottotask(Connessione& conn, int64_t progetto_id, int64_t id,
                                     const std::optional<std::string>& colore) {
    Transazione tx(conn, Transazione::Modo::Immediata);
    // Comes before the update, so a colour that is rejected never reaches the row.
    valida_colore(colore);
    // Not noted: the colour travels with the card's next noted change.
    if (conn.modifica("UPDATE kanban_subtask SET color = ?3 WHERE id = ?1 AND project_id = ?2", id, progetto_id,
                      colore) == 0)
        throw ErroreComando(kSottotaskNonTrovata);
    tx.conferma();
}

}  // namespace orvanta
