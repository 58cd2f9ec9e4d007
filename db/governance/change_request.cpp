/*
 * Records budget variations and turns an approved one into a new locked baseline. A request is
 * stored with the id of the baseline it starts from, then leaves 'pending' through either approval
 * or rejection, and the status condition in both updates lets only one decision succeed. Approval
 * reads the request and its baseline, adds the cost change to the direct BAC, inserts the result
 * as a new row and links it back through baseline_to_id. The starting baseline is read but not
 * updated.
 */
#include "db/governance/change_request.hpp"

#include "db/core/date.hpp"
#include "db/core/giornale.hpp"
#include "db/core/identita.hpp"
#include "db/core/importo.hpp"
#include "db/core/numero_colonna.hpp"
#include "db/core/ruoli.hpp"
#include "db/core/testo.hpp"
#include "db/piano/baseline_recenti.hpp"

namespace orvanta {
namespace {

// One message covers a missing request, one of another project and one already decided, whether
// the read or the later update finds it out.
constexpr const char* kGiaDecisa = "richiesta non trovata o già decisa";

// Both values may be NULL in the table: without a baseline the approval is refused, while a
// missing cost change counts as zero.
struct RichiestaInSospeso {
    std::optional<int64_t> baseline_da;
    std::optional<double> delta_costo;
};

RichiestaInSospeso leggi_in_sospeso(Connessione& conn, int64_t progetto_id, int64_t id) {
    // The try covers preparing, binding and reading, so an ErroreComando from any of them becomes
    // kGiaDecisa. Finding no row falls through to the same throw.
    try {
        auto st = conn.prepara(
            "SELECT baseline_from_id, delta_cost FROM change_request\n"
            " WHERE id = ?1 AND project_id = ?2 AND status = 'pending'");
        st.lega_tutti(id, progetto_id);
        if (st.passo()) return {st.intero_opz(0), leggi_numero_opz(st, 1)};
    } catch (const ErroreComando&) {
        // An unreadable request is no more decidable than a missing one.
    }
    throw ErroreComando(kGiaDecisa);
}

// The stored total is left out because approval recomputes it from these parts.
struct BaselineDiPartenza {
    std::string nome;
    double diretto = 0, indiretto = 0, contingency = 0;
};

BaselineDiPartenza leggi_partenza(Connessione& conn, int64_t id) {
    auto st = conn.prepara("SELECT name, bac_direct, bac_indirect, bac_contingency FROM baseline WHERE id = ?1");
    st.lega(1, id);
    if (!st.passo()) throw ErroreComando("Query returned no rows");
    // A NULL amount counts as zero here so that the sums can be made, whereas baseline_elenco
    // shows it as null.
    return {st.testo(0), leggi_numero_o_zero(st, 1), leggi_numero_o_zero(st, 2), leggi_numero_o_zero(st, 3)};
}

}  // namespace

int64_t crea_change_request(Connessione& conn, int64_t progetto_id, const std::string& richiedente,
                            const std::string& motivo, std::optional<double> delta_costo,
                            std::optional<double> delta_durata, const std::optional<std::string>& delta_scope) {
    // Trimming comes before the emptiness test, so a text of blanks is refused, and the trimmed
    // form is what gets stored.
    const std::string chi = rifila(richiedente);
    if (chi.empty()) throw ErroreComando("il richiedente della variazione è obbligatorio");
    const std::string perche = rifila(motivo);
    if (perche.empty()) throw ErroreComando("il motivo della variazione è obbligatorio");
    const auto partenza = conn.intero_opz(
        "SELECT id FROM baseline WHERE project_id = ?1 AND locked = 1 AND archiviata = 0 ORDER BY " +
            ordine_baseline_recenti() + " LIMIT 1",
        progetto_id);
    if (!partenza) throw ErroreComando("nessuna baseline bloccata da cui partire: blocca prima una baseline di budget");
    const std::optional<std::string> scope = testo_facoltativo(delta_scope);
    // The insert names no status, and both decisions look for 'pending', so that value has to come
    // from the table's own default. Duration and scope changes are kept with the request, but
    // approval computes only with the cost.
    conn.modifica(
        "INSERT INTO change_request (project_id, baseline_from_id, requested_at, requested_by, reason, delta_cost,\n"
        "                            delta_duration_days, delta_scope_note)\n"
        "     VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)",
        progetto_id, *partenza, leggi_ora_utc(), chi, perche, delta_costo, delta_durata, scope);
    return conn.ultimo_id();
}

int64_t approva_change_request(Connessione& conn, int64_t progetto_id, std::optional<int64_t> attore_id, int64_t id) {
    const std::string autore = richiedi_coordinatore_piano(conn, attore_id);
    // Opened before the request is read, so that the reading, the new baseline and the decision
    // belong to one transaction.
    Transazione tx(conn);
    const RichiestaInSospeso richiesta = leggi_in_sospeso(conn, progetto_id, id);
    if (!richiesta.baseline_da) throw ErroreComando("la richiesta non ha una baseline di partenza registrata");
    // The baseline recorded with the request, even if archived or no longer the newest.
    const BaselineDiPartenza da = leggi_partenza(conn, *richiesta.baseline_da);
    // The whole change goes to the direct part, and it may be negative: 1500 direct, 200 indirect
    // and 100 contingency with a change of -300 give 1200 direct and 1500 in total.
    const double diretto = richiesta.delta_costo.value_or(0.0) + da.diretto;
    const double totale = (da.indiretto + diretto) + da.contingency;
    controlla_totale_finito(totale, "il BAC totale della baseline");
    // Request 7 on "Base" yields "Base — CR #7", and a later request 9 on that one yields "Base —
    // CR #7 — CR #9". The fixed kind 'altra' keeps derived baselines out of date_baseline_avvio.
    conn.modifica(
        "INSERT INTO baseline (project_id, name, kind, created_at, locked, bac_direct, bac_indirect,\n"
        "                      bac_contingency, bac_total, created_by, global_uid)\n"
        "     VALUES (?1, ?2, 'altra', ?3, 1, ?4, ?5, ?6, ?7, ?8, ?9)",
        progetto_id, da.nome + " — CR #" + std::to_string(id), leggi_ora_utc(), diretto, da.indiretto, da.contingency,
        totale, autore, nuovo_global_uid());
    const int64_t nuova = conn.ultimo_id();
    // This runs after the insert because baseline_to_id needs the new id. If no pending row is
    // left to update, the throw comes before conferma, so the new baseline is not confirmed
    // either.
    if (conn.modifica("UPDATE change_request SET status = 'approved', approved_at = ?3, approved_by = ?4,\n"
                      "       baseline_to_id = ?5\n"
                      " WHERE id = ?1 AND project_id = ?2 AND status = 'pending'",
                      id, progetto_id, leggi_ora_utc(), autore, nuova) == 0)
        throw ErroreComando(kGiaDecisa);
    segna_modifica(conn, "baseline", nuova);
    tx.conferma();
    return nuova;
}

void rifiuta_change_request(Connessione& conn, int64_t progetto_id, std::optional<int64_t> attore_id, int64_t id) {
    const std::string autore = richiedi_coordinatore_piano(conn, attore_id);
    // A rejection fills approved_at and approved_by too, so those columns tell who decided and
    // when, and only status tells which way.
    if (conn.modifica("UPDATE change_request SET status = 'rejected', approved_at = ?3, approved_by = ?4\n"
                      " WHERE id = ?1 AND project_id = ?2 AND status = 'pending'",
                      id, progetto_id, leggi_ora_utc(), autore) == 0)
        throw ErroreComando(kGiaDecisa);
}

}  // namespace orvanta
