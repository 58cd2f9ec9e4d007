// WBS budgets and the cost-governance figures.
#include <gtest/gtest.h>

#include "db/core/apertura.hpp"
#include "tests/supporto/chiamata.hpp"
#include "tests/supporto/piano_sql.hpp"
#include "tests/supporto/progetto_prova.hpp"

namespace orvanta {
namespace {

using test::aggiungi_wbs;
using test::annotata;
using test::esito_errore;
using test::esito_ok;
using test::id_progetto;
using test::ProgettoProva;

// Checks the budget command on WBS nodes and the combined cost-governance answer. Rows that serve
// as a starting point are inserted straight into the project database; the commands then run on
// the same file, and results are read either from their answers or back through SQL. The
// dirty_entity table is inspected as well, because a stored budget change must be journalled and a
// refused one must not. Expected answers are mostly compared as dumped text, so number formatting
// counts.
Json budget(const std::string& codice, Json valore) { return {{"codice", codice}, {"budget", valore}}; }

// Reads the stored budget of one node, with nullopt for NULL, so a cleared budget can be told from
// a budget of 0. The result of passo() is not examined, so the id must belong to an existing row.
std::optional<double> bac(Connessione& conn, int64_t id) {
    auto st = conn.prepara("SELECT bac FROM wbs WHERE id = ?1");
    st.lega(1, id);
    st.passo();
    return st.reale_opz(0);
}

TEST(Governance, ProgettoVuoto) {
    ProgettoProva p;
    // An empty project answers with zeros and empty arrays, not with nulls or missing keys.
    // Amounts are written as 0.0 and the count as 0, a difference that the comparison of dumped
    // text preserves.
    const Json atteso = {{"budgetTotale", 0.0},
                         {"wbsConBudget", 0},
                         {"contingencyPct", 0.0},
                         {"contingencyStanziata", 0.0},
                         {"contingencyUsata", 0.0},
                         {"riservaGestionePct", 0.0},
                         {"riservaGestioneUsata", 0.0},
                         {"consumi", Json::array()},
                         {"baseline", Json::array()},
                         {"changeRequest", Json::array()}};
    EXPECT_EQ(esito_ok("governance", p.argomenti()).dump(), atteso.dump());
}

TEST(Governance, BudgetImpostatiECancellati) {
    ProgettoProva p;
    int64_t padre = 0, figlio = 0, zero = 0;
    {
        auto conn = apri_database(p.percorso(), Creazione::Vietata);
        padre = aggiungi_wbs(*conn, "1");
        figlio = aggiungi_wbs(*conn, "1.1");
        zero = aggiungi_wbs(*conn, "2");
        // Node "3" never receives a budget; it is there so that wbsConBudget can differ from the
        // number of nodes.
        aggiungi_wbs(*conn, "3");
    }
    // Asks the command again at each call, so every check sees the totals after the latest change.
    // First is the sum of budgets, second the number of nodes that have one.
    auto totali = [&] {
        const Json g = esito_ok("governance", p.argomenti());
        return std::pair{g["budgetTotale"].get<double>(), g["wbsConBudget"].get<int64_t>()};
    };
    EXPECT_EQ(esito_ok("imposta_budget_wbs", p.argomenti(budget("1", 600))), nullptr);
    esito_ok("imposta_budget_wbs", p.argomenti(budget("1.1", 400)));
    EXPECT_EQ(totali(), std::pair(1000.0, int64_t{2}));  // parent and child both add
    esito_ok("imposta_budget_wbs", p.argomenti(budget("2", 0)));
    EXPECT_EQ(totali(), std::pair(1000.0, int64_t{3}));  // a zero budget counts as assigned

    auto conn = apri_database(p.percorso(), Creazione::Vietata);
    // All three nodes were changed through the command and must be in the journal, the one set to
    // 0 included.
    for (int64_t id : {padre, figlio, zero}) EXPECT_TRUE(annotata(*conn, "wbs", id));
    // Emptying the journal here lets the later count cover just the two clearing calls. Without it
    // the entries from the first round would make the checks on figlio and zero pass by
    // themselves.
    conn->esegui("DELETE FROM dirty_entity");

    // Clearing: with null, and with the key left out.
    esito_ok("imposta_budget_wbs", p.argomenti(budget("1.1", nullptr)));
    esito_ok("imposta_budget_wbs", p.argomenti({{"codice", "2"}}));
    // From 600 + 400 + 0 over three nodes, clearing "1.1" and "2" leaves 600 over one: a cleared
    // node leaves the count too, unlike one set to 0.
    EXPECT_EQ(totali(), std::pair(600.0, int64_t{1}));
    // Clearing stores NULL and not 0.
    EXPECT_FALSE(bac(*conn, figlio).has_value());
    EXPECT_TRUE(annotata(*conn, "wbs", figlio));
    EXPECT_TRUE(annotata(*conn, "wbs", zero));
    // Two entries, one for each cleared node: the parent "1" is not journalled when its child
    // changes.
    EXPECT_EQ(conn->intero("SELECT COUNT(*) FROM dirty_entity"), 2);
}

TEST(Governance, BudgetRifiutato) {
    ProgettoProva p;
    int64_t nodo = 0;
    {
        auto conn = apri_database(p.percorso(), Creazione::Vietata);
        // The starting budget of 50 is what must still be there after the refusals.
        nodo = aggiungi_wbs(*conn, "A.1", 50);
    }
    // The negative amount on "nessuno" reports the amount, so that check precedes the search for
    // the node. Codes are matched as typed: another letter case, a leading blank or a % finds
    // nothing. The double space in "nodo WBS  A.1" is the blank of the argument echoed back.
    const struct {
        Json argomenti;
        std::string errore;
    } casi[] = {
        {budget("A.1", -0.01), "il budget deve essere un importo positivo o zero"},
        {budget("nessuno", -1), "il budget deve essere un importo positivo o zero"},
        {budget("9", 10), "nodo WBS 9 non trovato"},
        {budget("a.1", 10), "nodo WBS a.1 non trovato"},
        {budget(" A.1", 10), "nodo WBS  A.1 non trovato"},
        {budget("A.%", 10), "nodo WBS A.% non trovato"},
    };
    for (const auto& c : casi) EXPECT_EQ(esito_errore("imposta_budget_wbs", p.argomenti(c.argomenti)), c.errore);
    auto conn = apri_database(p.percorso(), Creazione::Vietata);
    EXPECT_EQ(bac(*conn, nodo), 50.0);
    // Refused calls must leave the journal alone as well as the budget, otherwise an unchanged
    // node would be marked as changed.
    EXPECT_EQ(conn->intero("SELECT COUNT(*) FROM dirty_entity WHERE entity = 'wbs'"), 0);

    // Negative zero passes the "positive or zero" rule. The check that follows cannot tell which
    // sign was stored, since -0.0 and 0.0 compare equal.
    esito_ok("imposta_budget_wbs", p.argomenti(budget("A.1", Json::parse("-0.0"))));
    EXPECT_EQ(bac(*conn, nodo), 0.0);
}

TEST(Governance, FileIlleggibilePrimaDelBudget) {
    test::CartellaTemporanea dir;
    const std::string percorso = dir.percorso("manca/p.orvanta");
    // The budget of -1 is invalid too, so the message about the file shows that opening it comes
    // before the check of the amount.
    const Json a = {{"percorso", percorso}, {"codice", "1"}, {"budget", -1}};
    EXPECT_EQ(esito_errore("imposta_budget_wbs", a), "il file " + percorso + " non esiste");
}

TEST(Governance, RiserveConsumiBaselineERichieste) {
    ProgettoProva p;
    {
        auto conn = apri_database(p.percorso(), Creazione::Vietata);
        const int64_t pr = id_progetto(*conn);
        aggiungi_wbs(*conn, "1", 800);
        // The two percentages are limits set as parameters; the figures for allocated and used
        // reserves come from the risk and reserve_usage rows below.
        conn->modifica("UPDATE project_params SET contingency_pct = 10, mgmt_reserve_pct = 5 WHERE project_id = ?1",
                       pr);
        // The risk with NULL contingency adds nothing and does not turn the sum into null: 120 +
        // 30.5 = 150.5.
        conn->modifica("INSERT INTO risk (project_id, description, contingency_allocated) VALUES"
                       " (?1, 'r1', 120), (?1, 'r2', NULL), (?1, 'r3', 30.5)",
                       pr);
        // Ids run against the dates on purpose of the ordering check: id 4 is the earliest and id
        // 1 the latest, while 2 and 3 share a day. Contingency use is 40 + 15 = 55, management
        // reserve use is 25.
        conn->modifica("INSERT INTO reserve_usage (id, project_id, kind, amount, date, note, approved) VALUES"
                       " (1, ?1, 'contingency', 40, '2025-03-10', 'pompa', 1),"
                       " (2, ?1, 'management_reserve', 25, '2025-02-01', NULL, 0),"
                       " (3, ?1, 'contingency', 15, '2025-02-01', NULL, 0),"
                       " (4, ?1, 'buffer_tempo', 3, '2025-01-15', 'giorni', 1)",
                       pr);
        // The first baseline is archived and complete, the second has no totals or creator; both
        // must be listed.
        conn->modifica("INSERT INTO baseline (id, project_id, name, kind, created_at, locked, archiviata, bac_direct,"
                       " bac_indirect, bac_contingency, bac_total, created_by) VALUES"
                       " (1, ?1, 'Startup', 'startup', '2025-01-01T08:00:00Z', 1, 1, 800, 100, 50, 950, 'Ada'),"
                       " (2, ?1, 'Import', 'stima', '2025-01-02T08:00:00Z', 0, 0, NULL, NULL, NULL, NULL, NULL)",
                       pr);
        // The second request leaves every optional column NULL, to check that each comes back as
        // null and not as 0 or an empty text.
        conn->modifica("INSERT INTO change_request (id, project_id, baseline_from_id, baseline_to_id, requested_at,"
                       " approved_at, approved_by, reason, delta_cost, delta_duration_days, delta_scope_note,"
                       " requested_by, status) VALUES"
                       " (1, ?1, 1, 2, '2025-02-01T09:00:00Z', '2025-02-02T09:00:00Z', 'Ada', 'variante', -150, 4,"
                       " 'pompa in più', 'Ugo', 'approved'),"
                       " (2, ?1, NULL, NULL, '2025-02-03T09:00:00Z', NULL, NULL, 'vecchia', NULL, NULL, NULL, NULL,"
                       " 'pending')",
                       pr);
    }
    const Json g = esito_ok("governance", p.argomenti());
    EXPECT_EQ(g["budgetTotale"], 800.0);
    EXPECT_EQ(g["contingencyPct"], 10.0);
    EXPECT_EQ(g["contingencyStanziata"], 150.5);
    EXPECT_EQ(g["contingencyUsata"], 55.0);     // approved or not
    EXPECT_EQ(g["riservaGestionePct"], 5.0);
    EXPECT_EQ(g["riservaGestioneUsata"], 25.0);  // unapproved counts; the time buffer is in no total
    // Sorted by date, with the id deciding between rows of the same day, hence 4, 2, 3, 1.
    const Json consumi = Json::parse(R"([
        {"id":4,"tipo":"buffer_tempo","importo":3.0,"data":"2025-01-15","nota":"giorni"},
        {"id":2,"tipo":"management_reserve","importo":25.0,"data":"2025-02-01","nota":null},
        {"id":3,"tipo":"contingency","importo":15.0,"data":"2025-02-01","nota":null},
        {"id":1,"tipo":"contingency","importo":40.0,"data":"2025-03-10","nota":"pompa"}])");
    EXPECT_EQ(g["consumi"].dump(), Json(consumi).dump());
    // The baseline section must match the separate listing command to the letter, so a change to
    // either one has to keep them aligned.
    EXPECT_EQ(g["baseline"].dump(), esito_ok("baseline_elenco", p.argomenti()).dump());
    // Stops the test here if the size is wrong, because the next line indexes into the array.
    ASSERT_EQ(g["baseline"].size(), 2u);
    EXPECT_EQ(g["baseline"][0]["archiviata"], true);
    // Costs and durations were inserted as whole numbers and come back as reals, -150.0 and 4.0,
    // while the baseline ids stay integers.
    const Json richieste = Json::parse(R"([
        {"id":1,"richiestaIl":"2025-02-01T09:00:00Z","richiestaDa":"Ugo","motivo":"variante","deltaCosto":-150.0,
         "deltaDurata":4.0,"deltaScope":"pompa in più","stato":"approved","approvataIl":"2025-02-02T09:00:00Z",
         "approvataDa":"Ada","baselineDaId":1,"baselineAId":2},
        {"id":2,"richiestaIl":"2025-02-03T09:00:00Z","richiestaDa":null,"motivo":"vecchia","deltaCosto":null,
         "deltaDurata":null,"deltaScope":null,"stato":"pending","approvataIl":null,"approvataDa":null,
         "baselineDaId":null,"baselineAId":null}])");
    EXPECT_EQ(g["changeRequest"].dump(), Json(richieste).dump());
}

TEST(Governance, SenzaParametriDiProgetto) {
    ProgettoProva p;
    {
        auto conn = apri_database(p.percorso(), Creazione::Vietata);
        // A project without its parameter row is an error, not a project with percentages of 0.
        conn->esegui("DELETE FROM project_params");
    }
    EXPECT_EQ(esito_errore("governance", p.argomenti()), "Query returned no rows");
}

}  // namespace
}  // namespace orvanta
