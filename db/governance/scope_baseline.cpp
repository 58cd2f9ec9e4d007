/*
 * Lists and edits which WBS nodes a baseline includes. The listing starts from the project's nodes
 * and fills in defaults where baseline_scope has no row, while the edit creates or overwrites that
 * one row and notes it in the journal. Both first check that the baseline belongs to the project.
 */
#include "db/governance/scope_baseline.hpp"

#include "db/core/giornale.hpp"
#include "db/core/identita.hpp"
#include "db/core/ruoli.hpp"
#include "db/core/scrittore_json.hpp"
#include "db/core/testo.hpp"
#include "db/governance/baseline.hpp"

namespace orvanta {

std::string baseline_scope_elenco(Connessione& conn, int64_t progetto_id, int64_t baseline_id) {
    // Without this check a foreign or unknown baseline id could match no rows and list every node
    // as included.
    richiedi_baseline_del_progetto(conn, progetto_id, baseline_id);
    // The baseline is matched in the join condition and not in WHERE, which would drop the nodes
    // without a row. For those COALESCE yields 1 and the note stays null.
    auto st = conn.prepara(
        "SELECT w.id, w.code, w.name, COALESCE(s.included, 1), s.note\n"
        "  FROM wbs w LEFT JOIN baseline_scope s ON s.baseline_id = ?2 AND s.wbs_id = w.id\n"
        " WHERE w.project_id = ?1\n"
        " ORDER BY w.code COLLATE BINARY, w.id");
    st.lega_tutti(progetto_id, baseline_id);
    ScrittoreJson json;
    json.apri_lista();
    while (st.passo()) {
        json.apri_oggetto()
            .campo("wbsId", st.intero(0))
            .campo("codice", st.vista_testo(1))
            .campo("nome", st.vista_testo(2))
            .campo("incluso", st.intero(3) != 0)
            .campo("nota", st.vista_testo_opz(4))
            .chiudi_oggetto();
    }
    return json.chiudi_lista().prendi();
}

void imposta_baseline_scope(Connessione& conn, int64_t progetto_id, std::optional<int64_t> attore_id,
                            int64_t baseline_id, int64_t wbs_id, bool incluso, const std::optional<std::string>& nota) {
    richiedi_coordinatore_piano(conn, attore_id);
    richiedi_baseline_del_progetto(conn, progetto_id, baseline_id);
    // The stored row holds only the baseline and node ids, so this is where a node of another
    // project is turned away.
    if (!conn.intero_opz("SELECT id FROM wbs WHERE id = ?1 AND project_id = ?2", wbs_id, progetto_id))
        throw ErroreComando("nodo WBS non trovato nel progetto");
    const std::optional<std::string> testo = testo_facoltativo(nota);
    // The row, its look-up and its journal note land together: a row changed
    // without its note would never reach the other copies of the project.
    Transazione tx(conn);
    // On conflict the row keeps its existing global_uid and the newly generated one is discarded.
    // The note is replaced even by none.
    conn.modifica(
        "INSERT INTO baseline_scope (baseline_id, wbs_id, included, note, global_uid) VALUES (?1, ?2, ?3, ?4, ?5)\n"
        "    ON CONFLICT (baseline_id, wbs_id) DO UPDATE SET included = excluded.included, note = excluded.note",
        baseline_id, wbs_id, incluso, testo, nuovo_global_uid());
    // Looked up by key because the last inserted id does not point to this row when the conflict
    // branch updated it.
    const int64_t riga =
        conn.intero("SELECT rowid FROM baseline_scope WHERE baseline_id = ?1 AND wbs_id = ?2", baseline_id, wbs_id);
    segna_modifica(conn, "baseline_scope", riga);
    tx.conferma();
}

}  // namespace orvanta
