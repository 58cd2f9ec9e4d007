/*
 * Sets and clears the budgets of WBS nodes and gathers the project's cost figures into one JSON
 * record. The write goes through one transaction: find the nodes, update them, check the new
 * project total, note each row in the journal, then confirm. The read opens no transaction of its
 * own and builds its record from separate queries, taking the reserve usages and the baselines
 * from the functions that list them elsewhere.
 */
#include "db/governance/governance.hpp"

#include <vector>

#include "db/governance/baseline.hpp"
#include "db/governance/riserve.hpp"
#include "db/core/giornale.hpp"
#include "db/core/importo.hpp"
#include "db/core/numero_colonna.hpp"

namespace orvanta {
namespace {

// The kind picks which reserve is summed, and the two callers pass "contingency" and
// "management_reserve". A usage of any other kind, such as the time buffer, enters neither sum.
double usato_riserva(Connessione& conn, int64_t progetto_id, const char* tipo) {
    // Approved or not, a recorded usage is spent reserve.
    return somma_colonna(conn, "SELECT amount FROM reserve_usage WHERE project_id = ?1 AND kind = ?2", progetto_id,
                         tipo);
}

// `VoceChangeRequest` records by id.
Json change_request(Connessione& conn, int64_t progetto_id) {
    // The loop reads these columns by position, so 4 is delta_cost and 10 is baseline_from_id. A
    // column added anywhere but at the end shifts every index after it.
    auto st = conn.prepara(
        "SELECT id, requested_at, requested_by, reason, delta_cost, delta_duration_days, delta_scope_note,\n"
        "       status, approved_at, approved_by, baseline_from_id, baseline_to_id\n"
        "  FROM change_request WHERE project_id = ?1 ORDER BY id");
    st.lega(1, progetto_id);
    Json elenco = Json::array();
    while (st.passo()) {
        elenco.push_back(Json{{"id", st.intero(0)},
                              {"richiestaIl", st.testo(1)},
                              {"richiestaDa", valore_o_null(st.testo_opz(2))},
                              {"motivo", st.testo(3)},
                              {"deltaCosto", valore_o_null(leggi_numero_opz(st, 4))},
                              {"deltaDurata", valore_o_null(leggi_numero_opz(st, 5))},
                              {"deltaScope", valore_o_null(st.testo_opz(6))},
                              {"stato", st.testo(7)},
                              {"approvataIl", valore_o_null(st.testo_opz(8))},
                              {"approvataDa", valore_o_null(st.testo_opz(9))},
                              {"baselineDaId", valore_o_null(st.intero_opz(10))},
                              {"baselineAId", valore_o_null(st.intero_opz(11))}});
    }
    return elenco;
}

}  // namespace

// A missing budget skips the amount check and clears the column instead of storing 0, and
// dati_governance tells the two apart when it counts budgeted nodes.
void imposta_budget_wbs(Connessione& conn, int64_t progetto_id, const std::string& codice,
                        std::optional<double> budget) {
    if (budget) controlla_importo_non_negativo(*budget, "il budget");
    const std::string non_trovato = "nodo WBS " + codice + " non trovato";

    // The write lock is taken before the ids are read, so the rows collected in nodi are still the
    // ones that the update touches.
    Transazione tx(conn, Transazione::Modo::Immediata);
    std::vector<int64_t> nodi;
    {
        // The inner block ends the select before the update on the same table starts.
        auto st = conn.prepara("SELECT id FROM wbs WHERE project_id = ?1 AND code = ?2 ORDER BY id");
        st.lega_tutti(progetto_id, codice);
        while (st.passo()) nodi.push_back(st.intero(0));
    }
    if (nodi.empty()) throw ErroreComando(non_trovato);
    if (conn.modifica("UPDATE wbs SET bac = ?3 WHERE project_id = ?1 AND code = ?2", progetto_id, codice, budget) == 0)
        throw ErroreComando(non_trovato);
    // This has to follow the update, so that the sum includes the new budget. Each budget can be
    // finite while the sum is not: 1e308 plus 1e308 overflows a double. A throw here leaves the
    // transaction unconfirmed.
    controlla_totale_finito(totale_budget_wbs(conn, progetto_id), "il totale dei budget WBS");
    // Codes are unique per project, but every row the update touched is noted.
    for (int64_t id : nodi) segna_modifica(conn, "wbs", id);
    tx.conferma();
}

Json dati_governance(Connessione& conn, int64_t progetto_id) {
    const double budget_totale = totale_budget_wbs(conn, progetto_id);
    // COUNT(bac) skips NULL but counts zero: budgets of 100, NULL and 0 give 2.
    const int64_t wbs_con_budget = conn.intero("SELECT COUNT(bac) FROM wbs WHERE project_id = ?1", progetto_id);
    const double contingency_pct =
        leggi_numero(conn, "SELECT contingency_pct FROM project_params WHERE project_id = ?1", progetto_id);
    const double riserva_gestione_pct =
        leggi_numero(conn, "SELECT mgmt_reserve_pct FROM project_params WHERE project_id = ?1", progetto_id);
    // Risks of every status take part in this sum, since the query filters by project alone.
    // Nothing here compares it with the amount used, so the used figure may be the larger one.
    const double contingency_stanziata =
        somma_colonna(conn, "SELECT contingency_allocated FROM risk WHERE project_id = ?1", progetto_id);
    const double contingency_usata = usato_riserva(conn, progetto_id, "contingency");
    const double riserva_gestione_usata = usato_riserva(conn, progetto_id, "management_reserve");

    Json dati = Json::object();
    dati["budgetTotale"] = budget_totale;
    dati["wbsConBudget"] = wbs_con_budget;
    dati["contingencyPct"] = contingency_pct;
    dati["contingencyStanziata"] = contingency_stanziata;
    dati["contingencyUsata"] = contingency_usata;
    dati["riservaGestionePct"] = riserva_gestione_pct;
    dati["riservaGestioneUsata"] = riserva_gestione_usata;
    // Time-buffer usages are listed too, without the approval flag.
    dati["consumi"] = consumi_riserva(conn, progetto_id, false);
    dati["baseline"] = baseline_elenco(conn, progetto_id);
    dati["changeRequest"] = change_request(conn, progetto_id);
    return dati;
}

}  // namespace orvanta
