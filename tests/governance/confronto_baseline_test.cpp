// Two baselines compared WBS node by WBS node, and a baseline's WBS scope.
#include <gtest/gtest.h>

#include "tests/supporto/piano_sql.hpp"
#include "tests/supporto/utenti_prova.hpp"

namespace orvanta::test {
namespace {

// Checks confronta_baseline, which sets two baselines side by side for each WBS node, and the
// commands that list and change which nodes a baseline covers. PianoSql seeds nodes, tasks and
// baselines, and righe_baseline stores the cost and dates of a task within a baseline; the
// comparison gathers those rows by the task's node. The scope tests write through
// imposta_baseline_scope and read back through baseline_scope_elenco, looking at the table itself
// for row identity and change marks. The PianoSql connection stays open while commands run, so
// tests can alter or inspect rows between calls.
const std::string kNonTrovata = "baseline non trovata nel progetto";

// Order matters: differences are the second baseline minus the first, and percentages are measured
// against the first.
Json confronto(const ProgettoProva& p, int64_t a, int64_t b) {
    return esito_ok("confronta_baseline", p.argomenti({{"baselineA", a}, {"baselineB", b}}));
}

// Finds a row by code, so checks do not depend on its position; null when the code is absent.
Json riga(const Json& righe, const std::string& codice) {
    for (const Json& r : righe)
        if (r["codice"] == codice) return r;
    return nullptr;
}

// A nullopt is stored as NULL and dates go in as plain text, unchecked, which lets a test store
// odd forms. The cost comes first among the optional parameters but is bound last, to ?5.
void righe_baseline(PianoSql& piano, int64_t baseline, int64_t task, std::optional<double> costo,
                    std::optional<std::string> inizio, std::optional<std::string> fine) {
    piano.conn().modifica(
        "INSERT INTO baseline_task (baseline_id, task_id, start, finish, cost) VALUES (?1, ?2, ?3, ?4, ?5)", baseline,
        task, inizio, fine, costo);
}

// The nodes are created out of code order, with "3" before "2", so the expected sequence cannot
// come from the order of insertion.
TEST(ConfrontoBaseline, NodoPerNodo) {
    ProgettoProva p;
    PianoSql piano(p.percorso());
    piano.wbs("1");
    const int64_t scavi = piano.wbs("1.1");
    const int64_t getti = piano.wbs("1.2");
    const int64_t dieci = piano.wbs("1.10");
    const int64_t rovescio = piano.wbs("3");
    piano.wbs("2");
    const int64_t t1 = piano.task({.uid = "1", .wbs = scavi});
    const int64_t t2 = piano.task({.uid = "2", .wbs = scavi, .riepilogo = true});  // summaries count too
    const int64_t t3 = piano.task({.uid = "3", .wbs = getti});
    const int64_t t4 = piano.task({.uid = "4", .wbs = dieci});
    const int64_t t5 = piano.task({.uid = "5", .wbs = rovescio});
    const int64_t a = piano.baseline("startup");
    const int64_t b = piano.baseline("altra");
    // Node "1.1" adds up its tasks: 100 + 50 = 150 on side A, and 120 on side B, where the NULL
    // cost adds nothing. Its dates run from the earliest start to the latest finish, so A spans 1
    // to 10 March and B spans 3 to 10 March.
    righe_baseline(piano, a, t1, 100, "2026-03-01", "2026-03-05");
    righe_baseline(piano, a, t2, 50, "2026-03-04", "2026-03-10");
    righe_baseline(piano, b, t1, 120, "2026-03-03", "2026-03-08");
    righe_baseline(piano, b, t2, std::nullopt, "2026-03-05", "2026-03-10");
    // With neither cost nor dates, this side counts as cost 0 and has no duration.
    righe_baseline(piano, a, t3, std::nullopt, std::nullopt, std::nullopt);
    righe_baseline(piano, b, t3, 500, "2026-04-01", "2026-04-02");
    // This task has no row in b, so side B of its node costs 0.
    righe_baseline(piano, a, t4, 200, "2026-03-01", "31.03.2026");  // any form the date reader takes
    righe_baseline(piano, a, t5, 10, "2026-03-10", "2026-03-08");

    const Json righe = confronto(p, a, b);
    std::vector<std::string> codici;
    for (const Json& r : righe) codici.push_back(r["codice"]);
    // Codes are compared as text, not as numbers: "1.10" comes before "1.2" because '1' sorts
    // before '2'.
    EXPECT_EQ(codici, (std::vector<std::string>{"1", "1.1", "1.10", "1.2", "2", "3"}));  // byte order
    // Durations count both end days: 10 for side A and 8 for side B, a difference of -2. The cost
    // difference is 120 - 150 = -30, or -20 percent of 150; the start moves by 2 days and the
    // finish by 0.
    EXPECT_EQ(riga(righe, "1.1").dump(),
              Json::parse(R"({"codice":"1.1","nome":"Nodo 1.1","costoA":150.0,"costoB":120.0,"deltaCosto":-30.0,
                  "deltaCostoPct":-20.0,"durataA":10,"durataB":8,"deltaDurata":-2,"inizioA":"2026-03-01",
                  "inizioB":"2026-03-03","fineA":"2026-03-10","fineB":"2026-03-10","deltaInizio":2,"deltaFine":0})")
                  .dump());
    // A parent whose tasks all sit in its children, and a node without tasks.
    for (const char* vuoto : {"1", "2"})
        EXPECT_EQ(riga(righe, vuoto).dump(), Json({{"codice", vuoto},
                                                   {"nome", std::string("Nodo ") + vuoto},
                                                   {"costoA", 0.0},
                                                   {"costoB", 0.0},
                                                   {"deltaCosto", 0.0},
                                                   {"deltaCostoPct", nullptr},
                                                   {"durataA", nullptr},
                                                   {"durataB", nullptr},
                                                   {"deltaDurata", nullptr},
                                                   {"inizioA", nullptr},
                                                   {"inizioB", nullptr},
                                                   {"fineA", nullptr},
                                                   {"fineB", nullptr},
                                                   {"deltaInizio", nullptr},
                                                   {"deltaFine", nullptr}})
                                                 .dump());
    // Only side B has values: the cost difference is still 500 - 0, but a difference in days needs
    // dates on both sides.
    const Json getti_r = riga(righe, "1.2");
    EXPECT_EQ(getti_r["deltaCosto"], 500.0);
    EXPECT_EQ(getti_r["deltaCostoPct"], nullptr);  // nothing to measure against
    EXPECT_EQ(getti_r["durataB"], 2);
    EXPECT_EQ(getti_r["deltaDurata"], nullptr);
    const Json dieci_r = riga(righe, "1.10");
    EXPECT_EQ(dieci_r["fineA"], "31.03.2026");  // answered as stored
    // The dotted date is understood as 31 March, and from 1 to 31 March makes 31 days with both
    // ends counted.
    EXPECT_EQ(dieci_r["durataA"], 31);
    EXPECT_EQ(dieci_r["deltaCostoPct"], -100.0);
    // From the 10th back to the 8th is -2 days, and counting the end day gives -1.
    EXPECT_EQ(riga(righe, "3")["durataA"], -1);  // finish before start is not refused

    // The same baseline on both sides.
    for (const Json& r : confronto(p, a, a)) {
        EXPECT_EQ(r["deltaCosto"], 0.0);
        // Nodes without dates have null durations and null differences, so the zero is expected
        // only where a duration exists.
        if (!r["durataA"].is_null()) {
            EXPECT_EQ(r["deltaDurata"], 0) << r["codice"];
        }
    }
}

// Costs are taken from the task rows and not from the baseline's own amount: the 1000 of the
// budget baseline does not appear, and node "1" goes from 400 to 0, which is -100 percent.
TEST(ConfrontoBaseline, ControUnaBaselineDiSoloBudget) {
    ProgettoProva p;
    PianoSql piano(p.percorso());
    const int64_t t = piano.task({.uid = "1", .wbs = piano.wbs("1")});
    piano.wbs("2");
    const int64_t a = piano.baseline("startup");
    righe_baseline(piano, a, t, 400, "2026-01-05", "2026-01-09");
    const int64_t budget = piano.baseline("altra", 1000.0, false, true);
    const Json righe = confronto(p, a, budget);
    EXPECT_EQ(righe[0]["costoB"], 0.0);
    EXPECT_EQ(righe[0]["deltaCosto"], -400.0);
    EXPECT_EQ(righe[0]["deltaCostoPct"], -100.0);
    EXPECT_EQ(righe[0]["durataA"], 5);
    // One side without dates empties each difference in days as well as its own fields, rather
    // than counting from some default day.
    for (const char* chiave : {"inizioB", "fineB", "durataB", "deltaDurata", "deltaInizio", "deltaFine"})
        EXPECT_EQ(righe[0][chiave], nullptr) << chiave;
    // Node "2" has no tasks, so its cost on side A is 0 and no percentage can be given.
    EXPECT_EQ(righe[1]["deltaCostoPct"], nullptr);

    // A text where a cost belongs fails the comparison instead of reading as 0.
    piano.conn().esegui("UPDATE baseline_task SET cost = 'dieci'");
    // Only the beginning of the message is compared: rfind with position 0 returns 0 just when the
    // text starts with this prefix.
    EXPECT_EQ(esito_errore("confronta_baseline", p.argomenti({{"baselineA", a}, {"baselineB", budget}}))
                  .rfind("valore non numerico nella colonna cost", 0),
              0u);
}

TEST(ConfrontoBaseline, BaselineFuoriDalProgetto) {
    ProgettoProva p;
    PianoSql piano(p.percorso());
    const int64_t nostra = piano.baseline("startup");
    piano.conn().esegui("INSERT INTO project (name, source_type) VALUES ('Altro', 'manuale')");
    piano.conn().modifica("INSERT INTO baseline (project_id, name, kind, created_at) VALUES (?1, 'X', 'stima', 't')",
                          piano.conn().ultimo_id());
    const int64_t altrui = piano.conn().ultimo_id();
    // The foreign baseline is tried on each side, and an unknown id beside both a foreign and a
    // local one, so checking a single argument would not be enough.
    for (auto [a, b] : {std::pair{altrui, nostra}, {nostra, altrui}, {altrui, int64_t{999}}, {nostra, int64_t{999}}})
        EXPECT_EQ(esito_errore("confronta_baseline", p.argomenti({{"baselineA", a}, {"baselineB", b}})), kNonTrovata);
    EXPECT_EQ(esito_errore("baseline_scope_elenco", p.argomenti({{"baselineId", altrui}})), kNonTrovata);
    // Without WBS nodes both lists are empty.
    EXPECT_EQ(confronto(p, nostra, nostra), Json::array());
    EXPECT_EQ(esito_ok("baseline_scope_elenco", p.argomenti({{"baselineId", nostra}})), Json::array());
}

TEST(ScopeBaseline, InclusioneENote) {
    ProgettoProva p;
    const int64_t coord = aggiungi_coordinatore(p);
    PianoSql piano(p.percorso());
    const int64_t uno = piano.wbs("1");
    const int64_t dieci = piano.wbs("1.10");
    piano.wbs("1.2");
    const int64_t bloccata = piano.baseline("startup", 10.0, false, true);
    const int64_t archiviata = piano.baseline("altra", 10.0, true, true);
    // Reads the list again at each call, so each check sees the latest change.
    auto elenco = [&](int64_t baseline) {
        return esito_ok("baseline_scope_elenco", p.argomenti({{"baselineId", baseline}}));
    };
    // Without a note the key is left out altogether, which differs from sending a blank text; both
    // end up stored as NULL.
    auto imposta = [&](int64_t baseline, int64_t wbs, bool incluso, std::optional<Json> nota) {
        Json a = {{"attoreId", coord}, {"baselineId", baseline}, {"wbsId", wbs}, {"incluso", incluso}};
        if (nota) a["nota"] = *nota;
        return esito_ok("imposta_baseline_scope", p.argomenti(a));
    };
    // Has no filter on the row, so it identifies one only while the table holds a single row.
    auto uid = [&] { return piano.conn().testo_opz("SELECT global_uid FROM baseline_scope"); };

    // At first every node is in, by code in byte order.
    const Json iniziale = elenco(bloccata);
    // The table is still empty here: a node without a scope row counts as included.
    ASSERT_EQ(iniziale.size(), 3u);
    EXPECT_EQ(iniziale[0].dump(),
              Json({{"wbsId", uno}, {"codice", "1"}, {"nome", "Nodo 1"}, {"incluso", true}, {"nota", nullptr}}).dump());
    EXPECT_EQ(iniziale[1]["codice"], "1.10");

    // Excluding a node touches that node alone, and the note is trimmed before it is stored.
    EXPECT_EQ(imposta(bloccata, dieci, false, "\u00a0 fuori dal lotto 🚫 "), nullptr);
    Json voci = elenco(bloccata);
    EXPECT_EQ(voci[1]["incluso"], false);
    EXPECT_EQ(voci[1]["nota"], "fuori dal lotto 🚫");
    EXPECT_EQ(voci[0]["incluso"], true);
    const auto primo_uid = uid();
    ASSERT_TRUE(primo_uid.has_value());

    // The same pair again: the one row, its identity kept; no note erases the stored one.
    imposta(bloccata, dieci, true, std::nullopt);
    voci = elenco(bloccata);
    EXPECT_EQ(voci[1]["incluso"], true);
    EXPECT_EQ(voci[1]["nota"], nullptr);
    EXPECT_EQ(piano.conn().intero("SELECT COUNT(*) FROM baseline_scope"), 1);
    EXPECT_EQ(uid(), primo_uid);
    // Two writes to the same pair leave one mark, not two.
    EXPECT_EQ(piano.conn().intero("SELECT COUNT(*) FROM dirty_entity WHERE entity = 'baseline_scope'"), 1);
    // The mark is looked up by the rowid of the scope row, found through its node.
    EXPECT_TRUE(annotata(piano.conn(), "baseline_scope",
                         piano.conn().intero("SELECT rowid FROM baseline_scope WHERE wbs_id = ?1", dieci)));

    // An archived baseline still accepts scope changes.
    imposta(archiviata, uno, false, " \t\u3000");
    // Both rows count: the first lost its note in the second write, and this one was given only
    // blanks.
    EXPECT_EQ(piano.conn().intero("SELECT COUNT(*) FROM baseline_scope WHERE note IS NULL"), 2);
    EXPECT_EQ(elenco(archiviata)[0]["incluso"], false);
    EXPECT_EQ(elenco(bloccata)[0]["incluso"], true);  // scopes are per baseline
}

// Checks run in a fixed order: the actor, then the baseline, then the node. The rows with 999 for
// both ids show it, since a wrong actor is reported first and the unknown baseline hides the
// unknown node.
TEST(ScopeBaseline, Rifiuti) {
    ProgettoProva p;
    const int64_t coord = aggiungi_coordinatore(p);
    const int64_t tecnico = aggiungi_utente(p, "tec", Json::array({"supervisore"}));
    PianoSql piano(p.percorso());
    piano.wbs("1");
    const int64_t baseline = piano.baseline("startup");
    piano.conn().esegui("INSERT INTO project (name, source_type) VALUES ('Altro', 'manuale')");
    // This node carries the same code "1" as the local one, so nothing but its project tells them
    // apart.
    piano.conn().modifica("INSERT INTO wbs (project_id, code, name) VALUES (?1, '1', 'altrui')",
                          piano.conn().ultimo_id());
    const int64_t nodo_altrui = piano.conn().ultimo_id();
    const struct {
        Json attore;
        int64_t baseline, wbs;
        std::string errore;
    } casi[] = {
        {nullptr, 999, 999, "azione riservata al coordinatore del piano: seleziona l'utente attivo"},
        {tecnico, 999, 999, "Utente tec non ha il ruolo di coordinatore del piano"},
        {coord, 999, 999, kNonTrovata},
        {coord, baseline, 999, "nodo WBS non trovato nel progetto"},
        {coord, baseline, nodo_altrui, "nodo WBS non trovato nel progetto"},
    };
    // The arguments are complete in each case, so a refusal can come only from the actor or the
    // ids.
    for (const auto& c : casi)
        EXPECT_EQ(esito_errore("imposta_baseline_scope", p.argomenti({{"attoreId", c.attore},
                                                                      {"baselineId", c.baseline},
                                                                      {"wbsId", c.wbs},
                                                                      {"incluso", false},
                                                                      {"nota", "n"}})),
                  c.errore);
    // No refused call may leave a scope row behind, not even the one that failed at the last
    // check.
    EXPECT_EQ(piano.conn().intero("SELECT COUNT(*) FROM baseline_scope"), 0);
}

}  // namespace
}  // namespace orvanta::test
