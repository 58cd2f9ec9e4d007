// Reserve parameters, risks and reserve usage through the real dispatcher.
#include <gtest/gtest.h>

#include "db/core/apertura.hpp"
#include "tests/supporto/cartella_temporanea.hpp"
#include "tests/supporto/piano_sql.hpp"
#include "tests/supporto/utenti_prova.hpp"

namespace orvanta::test {
namespace {

// Covers the reserve commands: setting the parameters, recording risks, recording reserve usage
// and having a coordinator approve it. Each group sends refused and accepted calls, then reads the
// state back through riserve_dati, which gathers parameters, risks, usage and the baseline total
// in one answer. Approval needs an existing usage row and the id of a user with the right role, so
// those are set up first. Direct SQL is used to prepare cases and to confirm that a refused call
// stored nothing.
Json parametri(Json contingency, Json riserva, Json buffer) {
    return {{"contingencyPct", contingency}, {"mgmtReservePct", riserva}, {"timeBufferDays", buffer}};
}

// rfind with position 0 can match at the very start only, so this is a "starts with" test. The
// rest of the message, which names the argument, is left unchecked.
bool frame_rifiuta(const std::string& errore) { return errore.rfind("invalid args `", 0) == 0; }

TEST(Riserve, ParametriLimitiEOrdineDeiControlli) {
    ProgettoProva p;
    const std::string contingency = "la contingency deve essere un intero tra 0 e 100 %";
    const std::string riserva = "la riserva di gestione deve essere un intero tra 0 e 100 %";
    const std::string buffer = "il buffer di tempo non può essere negativo";
    // Limits are inclusive: 0 and 100 pass, -1 and 101 do not. Rows with several faults fix the
    // order as contingency, reserve, buffer: (101, -1, -1) reports the contingency and (5, 101,
    // -1) the reserve. The buffer may be fractional and has no upper limit tested here; negative
    // zero is accepted.
    const struct {
        Json argomenti;
        std::string errore;  // empty: accepted
    } casi[] = {
        {parametri(0, 100, 0), ""},
        {parametri(100, 0, 2.5), ""},
        {parametri(15, 5, Json::parse("-0.0")), ""},
        {parametri(101, 5, 1), contingency},
        {parametri(-1, 5, 1), contingency},
        {parametri(5, 101, 1), riserva},
        {parametri(5, -1, 1), riserva},
        {parametri(101, -1, -1), contingency},  // the contingency is checked first
        {parametri(5, 101, -1), riserva},
        {parametri(5, 5, -0.5), buffer},
    };
    // One connection stays open for the whole loop and sees what each command has stored in
    // between.
    PianoSql piano(p.percorso());
    for (const auto& c : casi) {
        // Joins the three parameters into one text so that a single comparison covers them. It is
        // taken before each call, because an accepted row changes the values that the next refused
        // row must leave untouched.
        const auto prima = piano.conn().testo_opz(
            "SELECT contingency_pct || '/' || mgmt_reserve_pct || '/' || time_buffer_days FROM project_params");
        if (c.errore.empty()) {
            EXPECT_EQ(esito_ok("aggiorna_parametri", p.argomenti(c.argomenti)), nullptr) << c.argomenti;
            // Reads the values back through the command and compares them as doubles, since the
            // percentages are sent as integers but answered as reals.
            const Json r = esito_ok("riserve_dati", p.argomenti());
            EXPECT_EQ(r["contingencyPct"], c.argomenti["contingencyPct"].get<double>());
            EXPECT_EQ(r["mgmtReservePct"], c.argomenti["mgmtReservePct"].get<double>());
            EXPECT_EQ(r["timeBufferDays"], c.argomenti["timeBufferDays"].get<double>());
        } else {
            EXPECT_EQ(esito_errore("aggiorna_parametri", p.argomenti(c.argomenti)), c.errore) << c.argomenti;
            // None of the three values may change, not even those that were valid in the refused
            // call.
            EXPECT_EQ(piano.conn().testo_opz("SELECT contingency_pct || '/' || mgmt_reserve_pct || '/' ||"
                                             " time_buffer_days FROM project_params"),
                      prima);
        }
    }
}

TEST(Riserve, PercentualiConFrazioneRifiutateDalFramePrimaDellApertura) {
    CartellaTemporanea dir;
    // The file does not exist on purpose. A fractional percentage is refused while the arguments
    // are being decoded, so that error appears and not the one about the file. The last call has
    // whole percentages and gets as far as the opener; its buffer of -1 is not reported, so range
    // checks come after opening.
    const std::string manca = dir.percorso("manca.orvanta");
    Json a = parametri(10.5, 5, 1);
    a["percorso"] = manca;
    EXPECT_TRUE(frame_rifiuta(esito_errore("aggiorna_parametri", a)));
    EXPECT_TRUE(frame_rifiuta(
        esito_errore("crea_rischio", {{"percorso", manca}, {"descrizione", "r"}, {"probabilitaPct", 12.5}})));
    // A valid call on the same path meets the opener.
    EXPECT_EQ(esito_errore("aggiorna_parametri",
                           {{"percorso", manca}, {"contingencyPct", 1}, {"mgmtReservePct", 1}, {"timeBufferDays", -1}}),
              "il file " + manca + " non esiste");
}

TEST(Riserve, SenzaRigaDeiParametriNessunSuccesso) {
    ProgettoProva p;
    // Without the parameter row an update would touch nothing; the command has to report this and
    // not answer as if it had saved.
    PianoSql(p.percorso()).conn().esegui("DELETE FROM project_params");
    EXPECT_EQ(esito_errore("aggiorna_parametri", p.argomenti(parametri(10, 5, 1))), "Query returned no rows");
    EXPECT_EQ(esito_errore("riserve_dati", p.argomenti()), "Query returned no rows");
}

TEST(Riserve, Rischi) {
    ProgettoProva p;
    // The first row has a blank description and a probability of 200, and the description is
    // reported, so it is checked first. Blank includes tabs, no-break and ideographic spaces.
    const struct {
        Json argomenti;
        std::string errore;
    } rifiutati[] = {
        {{{"descrizione", " \t\u00a0\u3000 "}, {"probabilitaPct", 200}}, "la descrizione del rischio è obbligatoria"},
        {{{"descrizione", "r"}, {"probabilitaPct", 101}}, "la probabilità deve essere un intero tra 0 e 100"},
        {{{"descrizione", "r"}, {"probabilitaPct", -5}}, "la probabilità deve essere un intero tra 0 e 100"},
    };
    for (const auto& c : rifiutati)
        EXPECT_EQ(esito_errore("crea_rischio", p.argomenti(c.argomenti)), c.errore) << c.argomenti;

    // The upper limit 100 is accepted, and a negative impact is allowed. Blanks around the
    // description are removed, the inner ones and the emoji are kept.
    EXPECT_EQ(esito_ok("crea_rischio", p.argomenti({{"descrizione", "\u3000 Gru è ferma 🏗️\u00a0"},
                                                    {"probabilitaPct", 100},
                                                    {"impatto", -20},
                                                    {"contingenza", 120.5}})),
              nullptr);
    // A null probability and the omitted amounts are valid and stay null in the listing, whereas
    // the explicit 0 of the next risk comes back as 0.0.
    esito_ok("crea_rischio", p.argomenti({{"descrizione", "senza cifre"}, {"probabilitaPct", nullptr}}));
    esito_ok("crea_rischio", p.argomenti({{"descrizione", "pioggia"}, {"probabilitaPct", 0}, {"contingenza", 30}}));
    const Json r = esito_ok("riserve_dati", p.argomenti());
    const Json atteso = Json::parse(R"([
        {"id":1,"descrizione":"Gru è ferma 🏗️","probabilitaPct":100.0,"impatto":-20.0,"contingenza":120.5,
         "utilizzato":null,"dataUtilizzo":null,"stato":"aperto"},
        {"id":2,"descrizione":"senza cifre","probabilitaPct":null,"impatto":null,"contingenza":null,
         "utilizzato":null,"dataUtilizzo":null,"stato":"aperto"},
        {"id":3,"descrizione":"pioggia","probabilitaPct":0.0,"impatto":null,"contingenza":30.0,
         "utilizzato":null,"dataUtilizzo":null,"stato":"aperto"}])");
    // The expected list holds just the three accepted risks, so this also shows that the refused
    // ones left no row.
    EXPECT_EQ(r["rischi"].dump(), atteso.dump());
    // 120.5 + 30, with the risk that has no contingency adding nothing.
    EXPECT_EQ(r["contingenzaAllocata"], 150.5);
}

TEST(Riserve, ProgettoNuovo) {
    ProgettoProva p;
    // A new project has no baseline, so bacTotale is null and not 0.0, while the contingency sum
    // over no risks is 0.0.
    EXPECT_EQ(esito_ok("riserve_dati", p.argomenti()).dump(),
              Json::parse(R"({"contingencyPct":0.0,"mgmtReservePct":0.0,"timeBufferDays":0.0,"bacTotale":null,
                              "contingenzaAllocata":0.0,"rischi":[],"consumi":[]})")
                  .dump());
}

TEST(Riserve, Consumi) {
    ProgettoProva p;
    auto consumo = [](Json tipo, Json importo, Json data, Json nota = nullptr) {
        return Json{{"tipo", tipo}, {"importo", importo}, {"data", data}, {"nota", nota}};
    };
    const std::string importo = "l'importo del consumo deve essere positivo";
    // The first two rows have a bad date as well, yet the amount is reported, so it is checked
    // before the date. Zero is refused here, unlike for budgets. "2025-02-30" has the right form
    // but is not a real day. The kind must match exactly, without a trailing blank or a capital.
    const struct {
        Json argomenti;
        std::string errore;
    } rifiutati[] = {
        {consumo("contingency", 0, "2025-02-30"), importo},
        {consumo("contingency", Json::parse("-0.0"), "x"), importo},
        {consumo("contingency", -5, "2025-01-01"), importo},
        {consumo("contingency", 5, "2025-02-30"), "data non valida: 2025-02-30"},
        {consumo("contingency", 5, "domani"), "data non valida: domani"},
        {consumo("contingency", 5, ""), "data non valida: "},
        {consumo("contingency ", 5, "2025-01-01"), "un valore non è tra quelli ammessi"},
        {consumo("Contingency", 5, "2025-01-01"), "un valore non è tra quelli ammessi"},
    };
    for (const auto& c : rifiutati)
        EXPECT_EQ(esito_errore("registra_consumo", p.argomenti(c.argomenti)), c.errore) << c.argomenti;
    // Checked before the accepted calls, whose expected ids 1 to 6 start from an empty table.
    EXPECT_EQ(PianoSql(p.percorso()).conn().intero("SELECT COUNT(*) FROM reserve_usage"), 0);

    // Every form of a typed date lands as the same stored day; notes keep their blanks.
    const struct {
        // The rows are sent in order and get ids 1 to 5, which the checks below use to find them
        // again. Notes made of blanks are listed as null; a note with text keeps its outer blanks
        // and its tab.
        Json argomenti;
        Json nota;  // as listed
    } accettati[] = {
        {consumo("contingency", 10, "31.12.2025", " \u00a0\u2003"), nullptr},
        {consumo("management_reserve", 20, "31/12/25", "  scavo extra\t"), "  scavo extra\t"},
        {consumo("buffer_tempo", 2.5, "20251231"), nullptr},
        {consumo("contingency", 0.01, "2025-12-31T09:00:00Z", "già 😀"), "già 😀"},
        {consumo("contingency", 7, "2025-06-01", ""), nullptr},
    };
    for (const auto& c : accettati) EXPECT_EQ(esito_ok("registra_consumo", p.argomenti(c.argomenti)), nullptr);
    // Becomes id 6, with no note. Day comes before month, so "1.2.2025" is the first of February.
    esito_ok("registra_consumo", p.argomenti({{"tipo", "contingency"}, {"importo", 1}, {"data", "1.2.2025"}}));

    const Json consumi = esito_ok("riserve_dati", p.argomenti())["consumi"];
    // Sorted by stored day, then by id. Ids 1 to 4 were typed in four different forms of the same
    // date and end up together under 2025-12-31.
    const std::vector<std::pair<int64_t, std::string>> ordine = {{6, "2025-02-01"}, {5, "2025-06-01"},
                                                                 {1, "2025-12-31"}, {2, "2025-12-31"},
                                                                 {3, "2025-12-31"}, {4, "2025-12-31"}};
    // Has to stop the test on a mismatch, because the loop indexes consumi by the positions of
    // ordine.
    ASSERT_EQ(consumi.size(), ordine.size());
    for (std::size_t i = 0; i < ordine.size(); ++i) {
        EXPECT_EQ(consumi[i]["id"], ordine[i].first);
        EXPECT_EQ(consumi[i]["data"], ordine[i].second);
        EXPECT_EQ(consumi[i]["approvato"], false);
        // Id n comes from accettati[n - 1], for example id 2 from accettati[1] with its "  scavo
        // extra\t". Id 6 was sent outside that table, so its note is expected to be null.
        EXPECT_EQ(consumi[i]["nota"], ordine[i].first <= 5 ? accettati[ordine[i].first - 1].nota : Json(nullptr));
    }
    EXPECT_EQ(
        consumi[3].dump(),
        R"({"id":2,"tipo":"management_reserve","importo":20.0,"data":"2025-12-31","nota":"  scavo extra\t","approvato":false})");
    // The same reader without the approval flag serves the cost-governance answer.
    const Json governance = esito_ok("governance", p.argomenti())["consumi"];
    ASSERT_EQ(governance.size(), consumi.size());
    for (std::size_t i = 0; i < consumi.size(); ++i) {
        // Works on a copy with the approval flag removed; the remaining text must then equal the
        // governance entry, including values, key order and position in the list.
        Json senza = consumi[i];
        senza.erase("approvato");
        EXPECT_EQ(governance[i].dump(), senza.dump());
    }
}

TEST(Riserve, ApprovazioneDelCoordinatore) {
    ProgettoProva p;
    // The coordinator and the engineer are both real users, so the third refusal below is about
    // the role and not about an unknown id.
    const int64_t coord = aggiungi_coordinatore(p);
    const int64_t tecnico = aggiungi_utente(p, "tec", Json::array({"project_engineer"}));
    esito_ok("registra_consumo", p.argomenti({{"tipo", "management_reserve"}, {"importo", 5}, {"data", "2025-01-02"}}));
    int64_t estraneo = 0;
    {
        // Sets up a usage row in a second project. It exists in the same file, but the
        // coordinator's call must treat it as not found.
        PianoSql piano(p.percorso());
        piano.conn().esegui("INSERT INTO project (name, source_type) VALUES ('Altro', 'manuale')");
        piano.conn().modifica(
            "INSERT INTO reserve_usage (project_id, kind, amount, date) VALUES (?1, 'contingency', 1,"
            " '2025-01-01')",
            piano.conn().ultimo_id());
        estraneo = piano.conn().ultimo_id();
    }
    // One message serves for a missing id, a row of another project and a row already approved, so
    // the caller cannot tell these apart.
    const std::string non_trovato = "consumo non trovato o già approvato";
    // The first three rows use id 1, a usage that could be approved, so what is refused is the
    // user: none given, unknown, or without the role. The last two have a valid coordinator and
    // fail on the usage.
    const struct {
        Json attore;
        int64_t id;
        std::string errore;
    } rifiutati[] = {
        {nullptr, 1, "azione riservata al coordinatore del piano: seleziona l'utente attivo"},
        {9999, 1, "utente attivo non trovato"},
        {tecnico, 1, "Utente tec non ha il ruolo di coordinatore del piano"},
        {coord, 99, non_trovato},
        {coord, estraneo, non_trovato},
    };
    for (const auto& c : rifiutati)
        EXPECT_EQ(esito_errore("approva_consumo_riserva", p.argomenti({{"attoreId", c.attore}, {"id", c.id}})),
                  c.errore);
    // An omitted attoreId gives the same error as a null one.
    EXPECT_EQ(esito_errore("approva_consumo_riserva", p.argomenti({{"id", 1}})), rifiutati[0].errore);
    // The five refusals and the call without a user have left the usage unapproved, so the success
    // that follows starts from a clean state.
    EXPECT_EQ(esito_ok("riserve_dati", p.argomenti())["consumi"][0]["approvato"], false);

    EXPECT_EQ(esito_ok("approva_consumo_riserva", p.argomenti({{"attoreId", coord}, {"id", 1}})), nullptr);
    EXPECT_EQ(esito_ok("riserve_dati", p.argomenti())["consumi"][0]["approvato"], true);
    // Approval works once: repeating it is an error, not a silent success.
    EXPECT_EQ(esito_errore("approva_consumo_riserva", p.argomenti({{"attoreId", coord}, {"id", 1}})), non_trovato);
}

TEST(Riserve, BacDallUltimaBaselineNonArchiviata) {
    ProgettoProva p;
    PianoSql piano(p.percorso());
    // Asks riserve_dati anew at each call, so the value follows the baselines added between the
    // checks.
    auto bac = [&] { return esito_ok("riserve_dati", p.argomenti())["bacTotale"]; };
    piano.baseline("startup", 1000.0, false, true);
    EXPECT_EQ(bac(), 1000.0);
    piano.baseline("stima", 1200.0);  // unlocked counts as well
    EXPECT_EQ(bac(), 1200.0);
    piano.baseline("altra", 1500.0, true, true);  // archived never counts
    EXPECT_EQ(bac(), 1200.0);
    piano.baseline("altra", std::nullopt);  // the newest one without a total
    // The total goes 1000, 1200, still 1200 after the archived 1500, and then null. The newest
    // baseline that is not archived decides even when it has no total; there is no falling back to
    // the earlier 1200.
    EXPECT_EQ(bac(), nullptr);
}

}  // namespace
}  // namespace orvanta::test
