/*
 * Reads, adds, edits and deletes the notes of a card. Listing and adding first make sure the card
 * belongs to the project, while editing and deleting go straight to the note by its id and project
 * and take zero changed rows as not found. Each write runs in an immediate transaction, is noted
 * for the journal and is confirmed last.
 */
#include "db/kanban/note.hpp"

#include "db/core/date.hpp"
#include "db/core/giornale.hpp"
#include "db/core/identita.hpp"
#include "db/core/testo.hpp"
#include "db/kanban/sottotask.hpp"

namespace orvanta {
namespace {

constexpr const char* kNonTrovata = "nota non trovata nel progetto";

// Tested after cleaning, so a text of which testo_libero leaves nothing is refused on creation and
// on edit alike.
std::string testo_nota(const std::string& contenuto) {
    std::string pulito = testo_libero(contenuto, "il testo della nota");
    if (pulito.empty()) throw ErroreComando("il testo della nota è obbligatorio");
    return pulito;
}

}  // namespace

Json kanban_note_sottotask(Connessione& conn, int64_t progetto_id, int64_t sottotask_id) {
    // Without this check a card that is missing or belongs to another project would give an empty
    // list, the same as a card with no notes.
    verifica_sottotask(conn, progetto_id, sottotask_id);
    // The left join keeps a note whose author is absent or no longer found; its creatoDaNome is
    // then null. The id settles the order of notes created at the same moment.
    auto st = conn.prepara(
        "SELECT n.id, n.content, u.display_name, n.created_at, n.updated_at FROM kanban_subtask_note n "
        "LEFT JOIN user_profile u ON u.id = n.created_by "
        "WHERE n.subtask_id = ?1 AND n.project_id = ?2 ORDER BY n.created_at, n.id");
    st.lega_tutti(sottotask_id, progetto_id);
    Json elenco = Json::array();
    while (st.passo()) {
        elenco.push_back(Json{{"id", st.intero(0)},
                              {"contenuto", st.testo(1)},
                              {"creatoDaNome", valore_o_null(st.testo_opz(2))},
                              {"creatoIl", st.testo(3)},
                              {"modificatoIl", valore_o_null(st.testo_opz(4))}});
    }
    return elenco;
}

int64_t kanban_crea_nota_sottotask(Connessione& conn, int64_t progetto_id, std::optional<int64_t> attore_id,
                                   int64_t sottotask_id, const std::string& contenuto) {
    Transazione tx(conn, Transazione::Modo::Immediata);
    const std::string pulito = testo_nota(contenuto);
    // The insert takes the project and the card from separate arguments, so this is the step that
    // ensures the two belong together.
    verifica_sottotask(conn, progetto_id, sottotask_id);
    // An author that names no user is refused by the schema's reference.
    conn.modifica(
        "INSERT INTO kanban_subtask_note (project_id, subtask_id, content, created_by, created_at, global_uid) "
        "VALUES (?1, ?2, ?3, ?4, ?5, ?6)",
        progetto_id, sottotask_id, pulito, attore_id, leggi_ora_utc(), nuovo_global_uid());
    const int64_t id = conn.ultimo_id();
    segna_modifica(conn, "kanban_subtask_note", id);
    tx.conferma();
    return id;
}

void kanban_modifica_nota_sottotask(Connessione& conn, int64_t progetto_id, int64_t id, const std::string& contenuto) {
    Transazione tx(conn, Transazione::Modo::Immediata);
    const std::string pulito = testo_nota(contenuto);
    // The author and the creation time are not in the SET list, so an edit leaves both as they
    // were and a note keeps its place in the list.
    if (conn.modifica("UPDATE kanban_subtask_note SET content = ?3, updated_at = ?4 WHERE id = ?1 AND project_id = ?2",
                      id, progetto_id, pulito, leggi_ora_utc()) == 0)
        throw ErroreComando(kNonTrovata);
    segna_modifica(conn, "kanban_subtask_note", id);
    tx.conferma();
}

void kanban_elimina_nota_sottotask(Connessione& conn, int64_t progetto_id, int64_t id) {
    Transazione tx(conn, Transazione::Modo::Immediata);
    if (conn.modifica("DELETE FROM kanban_subtask_note WHERE id = ?1 AND project_id = ?2", id, progetto_id) == 0)
        throw ErroreComando(kNonTrovata);
    segna_modifica(conn, "kanban_subtask_note", id);
    tx.conferma();
}

}  // namespace orvanta
