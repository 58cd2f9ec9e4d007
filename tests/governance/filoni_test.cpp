// Workstreams, the tasks assigned to them and the gates between them.
#include <gtest/gtest.h>

#include "tests/supporto/chiamata.hpp"
#include "tests/supporto/piano_sql.hpp"
#include "tests/supporto/progetto_prova.hpp"

namespace orvanta::test {
namespace {

// Drives the workstream and gate commands through esito_ok and esito_errore against a temporary
// project, and pins their exact answers and error texts. Workstreams are created first because
// task assignment and gates refer to them by the id that creation returns. The refusal tables
// combine several bad values in one call, so the message that comes back reveals which check runs
// first. After changes and refusals the listings are read again to see what was stored.
const std::string kFiloneNonTrovato = "filone non trovato nel progetto";

// Default arguments form a valid workstream, so a case overrides just the fields it is about. The
// null default for valore stands for a workstream with no planned value, which is distinct from 0.
Json filone(Json nome, Json tipo = "costruzione", Json metodo = "unita_fisiche", Json valore = nullptr) {
    return {{"nome", nome},
            {"tipo", tipo},
            {"metodoMisura", metodo},
            {"plannedUnitValue", valore},
            {"scopeVariabile", false}};
}

TEST(Filoni, CreazioneRifiutataNellOrdineDeiControlli) {
    ProgettoProva p;
    // This workstream has to exist before the table runs, because the fifth case needs a name to
    // collide with.
    esito_ok("crea_filone", p.argomenti(filone("Civile")));
    // Each of the first four rows also carries the faults of later checks, which fixes the order:
    // name, kind, method, value, then duplicate name. "Civile" with -1 reports the value and not
    // the duplicate; with 0 the value passes and the duplicate is reached. Kind and method are
    // matched exactly, so "Costruzione" and "flusso " are refused, whereas the name is trimmed,
    // no-break space and tab included. A newline inside the name is not trimmed away but refused.
    const struct {
        Json argomenti;
        std::string errore;
    } casi[] = {
        {filone(" \u3000", "x", "y", -1), "il nome del filone è obbligatorio"},
        {filone("Nuovo", "Costruzione", "y", -1), "tipo di filone non valido: Costruzione"},
        {filone("Nuovo", "software", "flusso ", -1), "metodo di misura non valido: flusso "},
        {filone("Civile", "software", "flusso", -1), "il valore pianificato per unità deve essere positivo o zero"},
        {filone("\u00a0Civile\t", "altro", "flusso", 0), "esiste già un filone chiamato «Civile»"},
        {filone("Ri\nga"), "il nome del filone non può contenere caratteri di controllo"},
    };
    for (const auto& c : casi) EXPECT_EQ(esito_errore("crea_filone", p.argomenti(c.argomenti)), c.errore);
    // The single entry is the one created at the start, so none of the refused calls left a row
    // behind.
    EXPECT_EQ(esito_ok("elenco_filoni", p.argomenti()).size(), 1u);
}

TEST(Filoni, ElencoPerNome) {
    ProgettoProva p;
    Json software = filone(" Software ⚙️\u2003", "software", "story_point", 0);
    software["scopeVariabile"] = true;
    const int64_t s = esito_ok("crea_filone", p.argomenti(software)).get<int64_t>();
    // "civile" and "Civile" live side by side: the duplicate check is case-sensitive.
    const int64_t c = esito_ok("crea_filone", p.argomenti(filone("civile", "automazione", "flusso"))).get<int64_t>();
    const int64_t m =
        esito_ok("crea_filone", p.argomenti(filone("Civile", "altro", "milestone_pesate", 12.5))).get<int64_t>();
    // Creation order was s, c, m, but the listing is by name in byte order: "Civile", "Software
    // ⚙️", "civile", with capitals ahead of lower case. The emoji survives while the blanks around
    // it are gone.
    const Json atteso = {
        {{"id", m},
         {"nome", "Civile"},
         {"tipo", "altro"},
         {"metodoMisura", "milestone_pesate"},
         {"plannedUnitValue", 12.5},
         {"scopeVariabile", false}},
        {{"id", s},
         {"nome", "Software ⚙️"},
         {"tipo", "software"},
         {"metodoMisura", "story_point"},
         {"plannedUnitValue", 0.0},
         {"scopeVariabile", true}},
        {{"id", c},
         {"nome", "civile"},
         {"tipo", "automazione"},
         {"metodoMisura", "flusso"},
         {"plannedUnitValue", nullptr},
         {"scopeVariabile", false}},
    };
    // Dumped text is stricter than comparing values: 0 and 0.0 are equal as Json numbers but print
    // differently, so this also pins that planned values come back as reals.
    EXPECT_EQ(esito_ok("elenco_filoni", p.argomenti()).dump(), atteso.dump());
}

TEST(Filoni, AssegnazioneDeiTask) {
    ProgettoProva p;
    int64_t altrui = 0;
    {
        PianoSql piano(p.percorso());
        piano.task({.uid = "1"});
        piano.task({.uid = "10", .riepilogo = true});
        piano.conn().esegui("INSERT INTO project (name, source_type) VALUES ('Altro', 'manuale')");
        // The argument ultimo_id() is evaluated before this insert runs, so it is still the id of
        // project 'Altro'. The next read, after the insert, yields the id of the foreign
        // workstream.
        piano.conn().modifica(
            "INSERT INTO workstream (project_id, name, kind, measure_method) VALUES (?1, 'X', 'altro', 'flusso')",
            piano.conn().ultimo_id());
        altrui = piano.conn().ultimo_id();
    }
    const int64_t civile = esito_ok("crea_filone", p.argomenti(filone("Civile"))).get<int64_t>();
    auto assegna = [&](const std::string& uid, Json id) { return p.argomenti({{"taskUid", uid}, {"filoneId", id}}); };
    // Answers "assente" when the uid is not listed, so a task that is missing altogether cannot
    // pass for one whose workstream is null.
    auto filone_di = [&](const std::string& uid) {
        for (const Json& t : esito_ok("task_evm_elenco", p.argomenti()))
            if (t["uid"] == uid) return t["filone"];
        return Json("assente");
    };
    // Repeating the same assignment succeeds both times and answers null: it is not treated as an
    // error or a change of state.
    for (int volta = 0; volta < 2; ++volta) EXPECT_EQ(esito_ok("assegna_task_a_filone", assegna("1", civile)), nullptr);
    esito_ok("assegna_task_a_filone", assegna("10", civile));  // a summary task like any other
    EXPECT_EQ(filone_di("1"), "Civile");
    EXPECT_EQ(filone_di("10"), "Civile");

    // A workstream of another project gets the same answer as one that does not exist. When both
    // task and workstream are unknown, as in "99" with 999, the workstream error wins, so it is
    // checked first.
    const struct {
        std::string uid;
        Json id;
        std::string errore;
    } rifiuti[] = {
        {"99", civile, "task non trovato nel progetto"},
        {" 1", civile, "task non trovato nel progetto"},  // keys are exact
        {"1", altrui, kFiloneNonTrovato},
        {"99", 999, kFiloneNonTrovato},
    };
    for (const auto& r : rifiuti) EXPECT_EQ(esito_errore("assegna_task_a_filone", assegna(r.uid, r.id)), r.errore);
    EXPECT_EQ(filone_di("1"), "Civile");

    // An explicit null and an omitted filoneId both detach the task; the two checks below expect
    // null for each.
    esito_ok("assegna_task_a_filone", assegna("1", nullptr));
    esito_ok("assegna_task_a_filone", p.argomenti({{"taskUid", "10"}}));
    EXPECT_EQ(filone_di("1"), nullptr);
    EXPECT_EQ(filone_di("10"), nullptr);
}

TEST(Filoni, Gate) {
    ProgettoProva p;
    const int64_t civile = esito_ok("crea_filone", p.argomenti(filone("Civile"))).get<int64_t>();
    const int64_t impianti = esito_ok("crea_filone", p.argomenti(filone("Impianti"))).get<int64_t>();
    auto gate = [&](int64_t da, int64_t a, Json descrizione, Json data, Json buffer) {
        return p.argomenti({{"daFiloneId", da},
                            {"aFiloneId", a},
                            {"descrizione", descrizione},
                            {"dataGate", data},
                            {"bufferGiorni", buffer}});
    };
    // Every row but the last has -1 as buffer, yet another error is reported, so the buffer is
    // checked last. Two equal ids are refused before either is looked up: 999 and 999 gives the
    // "due filoni diversi" message, not the missing workstream.
    const struct {
        Json argomenti;
        std::string errore;
    } rifiuti[] = {
        {gate(999, 999, nullptr, nullptr, -1), "un gate deve collegare due filoni diversi"},
        {gate(999, impianti, nullptr, nullptr, -1), kFiloneNonTrovato},
        {gate(civile, 999, nullptr, nullptr, -1), kFiloneNonTrovato},
        {gate(civile, impianti, nullptr, nullptr, -0.5), "il buffer del gate deve essere positivo o zero"},
    };
    for (const auto& r : rifiuti) EXPECT_EQ(esito_errore("crea_gate", p.argomenti(r.argomenti)), r.errore);

    const int64_t marzo =
        esito_ok("crea_gate", gate(civile, impianti, " consegna locali ", "2025-03-01", 0)).get<int64_t>();
    // A description made of blanks is stored as null, and a gate may have no date at all.
    const int64_t senza = esito_ok("crea_gate", gate(impianti, civile, "\u3000", nullptr, 2.5)).get<int64_t>();
    const int64_t gennaio = esito_ok("crea_gate", gate(impianti, civile, nullptr, "2025-01-15", 1)).get<int64_t>();
    // The date is accepted as free text, leading blank included; gates do not normalise it.
    const int64_t digitata = esito_ok("crea_gate", gate(civile, impianti, nullptr, " 31/12/2025", 1)).get<int64_t>();
    const Json elenco = esito_ok("elenco_gate", p.argomenti());
    std::vector<int64_t> ordine;
    for (const Json& g : elenco) ordine.push_back(g["id"]);
    // The blank in " 31/12/2025" sorts before the digit 2, so that gate precedes "2025-01-15"
    // although its day is later. The gate without a date comes last.
    EXPECT_EQ(ordine, (std::vector<int64_t>{digitata, gennaio, marzo, senza}));  // text order of what was sent
    EXPECT_EQ(elenco[0]["dataGate"], " 31/12/2025");                             // kept as sent
    EXPECT_EQ(elenco[2].dump(), Json({{"id", marzo},
                                      {"daFiloneId", civile},
                                      {"daFilone", "Civile"},
                                      {"aFiloneId", impianti},
                                      {"aFilone", "Impianti"},
                                      {"descrizione", "consegna locali"},
                                      {"dataGate", "2025-03-01"},
                                      {"bufferGiorni", 0.0}})
                                    .dump());
    EXPECT_EQ(elenco[3]["descrizione"], nullptr);
    EXPECT_EQ(elenco[3]["dataGate"], nullptr);
    EXPECT_EQ(elenco[3]["bufferGiorni"], 2.5);
}

}  // namespace
}  // namespace orvanta::test
