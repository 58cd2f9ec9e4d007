#include "db/kanban/spostamento.hpp"

#include <sqlite3.h>

#include <algorithm>
#include <vector>

#include "db/core/giornale.hpp"
#include "db/kanban/sottotask.hpp"

namespace orvanta {
namespace {

struct Origine {
    int64_t lavagna = 0;
    int64_t colonna = 0;
};

Origine origine_della_scheda(Connessione& conn, int64_t progetto_id, int64_t id) {
    try {
        auto st = conn.prepara(
            "SELECT c.board_id, c.id FROM kanban_subtask k JOIN kanban_column c ON c.id = k.column_id "
            "WHERE k.id = ?1 AND k.project_id = ?2");
        st.lega_tutti(id, progetto_id);
        if (st.passo()) return {st.intero(0), st.intero(1)};
    } catch (const ErroreComando&) {
    }
    throw ErroreComando("sotto-task non trovata");
}

struct Scheda {
    int64_t id;
    int64_t posizione;
};

/// The column's cards but one, in their order, ties broken by id.
std::vector<Scheda> schede_della_colonna(Connessione& conn, int64_t colonna_id, int64_t esclusa) {
    auto st = conn.prepara(
        "SELECT id, position FROM kanban_subtask WHERE column_id = ?1 AND id <> ?2 ORDER BY position, id");
    st.lega_tutti(colonna_id, esclusa);
    std::vector<Scheda> schede;
    while (st.passo()) schede.push_back({st.intero(0), st.intero(1)});
    return schede;
}

/// Gives the cards the positions 0, 1, 2, … in list order; a card already
/// in its place is not written.
void numera(Istruzione& aggiorna, const std::vector<Scheda>& schede) {
    for (std::size_t i = 0; i < schede.size(); ++i) {
        const auto posizione = static_cast<int64_t>(i);
        if (schede[i].posizione == posizione) continue;
        aggiorna.lega_tutti(schede[i].id, posizione).esegui();
        sqlite3_reset(aggiorna.grezza());
    }
}

}  // namespace

void kanban_sposta_sottotask(Connessione& conn, int64_t progetto_id, int64_t id, int64_t colonna_id,
                             std::optional<int64_t> indice) {
    // The checks read under the write lock: a second mover of the same
    // column waits and then works from what the first one wrote.
    Transazione tx(conn, Transazione::Modo::Immediata);
    const Origine origine = origine_della_scheda(conn, progetto_id, id);
    if (lavagna_della_colonna(conn, progetto_id, colonna_id) != origine.lavagna)
        throw ErroreComando("la colonna di destinazione appartiene a un'altra lavagna");

    std::vector<Scheda> destinazione = schede_della_colonna(conn, colonna_id, id);
    const auto n = static_cast<int64_t>(destinazione.size());
    const int64_t posto = indice ? std::clamp<int64_t>(*indice, 0, n) : n;
    // Its old position never matches: the moved card is always written.
    destinazione.insert(destinazione.begin() + posto, Scheda{id, -1});
    conn.modifica("UPDATE kanban_subtask SET column_id = ?2 WHERE id = ?1", id, colonna_id);
    // The neighbours' new positions are not noted: only the gesture is.
    segna_modifica(conn, "kanban_subtask", id);
    auto aggiorna = conn.prepara("UPDATE kanban_subtask SET position = ?2 WHERE id = ?1");
    numera(aggiorna, destinazione);
    if (origine.colonna != colonna_id) numera(aggiorna, schede_della_colonna(conn, origine.colonna, id));
    tx.conferma();
}

}  // namespace orvanta
