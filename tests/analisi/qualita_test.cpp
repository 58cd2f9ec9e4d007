// The data-quality register through the real commands.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/supporto/chiamata.hpp"
#include "tests/supporto/piano_sql.hpp"
#include "tests/supporto/progetto_prova.hpp"

namespace orvanta {
namespace {

using test::esito_errore;
using test::esito_ok;
using test::PianoSql;
using test::ProgettoProva;

// Named values keep the snapshot choice readable in the long case rows below.
constexpr bool kSulloSnapshot = true;
constexpr bool kSenzaSnapshot = false;

// A stored issue as the test writes it before a command runs.
struct Salvata {
    std::string code;
    // Only the presence of a value counts: `salva` links the row to the registry's one task
    // whatever the text says. The same holds for `wbs`.
    std::optional<std::string> task;
    std::optional<std::string> wbs;
    // True ties the row to the registry's snapshot; false stores it with no snapshot at all.
    bool sullo_snapshot;
    std::string source;
    // The state "risolta" also makes `salva` fill in the resolution time.
    std::string state;
    std::string message;
    // A name here also gives the row a reason and an acceptance time, whatever its state, so a
    // resolved issue can still carry its earlier acceptance.
    std::optional<std::string> accettata_da = std::nullopt;
};

// A list of one issue is written Json::array({...}): a braced single Json
// value is the value itself for clang and a one-element array for g++.
Json nuovo(const std::string& code, const std::string& message, Json task = nullptr, Json wbs = nullptr,
           const std::string& severity = "avviso", const std::string& category = "costi") {
    // Scope and suggestion start as null; a test that needs them overwrites the keys afterwards.
    return {{"code", code},    {"severity", severity}, {"category", category}, {"taskUid", task},
            {"wbsCodice", wbs}, {"scopeId", nullptr},   {"message", message},   {"suggestion", nullptr}};
}

Json esito(int nuove, int riaperte, int risolte) {
    // An issue that was matched and kept its state appears in none of the three counters, so a
    // recompute that changes only texts answers 0, 0, 0.
    return {{"nuove", nuove}, {"riaperte", riaperte}, {"risolte", risolte}};
}

// A project with task "T1", WBS node "1", one status snapshot and one scope.
class Registro {
public:
    // `p` is already constructed when the body runs, so the project exists for the rows added
    // here. Their ids are kept for the stored issues and the expected answers.
    Registro() {
        PianoSql piano(p.percorso());
        task = piano.task({.uid = "T1"});
        wbs = piano.wbs("1");
        snapshot = piano.snapshot("2024-03-01");
        perimetro = piano.perimetro("Civile");
    }

    /// Forgets every stored issue, so that one project serves many cases.
    void svuota() { PianoSql(p.percorso()).conn().modifica("DELETE FROM data_quality_issue"); }

    // Writes the row by SQL instead of through the commands, so a case can start from any state,
    // source and acceptance without the steps that would lead there.
    void salva(const Salvata& s) {
        PianoSql piano(p.percorso());
        // Severity and category are fixed to avviso/costi, so a different pair in a later listing
        // came from a recompute. Saved rows share one creation time, so the time alone cannot put
        // them in order.
        piano.conn().modifica(
            "INSERT INTO data_quality_issue (project_id, snapshot_id, code, severity, category, task_id, wbs_id, "
            "  message, state, accepted_by, accepted_reason, accepted_at, resolved_at, source, created_at) "
            "VALUES (?1, ?2, ?3, 'avviso', 'costi', ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, '2024-01-01T00:00:00Z')",
            piano.progetto(), s.sullo_snapshot ? std::optional(snapshot) : std::nullopt, s.code,
            s.task ? std::optional(task) : std::nullopt, s.wbs ? std::optional(wbs) : std::nullopt, s.message,
            s.state, s.accettata_da, s.accettata_da ? std::optional<std::string>("noto") : std::nullopt,
            s.accettata_da ? std::optional<std::string>("2024-01-02T00:00:00Z") : std::nullopt,
            s.state == "risolta" ? std::optional<std::string>("2024-01-03T00:00:00Z") : std::nullopt, s.source);
    }

    // False sends a null `snapshotId`, which addresses the rows stored without a snapshot. The
    // answer holds the three counters that `esito` builds.
    Json ricalcola(bool sullo_snapshot, Json problemi, const std::string& source = "motore") {
        return esito_ok("ricalcola_problemi",
                        p.argomenti({{"snapshotId", sullo_snapshot ? Json(snapshot) : Json(nullptr)},
                                     {"source", source},
                                     {"problemi", problemi}}));
    }

    // The counterpart of `ricalcola` for lists that must be refused. It names the registry's
    // snapshot, so the error comes from the list or the source and not from the snapshot.
    std::string errore_ricalcolo(Json problemi, const std::string& source = "motore") {
        return esito_errore("ricalcola_problemi",
                            p.argomenti({{"snapshotId", snapshot}, {"source", source}, {"problemi", problemi}}));
    }

    // Every stored issue, oldest first, one line each:
    // code|task|wbs|snapshot|source|message|severity/category|state|accepted by|resolved.
    std::vector<std::string> righe() {
        // A row becomes, for example, "Y|-|1|S|motore|ancora|avviso/costi|accettata|Ada|-": no
        // task, node 1, on the snapshot, accepted by Ada, not resolved.
        std::vector<std::string> righe;
        const Json elenco = esito_ok("elenco_problemi", p.argomenti());
        // The command lists the newest issue first; walking backwards gives the order in which the
        // rows were stored.
        for (auto it = elenco.rbegin(); it != elenco.rend(); ++it) {
            const Json& r = *it;
            // Turns a null into "-", so an absent value stays distinct from an empty text.
            auto o = [](const Json& v) { return v.is_null() ? std::string("-") : v.get<std::string>(); };
            // The snapshot id and the resolution time are reduced to a mark for present or absent,
            // because their values are not fixed by the test.
            righe.push_back(r["code"].get<std::string>() + "|" + o(r["taskUid"]) + "|" + o(r["wbsCodice"]) + "|" +
                            (r["snapshotId"].is_null() ? "-" : "S") + "|" + r["source"].get<std::string>() + "|" +
                            r["message"].get<std::string>() + "|" + r["severity"].get<std::string>() + "/" +
                            r["category"].get<std::string>() + "|" + r["state"].get<std::string>() + "|" +
                            o(r["acceptedBy"]) + "|" + (r["resolvedAt"].is_null() ? "-" : "R"));
        }
        return righe;
    }

    // Public because the tests call commands on the same project through `r.p`.
    ProgettoProva p;
    int64_t task = 0;
    int64_t wbs = 0;
    int64_t snapshot = 0;
    // Used as the `scopeId` of an issue when the full record is checked.
    int64_t perimetro = 0;
};

// Creates the user as the administrator and then logs in, because the id is read from the login
// answer. The uid must be new in the project. The name "Utente <uid>" is what later checks expect
// in messages and in `acceptedBy`.
int64_t utente(const ProgettoProva& p, const std::string& uid, const std::string& ruolo) {
    esito_ok("crea_utente", p.argomenti({{"attoreId", p.amministratore()},
                                          {"uid", uid},
                                          {"nome", "Utente " + uid},
                                          {"password", "abcd"},
                                          {"ruoli", {ruolo}}}));
    return esito_ok("accedi", p.argomenti({{"userUid", uid}, {"password", "abcd"}}))["id"];
}

// Each case stores rows, recomputes with a list and compares both the counters and the full rows.
// Matching looks at code, task and node within one source and one snapshot; the message decides
// only when the list holds the same key more than once.
TEST(RegistroQualita, Riconciliazione) {
    const struct {
        const char* nome;
        // Rows are saved in this order, and `dopo` lists them in the same order with newly
        // inserted ones at the end.
        std::vector<Salvata> prima;
        bool sullo_snapshot;
        // A stored row of the same source and snapshot that has no match in this list becomes
        // resolved, so an empty list resolves every open or accepted row in its reach.
        Json problemi;
        // Counts changes of state, not matches. With three unmatched rows, one open, one accepted
        // and one already resolved, the result is 2 resolved and not 3.
        Json esito;
        // The whole line is compared, so a case also shows what must survive: the name of the
        // person who accepted stays through a resolution and through a reopening by recompute.
        std::vector<std::string> dopo;
    } casi[] = {
        {"matched: new texts, same row and state",
         {{"X", "T1", {}, kSulloSnapshot, "motore", "aperta", "vecchio"}},
         kSulloSnapshot,
         Json::array({nuovo("X", "nuovo", "T1", nullptr, "critico", "date")}),
         esito(0, 0, 0),
         {"X|T1|-|S|motore|nuovo|critico/date|aperta|-|-"}},
        {"accepted and found again: stays accepted",
         {{"Y", {}, "1", kSulloSnapshot, "motore", "accettata", "noto", "Ada"}},
         kSulloSnapshot,
         Json::array({nuovo("Y", "ancora", nullptr, "1")}),
         esito(0, 0, 0),
         {"Y|-|1|S|motore|ancora|avviso/costi|accettata|Ada|-"}},
        {"resolved and found again: reopened, acceptance kept",
         {{"Z", "T1", "1", kSulloSnapshot, "motore", "risolta", "prima", "Ada"}},
         kSulloSnapshot,
         Json::array({nuovo("Z", "di nuovo", "T1", "1", "info", "baseline")}),
         esito(0, 1, 0),
         {"Z|T1|1|S|motore|di nuovo|info/baseline|aperta|Ada|-"}},
        {"resolved with another message: a single key still reopens it",
         {{"X", {}, {}, kSulloSnapshot, "motore", "risolta", "CPI 0,80"}},
         kSulloSnapshot,
         Json::array({nuovo("X", "CPI 0,70")}),
         esito(0, 1, 0),
         {"X|-|-|S|motore|CPI 0,70|avviso/costi|aperta|-|-"}},
        {"new: inserted open",
         {},
         kSulloSnapshot,
         Json::array({nuovo("W", "nuova", "T1")}),
         esito(1, 0, 0),
         {"W|T1|-|S|motore|nuova|avviso/costi|aperta|-|-"}},
        {"a task UID naming no task: stored without a task",
         {},
         kSulloSnapshot,
         Json::array({nuovo("W", "nuova", "999")}),
         esito(1, 0, 0),
         {"W|-|-|S|motore|nuova|avviso/costi|aperta|-|-"}},
        {"no longer found: open and accepted resolved, acceptance kept",
         {{"A", {}, {}, kSulloSnapshot, "motore", "aperta", "a"},
          {"B", {}, {}, kSulloSnapshot, "motore", "accettata", "b", "Ada"},
          {"C", {}, {}, kSulloSnapshot, "motore", "risolta", "c"}},
         kSulloSnapshot,
         Json::array(),
         esito(0, 0, 2),
         {"A|-|-|S|motore|a|avviso/costi|risolta|-|R", "B|-|-|S|motore|b|avviso/costi|risolta|Ada|R",
          "C|-|-|S|motore|c|avviso/costi|risolta|-|R"}},
        {"other sources and snapshots untouched",
         {{"A", {}, {}, kSulloSnapshot, "import_piano", "aperta", "a"},
          {"A", {}, {}, kSenzaSnapshot, "motore", "aperta", "a"},
          {"A", {}, {}, kSulloSnapshot, "motore", "aperta", "a"}},
         kSulloSnapshot,
         Json::array(),
         esito(0, 0, 1),
         {"A|-|-|S|import_piano|a|avviso/costi|aperta|-|-", "A|-|-|-|motore|a|avviso/costi|aperta|-|-",
          "A|-|-|S|motore|a|avviso/costi|risolta|-|R"}},
        {"a list without snapshot touches only rows without snapshot",
         {{"A", {}, {}, kSulloSnapshot, "motore", "aperta", "a"},
          {"A", {}, {}, kSenzaSnapshot, "motore", "aperta", "a"}},
         kSenzaSnapshot,
         Json::array(),
         esito(0, 0, 1),
         {"A|-|-|S|motore|a|avviso/costi|aperta|-|-", "A|-|-|-|motore|a|avviso/costi|risolta|-|R"}},
        {"a rule reported twice: each issue keeps its own row",
         {{"Q007", {}, {}, kSulloSnapshot, "motore", "aperta", "Resource A has no rate"},
          {"Q007", {}, {}, kSulloSnapshot, "motore", "accettata", "Resource B has no rate", "Ada"}},
         kSulloSnapshot,
         {nuovo("Q007", "Resource B has no rate"), nuovo("Q007", "Resource A has no rate")},
         esito(0, 0, 0),
         {"Q007|-|-|S|motore|Resource A has no rate|avviso/costi|aperta|-|-",
          "Q007|-|-|S|motore|Resource B has no rate|avviso/costi|accettata|Ada|-"}},
        {"a rule reported twice: an acceptance never moves to another issue",
         {{"Q007", {}, {}, kSulloSnapshot, "motore", "aperta", "Resource A has no rate"},
          {"Q007", {}, {}, kSulloSnapshot, "motore", "accettata", "Resource B has no rate", "Ada"}},
         kSulloSnapshot,
         {nuovo("Q007", "Resource A has no rate"), nuovo("Q007", "Resource C has no rate")},
         esito(1, 0, 1),
         {"Q007|-|-|S|motore|Resource A has no rate|avviso/costi|aperta|-|-",
          "Q007|-|-|S|motore|Resource B has no rate|avviso/costi|risolta|Ada|R",
          "Q007|-|-|S|motore|Resource C has no rate|avviso/costi|aperta|-|-"}},
        {"a rule reported twice: only the resolved issue with the same message reopens",
         {{"Q007", {}, {}, kSulloSnapshot, "motore", "risolta", "Resource B has no rate", "Ada"}},
         kSulloSnapshot,
         {nuovo("Q007", "Resource A has no rate"), nuovo("Q007", "Resource B has no rate")},
         esito(1, 1, 0),
         {"Q007|-|-|S|motore|Resource B has no rate|avviso/costi|aperta|Ada|-",
          "Q007|-|-|S|motore|Resource A has no rate|avviso/costi|aperta|-|-"}},
    };
    // One project serves all the cases; emptying the register at the start of each keeps them
    // independent.
    Registro r;
    for (const auto& c : casi) {
        r.svuota();
        for (const auto& s : c.prima) r.salva(s);
        // For example, with A open and B accepted, a list of A and C matches A, inserts C and
        // resolves B, hence 1, 0, 1. C must not take over the row of B, or it would inherit an
        // acceptance given to another issue.
        EXPECT_EQ(r.ricalcola(c.sullo_snapshot, c.problemi), c.esito) << c.nome;
        EXPECT_EQ(r.righe(), c.dopo) << c.nome;
    }
}

// What the page sends: every issue without task and WBS node, a rule
// possibly more than once. Recomputing it changes nothing.
TEST(RegistroQualita, RicalcoloRipetutoNonCreaRighe) {
    Registro r;
    // The two Q007 entries have the same code and neither task nor node, so only their messages
    // tell them apart.
    const Json lista = {nuovo("Q007", "Resource A has no rate"), nuovo("Q007", "Resource B has no rate"),
                        nuovo("EVM_CPI_UNDEFINED", "CPI non calcolabile", nullptr, nullptr, "info")};
    EXPECT_EQ(r.ricalcola(kSulloSnapshot, lista), esito(3, 0, 0));
    // The list is newest first and the three issues were inserted in list order, so index 1 is the
    // middle one, "Resource B has no rate".
    const int64_t b = esito_ok("elenco_problemi", r.p.argomenti())[1]["id"];
    // Acceptance needs a suitable role, so a supervisor is created just for this step.
    esito_ok("accetta_problema",
             r.p.argomenti({{"attoreId", utente(r.p, "sara", "supervisore")}, {"id", b}, {"motivo", "x"}}));
    // Taken after the acceptance, so the comparison also proves that the accepted state and the
    // name stay on the row of Resource B.
    const auto prima = r.righe();
    ASSERT_EQ(prima.size(), 3u);
    // The second round would reveal a recompute that leaves the register right but prepares a
    // different result for the next one.
    for (int volta = 0; volta < 2; ++volta) {
        EXPECT_EQ(r.ricalcola(kSulloSnapshot, lista), esito(0, 0, 0));
        EXPECT_EQ(r.righe(), prima);
    }
}

// Every refused list must leave the register as it was, including the effects of the valid issues
// in it.
TEST(RegistroQualita, RicalcoloRifiutatoNonScriveNulla) {
    // Placed ahead of a faulty issue, it would remain as a new row if issues were written one by
    // one without undoing them.
    const Json valida = nuovo("A", "a");
    const struct {
        const char* nome;
        Json problemi;
        std::string source;
        // The complete error text, which also fixes which check speaks first when a list has
        // several faults.
        std::string errore;
    } casi[] = {
        {"unknown source", Json::array({valida}), "manuale", "fonte non valida: manuale"},
        {"first invalid issue wins, severity before category",
         {valida, nuovo("B", "b", nullptr, nullptr, "alta", "agile"), nuovo("C", "c", nullptr, nullptr, "info", "x")},
         "motore", "gravità non valida: alta"},
        {"agile refused", {valida, nuovo("B", "b", nullptr, nullptr, "info", "agile")}, "motore",
         "categoria non valida: agile"},
        {"scope naming no row",
         {valida, [] {
              // `nuovo` has no parameter for the scope, so the key is overwritten with an id that
              // names no row.
              Json p = nuovo("B", "b");
              p["scopeId"] = 4242;
              return p;
          }()},
         "motore", "un elemento indicato non esiste nel progetto"},
        {"the same full key twice in one list",
         {nuovo("D", "d", "T1", "1"), nuovo("D", "d2", "T1", "1")}, "motore",
         "il problema è già registrato con lo stesso codice sullo stesso task e nodo WBS"},
        {"the full key of another source's row",
         Json::array({nuovo("K", "k", "T1", "1")}), "motore",
         "il problema è già registrato con lo stesso codice sullo stesso task e nodo WBS"},
        {"an issue without message",
         Json::array({Json{{"code", "A"}, {"severity", "info"}, {"category", "costi"}}}), "motore",
         "invalid args `problemi` for command `ricalcola_problemi`: missing field `message`"},
    };
    Registro r;
    for (const auto& c : casi) {
        r.svuota();
        // V is in none of the lists, so a recompute that got as far as resolving missing issues
        // would show here as a changed state.
        r.salva({"V", {}, {}, kSulloSnapshot, "motore", "aperta", "v"});
        // Has code, task and node in common with one of the cases but belongs to another source.
        // The recompute cannot match it, and inserting the issue then collides with it.
        r.salva({"K", "T1", "1", kSulloSnapshot, "import_piano", "aperta", "k"});
        const auto prima = r.righe();
        // An issue with both task and node may exist once even across sources, while the Q007
        // issues of the other tests, without either, may repeat under different messages.
        EXPECT_EQ(r.errore_ricalcolo(c.problemi, c.source), c.errore) << c.nome;
        EXPECT_EQ(r.righe(), prima) << c.nome;
    }
}

// A snapshot id naming no snapshot matches nothing; only an insertion trips on it.
TEST(RegistroQualita, SnapshotInesistente) {
    Registro r;
    // Built by hand because `ricalcola` can send only the registry's own snapshot or null.
    auto argomenti = [&](Json problemi) {
        return r.p.argomenti({{"snapshotId", 4242}, {"source", "motore"}, {"problemi", problemi}});
    };
    // With no rows to match and nothing to insert, the unknown id goes unnoticed and the counters
    // are zero.
    EXPECT_EQ(esito_ok("ricalcola_problemi", argomenti(Json::array())), esito(0, 0, 0));
    EXPECT_EQ(esito_errore("ricalcola_problemi", argomenti(Json::array({nuovo("A", "a")}))),
              "un elemento indicato non esiste nel progetto");
}

TEST(RegistroQualita, ElencoEConteggio) {
    Registro r;
    // The text comparison requires all three counters, in this order, even when they are zero.
    EXPECT_EQ(esito_ok("conteggio_problemi", r.p.argomenti()).dump(), R"({"critici":0,"avvisi":0,"info":0})");
    EXPECT_EQ(esito_ok("elenco_problemi", r.p.argomenti()), Json::array());

    // Has another source and no snapshot, so the recompute below leaves it open and it still
    // counts as a warning.
    r.salva({"A", {}, {}, kSenzaSnapshot, "import_workbook", "aperta", "a"});
    r.salva({"B", {}, {}, kSulloSnapshot, "motore", "accettata", "b", "Ada"});
    r.salva({"C", {}, {}, kSulloSnapshot, "motore", "risolta", "c"});
    // D, E and F are new, while C matches the resolved row stored above. B is missing from the
    // list and is therefore resolved.
    Json problemi = {nuovo("D", "d", "T1", "1", "critico", "date"), nuovo("E", "e", nullptr, nullptr, "critico"),
                     nuovo("F", "f", nullptr, nullptr, "info"), nuovo("C", "c")};
    problemi[0]["scopeId"] = r.perimetro;
    problemi[0]["suggestion"] = "fai qualcosa";
    // An unknown key must be accepted without an error and must not appear in the stored record.
    problemi[0]["ignorata"] = true;
    // Reopens C, resolves B; only open issues count.
    EXPECT_EQ(r.ricalcola(kSulloSnapshot, problemi), esito(3, 1, 1));
    // Critical are D and E, warnings are A and the reopened C, info is F. B no longer counts
    // because it was just resolved.
    EXPECT_EQ(esito_ok("conteggio_problemi", r.p.argomenti()).dump(), R"({"critici":2,"avvisi":2,"info":1})");

    const Json elenco = esito_ok("elenco_problemi", r.p.argomenti());
    std::vector<std::string> codici;
    for (const auto& e : elenco) codici.push_back(e["code"]);
    // Newest first. C was reopened in its old row, so it keeps its place before the new issues
    // instead of moving to the front.
    EXPECT_EQ(codici, (std::vector<std::string>{"F", "E", "D", "C", "B", "A"}));
    // Index 2 is D, the one issue with task, node, scope and suggestion filled in. It is copied so
    // that the time can be replaced.
    Json d = elenco[2];
    EXPECT_FALSE(d["createdAt"].get<std::string>().empty());
    // The creation time differs from run to run. It is checked for being present and then set to a
    // fixed text, so the rest can be compared whole.
    d["createdAt"] = "T";
    // The id is taken from the answer itself, so its value is not tested, only its place in the
    // record.
    const Json atteso = {{"id", d["id"]},           {"snapshotId", r.snapshot},  {"code", "D"},
                         {"severity", "critico"},   {"category", "date"},        {"taskUid", "T1"},
                         {"wbsCodice", "1"},        {"scopeId", r.perimetro},    {"message", "d"},
                         {"suggestion", "fai qualcosa"}, {"state", "aperta"},    {"acceptedBy", nullptr},
                         {"acceptedReason", nullptr}, {"acceptedAt", nullptr},   {"resolvedAt", nullptr},
                         {"source", "motore"},      {"createdAt", "T"}};
    // Comparing the texts also fixes the order of the keys and rejects any extra one.
    EXPECT_EQ(d.dump(), atteso.dump());
}

TEST(RegistroQualita, AccettazioneRiservataASupervisoreECoordinatore) {
    Registro r;
    r.salva({"A", {}, {}, kSulloSnapshot, "motore", "aperta", "a"});
    const int64_t id = esito_ok("elenco_problemi", r.p.argomenti())[0]["id"];
    const int64_t pe = utente(r.p, "pe", "project_engineer");
    // The actor is a Json value so that a missing user can be passed as null.
    auto accetta = [&](Json attore, const std::string& motivo) {
        return r.p.argomenti({{"attoreId", attore}, {"id", id}, {"motivo", motivo}});
    };
    // The first case has neither a user nor a usable reason and expects the error about the user:
    // the actor is checked before the reason. The administrator is refused as well, since that
    // role does not include the two required ones.
    const struct {
        Json attore;
        std::string motivo;
        std::string errore;
    } rifiuti[] = {
        {nullptr, " ", "azione riservata a ruoli specifici: seleziona l'utente attivo"},
        {4242, "ok", "utente attivo non trovato"},
        {pe, "ok", "Utente pe non ha nessuno dei ruoli richiesti (supervisore, coordinatore_piano)"},
        {r.p.amministratore(), "ok",
         "Administrator non ha nessuno dei ruoli richiesti (supervisore, coordinatore_piano)"},
    };
    for (const auto& c : rifiuti) EXPECT_EQ(esito_errore("accetta_problema", accetta(c.attore, c.motivo)), c.errore);
    // None of the refused calls may have changed the issue, which has to be open for the loop
    // below.
    EXPECT_EQ(r.righe(), (std::vector<std::string>{"A|-|-|S|motore|a|avviso/costi|aperta|-|-"}));

    // Both permitted roles go through the same steps on the same issue, which works because each
    // round ends by reopening it.
    for (const auto& [uid, ruolo] : {std::pair{"sara", "supervisore"}, std::pair{"carlo", "coordinatore_piano"}}) {
        const int64_t attore = utente(r.p, uid, ruolo);
        // A reason made of spaces and tabs counts as empty, even for a user with the right role.
        EXPECT_EQ(esito_errore("accetta_problema", accetta(attore, " \t ")),
                  "il motivo dell'accettazione è obbligatorio");
        // The command answers null, and the reason is stored without its outer spaces, as the
        // check below expects.
        EXPECT_TRUE(esito_ok("accetta_problema", accetta(attore, "  noto al cliente  ")).is_null());
        const Json a = esito_ok("elenco_problemi", r.p.argomenti())[0];
        EXPECT_EQ(a["state"], "accettata");
        // The display name is recorded, not the uid.
        EXPECT_EQ(a["acceptedBy"], "Utente " + std::string(uid));
        EXPECT_EQ(a["acceptedReason"], "noto al cliente");
        // Only the length is checked, because the time varies: a text such as 2024-01-02T00:00:00Z
        // has 20 characters.
        EXPECT_EQ(a["acceptedAt"].get<std::string>().size(), 20u);
        // Only an open issue can be accepted.
        EXPECT_EQ(esito_errore("accetta_problema", accetta(attore, "ancora")), "anomalia non trovata o non aperta");
        // Without this the second user would find the issue already accepted and the round would
        // fail.
        esito_ok("riapri_problema", r.p.argomenti({{"id", id}}));
    }
}

TEST(RegistroQualita, AccettazioneERiaperturaDiIssueNonAdatte) {
    Registro r;
    const int64_t sara = utente(r.p, "sara", "supervisore");
    // One issue for each state, so that accepting and reopening can be tried from every one of
    // them.
    r.salva({"A", {}, {}, kSulloSnapshot, "motore", "aperta", "a"});
    r.salva({"B", {}, {}, kSulloSnapshot, "motore", "accettata", "b", "Ada"});
    r.salva({"C", {}, {}, kSulloSnapshot, "motore", "risolta", "c", "Ada"});
    const Json elenco = esito_ok("elenco_problemi", r.p.argomenti());
    // The newest comes first, so the ids are read in the reverse of the order in which the issues
    // were saved.
    const int64_t c = elenco[0]["id"], b = elenco[1]["id"], a = elenco[2]["id"];
    auto accetta = [&](int64_t id) { return r.p.argomenti({{"attoreId", sara}, {"id", id}, {"motivo", "m"}}); };
    auto riapri = [&](int64_t id) { return r.p.argomenti({{"id", id}}); };

    // An accepted issue, a resolved one and an id that does not exist all get the same message, so
    // the caller cannot tell the cases apart.
    for (const int64_t id : {b, c, int64_t{4242}})
        EXPECT_EQ(esito_errore("accetta_problema", accetta(id)), "anomalia non trovata o non aperta") << id;
    // Reopening is refused only for an issue that is already open or unknown.
    for (const int64_t id : {a, int64_t{4242}})
        EXPECT_EQ(esito_errore("riapri_problema", riapri(id)), "anomalia non trovata o già aperta") << id;

    // Both an accepted and a resolved issue can be reopened by hand.
    EXPECT_TRUE(esito_ok("riapri_problema", riapri(b)).is_null());
    EXPECT_TRUE(esito_ok("riapri_problema", riapri(c)).is_null());
    // Reopening by hand clears the name and the resolution time. This differs from a reopening by
    // recompute, which keeps the acceptance.
    EXPECT_EQ(r.righe(), (std::vector<std::string>{"A|-|-|S|motore|a|avviso/costi|aperta|-|-",
                                                   "B|-|-|S|motore|b|avviso/costi|aperta|-|-",
                                                   "C|-|-|S|motore|c|avviso/costi|aperta|-|-"}));
    // `righe` shows only who accepted, so the reason and the time are checked here on the records
    // themselves.
    for (const auto& e : esito_ok("elenco_problemi", r.p.argomenti())) {
        EXPECT_TRUE(e["acceptedReason"].is_null());
        EXPECT_TRUE(e["acceptedAt"].is_null());
    }
}

}  // namespace
}  // namespace orvanta
