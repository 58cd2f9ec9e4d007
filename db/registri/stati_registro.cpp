/*
 * Moves a register's item between its life states, each function supplying the columns to set, the
 * states it may start from and the words of its refusal. They all go through one template, which
 * runs the UPDATE, throws if no row changed and otherwise notes the item with segna_modifica.
 */
#include "db/registri/stati_registro.hpp"

#include <string>

#include "db/core/date.hpp"
#include "db/core/errore.hpp"
#include "db/core/giornale.hpp"
#include "db/core/ruoli.hpp"

namespace orvanta {
namespace {

// One guarded UPDATE: `imposta` applies only to the project's row in one of
// the states `da_stati` allows; no row changed answers "{item} {rifiuto}".
// ?1 is the id, ?2 the project, ?3 on the values `imposta` uses.
template <typename... V>
void passa(Connessione& conn, const Registro& r, int64_t progetto_id, int64_t id, std::string_view imposta,
           std::string_view da_stati, std::string_view rifiuto, const V&... valori) {
    const std::string sql = "UPDATE " + std::string(r.tabella) + " SET " + std::string(imposta) +
                            " WHERE id = ?1 AND project_id = ?2 AND " + std::string(da_stati);
    // Zero rows can mean a missing item or one in the wrong state, so the refusals name both
    // cases, as in "punch item non trovato o non aperto".
    if (conn.modifica(sql, id, progetto_id, valori...) == 0)
        throw ErroreComando(std::string(r.nome_voce) + " " + std::string(rifiuto));
    segna_modifica(conn, r.tabella, id);
}

}  // namespace

void registro_avvia(Connessione& conn, const Registro& r, int64_t progetto_id, int64_t id) {
    passa(conn, r, progetto_id, id, "state = 'in_progress'", "state = 'open'", "non trovato o non aperto");
}

void registro_chiudi(Connessione& conn, const Registro& r, int64_t progetto_id, int64_t id) {
    passa(conn, r, progetto_id, id, "state = 'closed', closed_at = ?3", "state IN ('open', 'in_progress')",
          "non trovato o già chiuso", leggi_ora_utc());
}

void registro_verifica(Connessione& conn, const Registro& r, int64_t progetto_id, std::optional<int64_t> attore_id,
                       int64_t id) {
    richiedi_ruoli(conn, attore_id, {"supervisore", "coordinatore_piano"});
    // The placeholders bind by number, not by their place in the text: the time comes first as ?3,
    // the user second as ?4.
    passa(conn, r, progetto_id, id, "state = 'verified', verified_by = ?4, verified_at = ?3", "state = 'closed'",
          "non trovato o non chiuso", leggi_ora_utc(), *attore_id);
}

void registro_riapri(Connessione& conn, const Registro& r, int64_t progetto_id, int64_t id) {
    // All three closing columns are cleared whatever the starting state, so a reopened item keeps
    // no trace of an earlier closure or verification in its row.
    passa(conn, r, progetto_id, id, "state = 'open', closed_at = NULL, verified_by = NULL, verified_at = NULL",
          "state <> 'open'", "non trovato o già aperto");
}

}  // namespace orvanta
