// Budget baselines: listing, locking from the WBS budgets, archiving.
#include <gtest/gtest.h>

#include <regex>

#include "db/core/apertura.hpp"
#include "tests/supporto/piano_sql.hpp"
#include "tests/supporto/utenti_prova.hpp"

namespace orvanta {
namespace {

using test::aggiungi_coordinatore;
using test::aggiungi_wbs;
using test::annotata;
using test::esito_errore;
using test::esito_ok;
using test::ProgettoProva;

// Drives the baseline commands by name through esito_ok and esito_errore, then checks both the
// answers and the rows in the database. Each test owns a fresh ProgettoProva, seeds WBS budgets or
// raw baseline rows over a connection held in an inner scope, and calls the commands once that
// scope has ended. Lock arguments come from blocco, whose Json parameters let a case pass null, a
// fraction or a negative zero. Refused locks are followed by a count on a new connection, so a row
// written before the error would show up.
Json blocco(Json attore, Json nome, Json tipo, Json indiretto, Json contingency) {
    return {{"attoreId", attore},
            {"nome", nome},
            {"tipo", tipo},
            {"bacIndiretto", indiretto},
            {"bacContingency", contingency}};
}

// Counts across all projects, so a row written under the wrong project is noticed too.
int64_t conta_baseline(Connessione& conn) { return conn.intero("SELECT COUNT(*) FROM baseline"); }

TEST(Baseline, ElencoVuoto) {
    ProgettoProva p;
    EXPECT_EQ(esito_ok("baseline_elenco", p.argomenti()), Json::array());
}

// Parent and child budgets are both added, neither standing in for the other: 600 + 400 gives a
// direct amount of 1000, node "2" without a budget adds nothing, and 1000 + 100 + 55 makes the
// total of 1155.
TEST(Baseline, BloccoDaiBudgetDiPadreEFiglio) {
    ProgettoProva p;
    const int64_t coord = aggiungi_coordinatore(p);
    {
        auto conn = apri_database(p.percorso(), Creazione::Vietata);
        aggiungi_wbs(*conn, "1", 600);
        aggiungi_wbs(*conn, "1.1", 400);
        aggiungi_wbs(*conn, "2");
    }
    // The blanks and the tab around the name are cut before storing, so the list answers "Budget
    // 1".
    const Json id = esito_ok("blocca_baseline_budget", p.argomenti(blocco(coord, "  Budget 1\t", "startup", 100, 55)));
    ASSERT_TRUE(id.is_number_integer());

    const Json elenco = esito_ok("baseline_elenco", p.argomenti());
    ASSERT_EQ(elenco.size(), 1u);
    // The creation time depends on the clock, so only its form is matched; the value is then
    // copied into the expected object.
    const std::string creata = elenco[0]["creataIl"];
    EXPECT_TRUE(std::regex_match(creata, std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ)"))) << creata;
    const Json atteso = {{"id", id},           {"nome", "Budget 1"},     {"tipo", "startup"},
                         {"creataIl", creata}, {"creataDa", "Utente coord"}, {"bloccata", true},
                         {"archiviata", false}, {"bacDiretto", 1000.0},  {"bacIndiretto", 100.0},
                         {"bacContingency", 55.0}, {"bacTotale", 1155.0}};
    // Text is compared because Json equality treats 1000 and 1000.0 as the same number, while
    // their dumps differ.
    EXPECT_EQ(elenco[0].dump(), atteso.dump());

    auto conn = apri_database(p.percorso(), Creazione::Vietata);
    EXPECT_TRUE(annotata(*conn, "baseline", id.get<int64_t>()));
    EXPECT_EQ(conn->intero("SELECT COUNT(*) FROM baseline WHERE global_uid IS NOT NULL"), 1);
    // A lock made from budgets stores amounts on the baseline itself and writes no detail rows.
    EXPECT_EQ(conn->intero("SELECT COUNT(*) FROM baseline_task"), 0);
    EXPECT_EQ(conn->intero("SELECT COUNT(*) FROM baseline_timephased"), 0);
}

TEST(Baseline, BloccoRifiutatoSenzaScrivereNulla) {
    ProgettoProva p;
    const int64_t coord = aggiungi_coordinatore(p);
    const int64_t admin = p.amministratore();
    {
        auto conn = apri_database(p.percorso(), Creazione::Vietata);
        aggiungi_wbs(*conn, "1", 10);
    }
    // The administrator is expected first in the user list; reading the name there keeps the
    // expected message free of a fixed name.
    const std::string admin_nome = esito_ok("utenti_elenco", p.argomenti())[0]["nome"];
    // Kinds are matched exactly: a capital letter or a leading space is refused, and the message
    // quotes the value untrimmed, hence the two spaces before "stima". Names are trimmed first,
    // with U+00A0 and U+3000 counted as blanks, and must not end up empty.
    const struct {
        Json argomenti;
        std::string errore;
    } casi[] = {
        {blocco(nullptr, "B", "stima", 0, 0), "azione riservata al coordinatore del piano: seleziona l'utente attivo"},
        {blocco(9999, "B", "stima", 0, 0), "utente attivo non trovato"},
        // The role is checked before the values.
        {blocco(admin, "   ", "Startup", -1, -1), admin_nome + " non ha il ruolo di coordinatore del piano"},
        {blocco(coord, " \t ", "stima", 0, 0), "il nome della baseline è obbligatorio"},
        {blocco(coord, "\u00a0\u3000", "stima", 0, 0), "il nome della baseline è obbligatorio"},
        {blocco(coord, "B", "Startup", 0, 0), "tipo di baseline non valido: Startup"},
        {blocco(coord, "B", " stima", 0, 0), "tipo di baseline non valido:  stima"},
        {blocco(coord, "B", "stima", -0.01, 0), "il BAC indiretto deve essere un importo positivo o zero"},
        {blocco(coord, "B", "stima", 0, -5), "la contingency deve essere un importo positivo o zero"},
    };
    for (const auto& c : casi) EXPECT_EQ(esito_errore("blocca_baseline_budget", p.argomenti(c.argomenti)), c.errore);
    auto conn = apri_database(p.percorso(), Creazione::Vietata);
    EXPECT_EQ(conta_baseline(*conn), 0);
    EXPECT_EQ(conn->intero("SELECT COUNT(*) FROM dirty_entity WHERE entity = 'baseline'"), 0);
}

// The sum has to be above zero: 0 + 0 gives 0 and -5 + 3 gives -2, and both get the same message
// as a plan without any budget.
TEST(Baseline, BloccoRichiedeBudgetWbsPositivi) {
    const struct {
        const char* caso;
        std::vector<std::optional<double>> budget;
    } casi[] = {
        {"no WBS node", {}},
        {"every budget NULL", {std::nullopt, std::nullopt}},
        {"budgets of zero", {0.0, 0.0}},
        {"budgets summing below zero", {-5.0, 3.0}},
    };
    for (const auto& c : casi) {
        // A new project for each case keeps the budgets of one case out of the next sum.
        ProgettoProva p;
        const int64_t coord = aggiungi_coordinatore(p);
        {
            auto conn = apri_database(p.percorso(), Creazione::Vietata);
            int n = 0;
            for (const auto& b : c.budget) aggiungi_wbs(*conn, std::to_string(++n), b);
        }
        EXPECT_EQ(esito_errore("blocca_baseline_budget", p.argomenti(blocco(coord, "B", "altra", 0, 0))),
                  "assegna prima un budget ai nodi WBS")
            << c.caso;
        auto conn = apri_database(p.percorso(), Creazione::Vietata);
        EXPECT_EQ(conta_baseline(*conn), 0) << c.caso;
    }
}

// Negative zero must pass the sign check like plain zero, since the two compare equal; each total
// stays 250 + 0 + 0.
TEST(Baseline, ImportiZeroAccettati) {
    ProgettoProva p;
    const int64_t coord = aggiungi_coordinatore(p);
    {
        auto conn = apri_database(p.percorso(), Creazione::Vietata);
        aggiungi_wbs(*conn, "1", 250);
    }
    // -0 reaches the command both as an integer and as a float.
    for (const char* zero : {"0", "-0", "-0.0"}) {
        const Json a = blocco(coord, "B", "stima", Json::parse(zero), Json::parse(zero));
        esito_ok("blocca_baseline_budget", p.argomenti(a));
    }
    const Json elenco = esito_ok("baseline_elenco", p.argomenti());
    // The three locks share the name "B", so this count also shows that a repeated name adds a
    // baseline and replaces none.
    ASSERT_EQ(elenco.size(), 3u);
    for (const auto& b : elenco) EXPECT_EQ(b["bacTotale"], 250.0);
}

TEST(Baseline, Archiviazione) {
    ProgettoProva p;
    const int64_t coord = aggiungi_coordinatore(p);
    int64_t sbloccata = 0;
    {
        auto conn = apri_database(p.percorso(), Creazione::Vietata);
        aggiungi_wbs(*conn, "1", 100);
        conn->modifica("INSERT INTO baseline (project_id, name, kind, created_at) VALUES (?1, 'Import', 'startup', "
                       "'2025-01-01T00:00:00Z')",
                       test::id_progetto(*conn));
        // Read straight after the insert, because a later insert on this connection would change
        // it.
        sbloccata = conn->ultimo_id();
    }
    const int64_t bloccata =
        esito_ok("blocca_baseline_budget", p.argomenti(blocco(coord, "B", "stima", 1, 2))).get<int64_t>();
    // Taken before archiving and compared entry by entry afterwards, which also requires archived
    // baselines to stay in the list, in the same order.
    const Json prima = esito_ok("baseline_elenco", p.argomenti());

    for (int64_t id : {bloccata, sbloccata})
        EXPECT_EQ(esito_ok("archivia_baseline", p.argomenti({{"attoreId", coord}, {"id", id}})), nullptr);

    const Json dopo = esito_ok("baseline_elenco", p.argomenti());
    ASSERT_EQ(dopo.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        Json atteso = prima[i];
        atteso["archiviata"] = true;  // nothing else changes
        EXPECT_EQ(dopo[i].dump(), atteso.dump());
    }
    auto conn = apri_database(p.percorso(), Creazione::Vietata);
    EXPECT_TRUE(annotata(*conn, "baseline", sbloccata));
    // The marks left by the successful calls are cleared, so the zero count at the end speaks for
    // the refused calls alone.
    conn->esegui("DELETE FROM dirty_entity");

    // A baseline archived twice and an id that does not exist get the same message.
    const std::string errore = "baseline non trovata o già archiviata";
    EXPECT_EQ(esito_errore("archivia_baseline", p.argomenti({{"attoreId", coord}, {"id", bloccata}})), errore);
    EXPECT_EQ(esito_errore("archivia_baseline", p.argomenti({{"attoreId", coord}, {"id", 9999}})), errore);
    EXPECT_EQ(conn->intero("SELECT COUNT(*) FROM dirty_entity"), 0);
}

TEST(Baseline, ArchiviazioneRiservataAlCoordinatore) {
    ProgettoProva p;
    const int64_t ingegnere = test::aggiungi_utente(p, "pe", Json::array({"project_engineer"}));
    int64_t id = 0;
    {
        auto conn = apri_database(p.percorso(), Creazione::Vietata);
        conn->modifica("INSERT INTO baseline (project_id, name, kind, created_at) VALUES (?1, 'B', 'stima', 'x')",
                       test::id_progetto(*conn));
        id = conn->ultimo_id();
    }
    const std::pair<Json, std::string> casi[] = {
        {nullptr, "azione riservata al coordinatore del piano: seleziona l'utente attivo"},
        {ingegnere, "Utente pe non ha il ruolo di coordinatore del piano"},
    };
    for (const auto& [attore, errore] : casi)
        EXPECT_EQ(esito_errore("archivia_baseline", p.argomenti({{"attoreId", attore}, {"id", id}})), errore);
    // The refused calls must leave the baseline in use.
    EXPECT_EQ(esito_ok("baseline_elenco", p.argomenti())[0]["archiviata"], false);
}

TEST(Baseline, BaselineDiUnAltroProgettoNonToccata) {
    ProgettoProva p;
    const int64_t coord = aggiungi_coordinatore(p);
    int64_t altrui = 0;
    {
        auto conn = apri_database(p.percorso(), Creazione::Vietata);
        conn->modifica("INSERT INTO project (name, source_type) VALUES ('Altro', 'manuale')");
        // The argument is evaluated before this insert runs, so it is still the id of the project
        // just added.
        conn->modifica("INSERT INTO baseline (project_id, name, kind, created_at) VALUES (?1, 'B', 'stima', 'x')",
                       conn->ultimo_id());
        altrui = conn->ultimo_id();
    }
    EXPECT_EQ(esito_ok("baseline_elenco", p.argomenti()), Json::array());
    // The row exists, but under another project, so it is answered like an unknown id.
    EXPECT_EQ(esito_errore("archivia_baseline", p.argomenti({{"attoreId", coord}, {"id", altrui}})),
              "baseline non trovata o già archiviata");
}

}  // namespace
}  // namespace orvanta
