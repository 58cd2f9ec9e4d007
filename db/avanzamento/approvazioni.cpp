/*
 * Lists the proposals waiting for a decision and moves one of them from "inviato" to "applicato"
 * or "respinto". A proposal belongs to the project of its snapshot, and each decision tests that
 * before it changes anything. Both decisions follow the same path inside an immediate transaction:
 * state test, change, journal mark, then conferma(). An error thrown on the way leaves before
 * conferma(), so the decision and its journal mark stand or fall together.
 */
#include "db/avanzamento/approvazioni.hpp"

#include <optional>

#include "db/avanzamento/voce_approvata.hpp"
#include "db/core/giornale.hpp"
#include "db/core/numero_colonna.hpp"
#include "db/core/testo.hpp"

namespace orvanta {

Json approvazioni_elenco(Connessione& conn, int64_t progetto_id) {
    auto st = conn.prepara(
        "SELECT pe.id, t.uid_source, t.name, pe.pct_complete, pe.actual_start, pe.actual_finish, pe.entered_at, "
        "  pe.actual_cost "
        "FROM progress_entry pe JOIN status_snapshot s ON s.id = pe.snapshot_id JOIN task t ON t.id = pe.task_id "
        "WHERE s.project_id = ?1 AND pe.state = 'inviato' ORDER BY pe.id");
    st.lega(1, progetto_id);
    Json elenco = Json::array();
    while (st.passo()) {
        // The column numbers follow the SELECT above and must move with it. The percent is stored
        // as a fraction, so 0.45 is listed as 45; a missing percent becomes 0, while a missing
        // date or cost stays null.
        elenco.push_back(Json{{"id", st.intero(0)},
                              {"uid", st.testo(1)},
                              {"nome", st.testo(2)},
                              {"pct", leggi_numero_o_zero(st, 3) * 100},
                              {"inizioEffettivo", valore_o_null(st.testo_opz(4))},
                              {"fineEffettiva", valore_o_null(st.testo_opz(5))},
                              {"inviatoIl", st.testo(6)},
                              {"ac", valore_o_null(leggi_numero_opz(st, 7))}});
    }
    return elenco;
}

namespace {

// The proposal's state; it must belong to the project.
std::string stato_voce(Connessione& conn, int64_t progetto_id, int64_t voce_id) {
    // An id of another project gives no row, so it fails exactly as an unknown id does.
    const auto stato = conn.testo_opz(
        "SELECT pe.state FROM progress_entry pe JOIN status_snapshot s ON s.id = pe.snapshot_id "
        "WHERE pe.id = ?1 AND s.project_id = ?2",
        voce_id, progetto_id);
    if (!stato) throw ErroreComando("Query returned no rows");
    return *stato;
}

}  // namespace

void approva_voce(Connessione& conn, int64_t progetto_id, int64_t voce_id) {
    // The write lock is taken before the state is read, so no other connection can decide the
    // proposal between the test and the update.
    Transazione tx(conn, Transazione::Modo::Immediata);
    const std::string stato = stato_voce(conn, progetto_id, voce_id);
    if (stato != "inviato") throw ErroreComando("la voce è in stato «" + cita(stato) + "», non può essere approvata");
    // This writes the values whatever the proposal's state, so the test above is what keeps a
    // rejected one out of the snapshots.
    scrivi_voce_approvata(conn, voce_id);
    conn.modifica("UPDATE progress_entry SET state = 'applicato' WHERE id = ?1", voce_id);
    segna_modifica(conn, "progress_entry", voce_id);
    tx.conferma();
}

void respingi_voce(Connessione& conn, int64_t progetto_id, int64_t voce_id, const std::string& nota) {
    const std::string motivo = rifila(nota);
    if (motivo.empty()) throw ErroreComando("indica il motivo del rifiuto");
    Transazione tx(conn, Transazione::Modo::Immediata);
    // The state is tested and changed in one statement: a proposal decided
    // meanwhile is never overwritten.
    const int64_t cambiate = conn.modifica(
        "UPDATE progress_entry SET state = 'respinto', note = ?1 WHERE id = ?2 AND state = 'inviato' "
        "AND snapshot_id IN (SELECT id FROM status_snapshot WHERE project_id = ?3)",
        motivo, voce_id, progetto_id);
    // Zero rows covers an unknown id, a proposal of another project and one already decided; all
    // three get this message.
    if (cambiate == 0) throw ErroreComando("la voce non è più in attesa di approvazione");
    segna_modifica(conn, "progress_entry", voce_id);
    tx.conferma();
}

}  // namespace orvanta
