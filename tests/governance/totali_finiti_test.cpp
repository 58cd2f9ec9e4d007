// Totals stay finite: a write that would make a stored sum infinite is
// refused, and nothing is written.
#include <gtest/gtest.h>

#include "db/core/apertura.hpp"
#include "tests/supporto/piano_sql.hpp"
#include "tests/supporto/utenti_prova.hpp"

namespace orvanta {
namespace {

using test::aggiungi_coordinatore;
using test::aggiungi_wbs;
using test::esito_errore;
using test::esito_ok;
using test::ProgettoProva;

TEST(TotaliFiniti, BudgetEBaselineCheSommerebberoAInfinito) {
    ProgettoProva p;
    const int64_t coord = aggiungi_coordinatore(p);
    {
        auto conn = apri_database(p.percorso(), Creazione::Vietata);
        aggiungi_wbs(*conn, "1");
        aggiungi_wbs(*conn, "2");
        conn->esegui("DELETE FROM dirty_entity");
    }
    esito_ok("imposta_budget_wbs", p.argomenti({{"codice", "1"}, {"budget", 1e308}}));
    EXPECT_EQ(esito_errore("imposta_budget_wbs", p.argomenti({{"codice", "2"}, {"budget", 1e308}})),
              "il totale dei budget WBS supererebbe il massimo rappresentabile");
    // The largest budget that still adds up is accepted.
    esito_ok("imposta_budget_wbs", p.argomenti({{"codice", "2"}, {"budget", 7e307}}));

    const Json blocco = {{"attoreId", coord},         {"nome", "B"},           {"tipo", "startup"},
                         {"bacIndiretto", 1e308},     {"bacContingency", 0}};
    EXPECT_EQ(esito_errore("blocca_baseline_budget", p.argomenti(blocco)),
              "il BAC totale della baseline supererebbe il massimo rappresentabile");

    auto conn = apri_database(p.percorso(), Creazione::Vietata);
    EXPECT_EQ(conn->intero("SELECT count(*) FROM baseline"), 0);
    EXPECT_EQ(conn->intero("SELECT count(*) FROM dirty_entity"), 2);
    EXPECT_EQ(esito_ok("governance", p.argomenti())["budgetTotale"], 1e308 + 7e307);

    // A change request whose cost change would carry the new baseline past
    // the largest number: refused, no baseline, the request still pending.
    Json avvio = blocco;
    avvio["bacIndiretto"] = 0;
    esito_ok("blocca_baseline_budget", p.argomenti(avvio));
    const int64_t richiesta =
        esito_ok("crea_change_request", p.argomenti({{"richiedente", "Ugo"}, {"motivo", "m"}, {"deltaCosto", 1e308}}))
            .get<int64_t>();
    EXPECT_EQ(esito_errore("approva_change_request", p.argomenti({{"attoreId", coord}, {"id", richiesta}})),
              "il BAC totale della baseline supererebbe il massimo rappresentabile");
    EXPECT_EQ(conn->intero("SELECT count(*) FROM baseline"), 1);
    EXPECT_EQ(conn->testo_opz("SELECT status FROM change_request"), "pending");
}

}  // namespace
}  // namespace orvanta
