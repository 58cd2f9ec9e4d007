/*
 * Lists, creates, changes, reorders and deletes the columns of a kanban board. Each write runs in
 * its own immediate transaction, which is confirmed as the last step, so a refusal thrown on the
 * way leaves before anything is confirmed. Creating, renaming and deleting also note the change
 * through segna_modifica inside that transaction; colour and order do not.
 */
#include "db/kanban/colonne.hpp"

#include "db/core/giornale.hpp"
#include "db/core/identita.hpp"
#include "db/core/testo.hpp"
#include "db/kanban/colori.hpp"
#include "db/kanban/lavagne.hpp"

namespace orvanta {
namespace {

// Also the answer for a column of another project: the statements filter on project_id, so such an
// id matches no row.
constexpr const char* kColonnaNonTrovata = "colonna non trovata";

// Callers store the returned text, not the one sent, so the check for an empty name is made on
// what nome_o_codice gives back.
std::string nome_colonna(const std::string& nome) {
    std::string pulito = nome_o_codice(nome, "il nome della colonna");
    if (pulito.empty()) throw ErroreComando("il nome della colonna è obbligatorio");
    return pulito;
}

}  // namespace

Json kanban_colonne(Connessione& conn, int64_t progetto_id, int64_t lavagna_id) {
    // The id breaks ties, which keeps the order stable should two columns share a position.
    auto st = conn.prepara(
        "SELECT id, name, position, is_done, color, wip_limit FROM kanban_column "
        "WHERE project_id = ?1 AND board_id = ?2 ORDER BY position, id");
    st.lega_tutti(progetto_id, lavagna_id);
    Json elenco = Json::array();
    while (st.passo()) {
        elenco.push_back(Json{{"id", st.intero(0)},
                              {"nome", st.testo(1)},
                              {"posizione", st.intero(2)},
                              {"isDone", st.intero(3) != 0},
                              {"colore", valore_o_null(st.testo_opz(4))},
                              {"wipLimit", valore_o_null(st.intero_opz(5))}});
    }
    return elenco;
}

int64_t kanban_crea_colonna(Connessione& conn, int64_t progetto_id, int64_t lavagna_id, const std::string& nome,
                            bool fatta) {
    Transazione tx(conn, Transazione::Modo::Immediata);
    // Ties the board to the project before the position query, which filters on the board alone.
    // Under the write lock the board cannot vanish, nor another column take the same position,
    // before the insert.
    verifica_lavagna(conn, lavagna_id, progetto_id);
    const std::string pulito = nome_colonna(nome);
    // Gaps left by deletions are never filled: a new column is always the rightmost.
    const int64_t posizione =
        conn.intero("SELECT COALESCE(MAX(position), -1) + 1 FROM kanban_column WHERE board_id = ?1", lavagna_id);
    conn.modifica(
        "INSERT INTO kanban_column (project_id, board_id, name, position, is_done, global_uid) "
        "VALUES (?1, ?2, ?3, ?4, ?5, ?6)",
        progetto_id, lavagna_id, pulito, posizione, fatta, nuovo_global_uid());
    // Taken right after the INSERT, before another statement can change the last id.
    const int64_t id = conn.ultimo_id();
    segna_modifica(conn, "kanban_column", id);
    tx.conferma();
    return id;
}

void kanban_rinomina_colonna(Connessione& conn, int64_t progetto_id, int64_t id, const std::string& nome, bool fatta,
                             std::optional<int64_t> limite_wip) {
    Transazione tx(conn, Transazione::Modo::Immediata);
    // An absent limit skips the test and is written as it is, while 0 is refused, so "no limit"
    // has one form only.
    if (limite_wip && *limite_wip < 1)
        throw ErroreComando("il limite WIP deve essere maggiore di zero (o vuoto per nessun limite)");
    const std::string pulito = nome_colonna(nome);
    if (conn.modifica("UPDATE kanban_column SET name = ?3, is_done = ?4, wip_limit = ?5 "
                      "WHERE id = ?1 AND project_id = ?2",
                      id, progetto_id, pulito, fatta, limite_wip) == 0)
        throw ErroreComando(kColonnaNonTrovata);
    segna_modifica(conn, "kanban_column", id);
    tx.conferma();
}

void kanban_imposta_colore_colonna(Connessione& conn, int64_t progetto_id, int64_t id,
                                   const std::optional<std::string>& colore) {
    Transazione tx(conn, Transazione::Modo::Immediata);
    // An absent colour passes and clears the one stored.
    valida_colore(colore);
    // Not noted: the colour travels with the column's next noted change.
    if (conn.modifica("UPDATE kanban_column SET color = ?3 WHERE id = ?1 AND project_id = ?2", id, progetto_id,
                      colore) == 0)
        throw ErroreComando(kColonnaNonTrovata);
    tx.conferma();
}

void kanban_riordina_colonne(Connessione& conn, int64_t progetto_id, int64_t lavagna_id,
                             const std::vector<int64_t>& ordine) {
    Transazione tx(conn, Transazione::Modo::Immediata);
    constexpr const char* kSposta =
        "UPDATE kanban_column SET position = ?4 WHERE id = ?1 AND project_id = ?2 AND board_id = ?3";
    // Negative positions first, so that no two columns of the board share a
    // position after any single statement, whatever the old and new order.
    for (std::size_t k = 0; k < ordine.size(); ++k) {
        // For the order {7, 3} column 7 goes to -1 and 3 to -2, then to 0 and 1. The "- 1" keeps
        // the first one off 0, which a column may still hold. An id that is not on this board
        // stops everything here, so the second pass needs no check of its own.
        if (conn.modifica(kSposta, ordine[k], progetto_id, lavagna_id, -static_cast<int64_t>(k) - 1) == 0)
            throw ErroreComando("colonna " + std::to_string(ordine[k]) + " non trovata in questa lavagna");
    }
    for (std::size_t k = 0; k < ordine.size(); ++k)
        conn.modifica(kSposta, ordine[k], progetto_id, lavagna_id, static_cast<int64_t>(k));
    // Not noted: the positions travel with the columns' next noted changes.
    tx.conferma();
}

void kanban_elimina_colonna(Connessione& conn, int64_t progetto_id, int64_t id) {
    // Counted under the write lock: a card added by another process after
    // the count would otherwise go with the column.
    Transazione tx(conn, Transazione::Modo::Immediata);
    const int64_t schede = conn.intero("SELECT count(*) FROM kanban_subtask WHERE column_id = ?1", id);
    if (schede > 0)
        throw ErroreComando("la colonna ha ancora " + std::to_string(schede) +
                            " sotto-task: spostale prima di eliminarla");
    // Reached only with no cards left. A missing column also counts zero cards, so it is this row
    // count that reveals it.
    if (conn.modifica("DELETE FROM kanban_column WHERE id = ?1 AND project_id = ?2", id, progetto_id) == 0)
        throw ErroreComando(kColonnaNonTrovata);
    segna_modifica(conn, "kanban_column", id);
    tx.conferma();
}

}  // namespace orvanta
