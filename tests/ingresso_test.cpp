// What a call brings in: a body that cannot be read says what is wrong with
// it, errors quote at most a short, escaped piece of the input, and names
// and codes refuse control characters. Through the real dispatcher, as
// orvanta-cmd and the bridge call it.
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>

#include "app/comandi/dispatcher.hpp"
#include "tests/supporto/chiamata.hpp"
#include "tests/supporto/progetto_prova.hpp"

namespace orvanta {
namespace {

// `livelli` containers one inside the other around 1.
std::string annidato(std::size_t livelli, const std::string& apre = "[", const std::string& chiude = "]") {
    // Plain loops keep even 100000 levels cheap to build, with no recursion here. With `{"a":` and
    // `}` as the pieces, annidato(2) gives {"a":{"a":1}}. The inner 1 is no container, so
    // `livelli` is exactly the depth that the limit counts.
    std::string testo;
    for (std::size_t i = 0; i < livelli; ++i) testo += apre;
    testo += "1";
    for (std::size_t i = 0; i < livelli; ++i) testo += chiude;
    return testo;
}

// Shows that a body was read: this error arises once parsing is over and the keys are looked up.
// The cases with 256 levels expect it as proof that the limit lets them through, and [1,2] as
// proof that an array is handled like an object without the key.
constexpr const char* kSenzaPercorso =
    "invalid args `percorso` for command `apri_progetto`: command apri_progetto missing required key percorso";

// `corpo` is raw text because a Json value could not hold broken syntax. `descrizione` also
// becomes part of the test's name, so two cases must not share one.
struct CasoCorpo {
    const char* descrizione;
    std::string corpo;
    std::string errore;
};

// GoogleTest finds this through argument-dependent lookup, so it must stay in the namespace of
// CasoCorpo. Without it a failure would show the struct as raw bytes.
void PrintTo(const CasoCorpo& c, std::ostream* os) { *os << c.descrizione; }

const CasoCorpo kCorpi[] = {
    {"not JSON", "{percorso", "il corpo della chiamata non è JSON valido (errore al byte 2)"},
    {"empty", "", "il corpo della chiamata non è JSON valido (errore al byte 1)"},
    {"text after the value", R"({"percorso":"/x"} x)", "il corpo della chiamata non è JSON valido (errore al byte 19)"},
    {"lone surrogate escape", R"({"percorso":"\ud800"})", "il corpo della chiamata non è JSON valido (errore al byte 20)"},
    {"invalid UTF-8", "{\"percorso\":\"\xff\"}", "il corpo della chiamata contiene testo non UTF-8 (byte 14)"},
    {"overlong UTF-8", "{\"percorso\":\"\xc0\xaf\"}", "il corpo della chiamata contiene testo non UTF-8 (byte 14)"},
    {"number too large", R"({"percorso":1e400})", "il corpo della chiamata contiene un numero fuori intervallo: 1e400"},
    {"number too small", R"({"percorso":[-1e400]})", "il corpo della chiamata contiene un numero fuori intervallo: -1e400"},
    {"number with a long text", "[1" + std::string(500, '0') + "e400]",
     "il corpo della chiamata contiene un numero fuori intervallo: 1" + std::string(199, '0') + "…"},
    {"256 levels are read", annidato(256), kSenzaPercorso},
    {"257 levels are refused", annidato(257), "il corpo della chiamata supera i 256 livelli di annidamento"},
    {"256 levels of objects are read", annidato(256, R"({"a":)", "}"), kSenzaPercorso},
    {"257 levels of objects are refused", annidato(257, R"({"a":)", "}"),
     "il corpo della chiamata supera i 256 livelli di annidamento"},
    {"100000 levels", annidato(100000), "il corpo della chiamata supera i 256 livelli di annidamento"},
    {"a JSON value that is not an object", "[1,2]", kSenzaPercorso},
};

class CorpiIllegibili : public ::testing::TestWithParam<CasoCorpo> {};

TEST_P(CorpiIllegibili, DiconoCosaNonVa) {
    // The body goes in as text, since building it through Json would fail or repair it before the
    // dispatcher saw it.
    const EsitoComando esito = chiama_comando("apri_progetto", GetParam().corpo);
    EXPECT_FALSE(esito.riuscito);
    EXPECT_EQ(esito.errore, GetParam().errore);
}

// Test names may hold only letters, digits and underscores, and must differ within the suite:
// "invalid UTF-8" becomes invalid_UTF_8.
INSTANTIATE_TEST_SUITE_P(Ingresso, CorpiIllegibili, ::testing::ValuesIn(kCorpi), [](const auto& info) {
    std::string nome = info.param.descrizione;
    for (auto& c : nome)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return nome;
});

// An error quotes at most 200 characters of what it was given, with its
// control characters written as escapes: a megabyte in is not a megabyte out.
TEST(Ingresso, GliErroriCitanoPocoEInChiaro) {
    test::ProgettoProva p;
    const std::string lungo(1 << 20, 'x');
    const std::string cento_x(100, 'x');
    // The limit counts characters of the input before escaping: the holiday's \x07 counts as one
    // though it prints as six, leaving room for 199 x. For the wrong type the opening quote is
    // counted too, hence 199 again. The predecessor loses its leading tab, then 100 x, DEL and 99
    // x make 200. The path has 13 characters and a newline, which leaves 186.
    const struct {
        const char* descrizione;
        std::string nome;
        Json argomenti;
        std::string errore;
    } casi[] = {
        {"a long text where a number belongs", "task_imposta_nome", p.argomenti({{"id", lungo}, {"nome", "a"}}),
         "invalid args `id` for command `task_imposta_nome`: invalid type: string \"" + std::string(199, 'x') +
             "…, expected i64"},
        {"control characters where a number belongs", "task_imposta_nome",
         p.argomenti({{"id", "a\x01" "b\nc"}, {"nome", "a"}}),
         R"(invalid args `id` for command `task_imposta_nome`: invalid type: string "a\u0001b\nc", expected i64)"},
        {"a long unknown command", lungo, Json::object(), "Command " + std::string(200, 'x') + "… not found"},
        {"an unknown command with control characters", "comando\r\n\x1b[31m", Json::object(),
         R"(Command comando\r\n\u001b[31m not found)"},
        {"a holiday that is no date", "crea_calendario",
         p.argomenti({{"nome", "S"}, {"maschera", 31}, {"festivi", {"\x07" + lungo}}}),
         "festivo non valido: \\u0007" + std::string(199, 'x') + "…"},
        {"a predecessor text that cannot be read", "task_imposta_predecessori",
         p.argomenti({{"id", 1}, {"predecessori", "\t" + cento_x + "\x7f" + cento_x}}),
         "predecessore «" + cento_x + "\\u007f" + std::string(99, 'x') + "…» non riconosciuto (atteso es. 3, 5SS, 7FS+2g)"},
        {"a missing file", "apri_progetto", Json{{"percorso", "/nonexistent/\n" + lungo}},
         "il file /nonexistent/\\n" + std::string(186, 'x') + "… non esiste"},
    };
    // Must run before the loop: the predecessor case addresses a task by id 1.
    test::esito_ok("crea_task", p.argomenti({{"input", {{"nome", "Scavo"}}}}));
    for (const auto& c : casi) EXPECT_EQ(test::esito_errore(c.nome, c.argomenti), c.errore) << c.descrizione;
}

// Names and codes refuse NUL, the other C0 controls, DEL and the C1
// controls; nothing is written. Blanks around a name are trimmed as before.
TEST(Ingresso, NomiECodiciRifiutanoICaratteriDiControllo) {
    test::ProgettoProva p;
    const int64_t admin = p.amministratore();
    // Kept as text and compared after the refusals, so the check holds whatever tasks the project
    // starts with.
    const std::string prima = test::esito_ok("elenca_task", p.argomenti()).dump();
    // Strings with a NUL are built with an explicit length, because the plain constructor would
    // stop at the NUL and pass "1" or an empty name. The bytes c2 85 are U+0085, a C1 control that
    // takes two bytes in UTF-8, so a check of single bytes below 0x20 would miss it. Literals such
    // as "\x85" "1" are split to keep the next character out of the hex escape.
    const struct {
        std::string nome;
        Json argomenti;
        std::string errore;
    } casi[] = {
        {"crea_wbs", p.argomenti({{"codice", std::string("1\0", 2)}, {"nome", "Opere"}}),
         "il codice WBS non può contenere caratteri di controllo"},
        {"crea_wbs", p.argomenti({{"codice", "1"}, {"nome", std::string("\0\0\0", 3)}}),
         "il nome del nodo WBS non può contenere caratteri di controllo"},
        {"crea_task", p.argomenti({{"input", {{"nome", "\x07"}}}}),
         "il nome del task non può contenere caratteri di controllo"},
        {"crea_risorsa", p.argomenti({{"nome", "Gru\xc2\x85" "1"}}),
         "il nome della risorsa non può contenere caratteri di controllo"},
        {"crea_calendario", p.argomenti({{"nome", "Turno\nnotte"}, {"maschera", 31}, {"festivi", Json::array()}}),
         "il nome dello schema non può contenere caratteri di controllo"},
        {"crea_perimetro", p.argomenti({{"nome", "\x1b[31mRosso"}, {"codiceWbs", "1"}}),
         "il nome del perimetro non può contenere caratteri di controllo"},
        {"crea_utente",
         p.argomenti({{"attoreId", admin}, {"uid", "pe\x7f"}, {"nome", "Pe"}, {"password", "abcd"},
                      {"ruoli", {"supervisore"}}}),
         "l'identificativo dell'utente non può contenere caratteri di controllo"},
        {"crea_utente",
         p.argomenti({{"attoreId", admin}, {"uid", "pe"}, {"nome", "P\x01"}, {"password", "abcd"},
                      {"ruoli", {"supervisore"}}}),
         "il nome dell'utente non può contenere caratteri di controllo"},
    };
    for (const auto& c : casi) EXPECT_EQ(test::esito_errore(c.nome, c.argomenti), c.errore) << c.nome;
    EXPECT_EQ(test::esito_ok("wbs_elenco", p.argomenti()), Json::array());
    EXPECT_EQ(test::esito_ok("risorse_elenco", p.argomenti()), Json::array());
    // The one user left is the administrator who acted in both refused calls.
    EXPECT_EQ(test::esito_ok("utenti_elenco", p.argomenti()).size(), 1u);
    EXPECT_EQ(test::esito_ok("elenca_task", p.argomenti()).dump(), prima);

    // The tab is a control character too, yet it is accepted here because trimming comes before
    // the check. The no-break space at the end goes the same way.
    const int64_t task = test::esito_ok("crea_task", p.argomenti({{"input", {{"nome", "\tScavo\u00a0"}}}}))["id"];
    EXPECT_EQ(test::esito_errore("task_imposta_nome", p.argomenti({{"id", task}, {"nome", "a\x7f" "b"}})),
              "il nome del task non può contenere caratteri di controllo");
    // Checks two things at once: the name was stored trimmed, and the refused rename did not touch
    // it.
    EXPECT_EQ(test::esito_ok("elenca_task", p.argomenti())[0]["nome"], "Scavo");

    test::CartellaTemporanea dir;
    const std::string nuovo = dir.percorso("nuovo.orvanta");
    // A trailing NUL is not trimmed like a blank: it reaches the check and is refused, and no
    // project file is left behind.
    EXPECT_EQ(test::esito_errore("nuovo_progetto", {{"percorso", nuovo}, {"nome", std::string("P\0", 2)}}),
              "il nome del progetto non può contenere caratteri di controllo");
    EXPECT_FALSE(std::filesystem::exists(nuovo));
}

}  // namespace
}  // namespace orvanta
