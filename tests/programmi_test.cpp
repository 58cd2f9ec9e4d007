// The whole programs: orvanta-cmd and orvanta-bridge answer a damaged stored
// text instead of ending, and the bridge serves only its own page.
#include <gtest/gtest.h>

#include "app/versione.hpp"
#include "db/core/apertura.hpp"
#include "tests/supporto/chiamata.hpp"
#include "tests/supporto/programmi.hpp"
#include "tests/supporto/progetto_prova.hpp"

namespace orvanta {
namespace {

// What the bridge answers to versione_app.
std::string risposta_versione() { return std::string(R"({"ok":true,"valore":")") + kVersioneApp + "\"}"; }

constexpr const char* kSostituto = "\xEF\xBF\xBD";  // U+FFFD

// A project whose task name and whose only other user's name hold bytes
// that are not UTF-8, as a file written by another tool may.
struct ProgettoGuasto {
    test::ProgettoProva p;
    int64_t utente = 0;

    // Both records are created by the commands with valid names and damaged afterwards by SQL,
    // because the commands take JSON, whose parser refuses bytes that are not UTF-8.
    ProgettoGuasto() {
        test::esito_ok("crea_task", p.argomenti({{"input", {{"nome", "Scavo"}}}}));
        test::esito_ok("crea_utente", p.argomenti({{"attoreId", p.amministratore()}, {"uid", "pe"}, {"nome", "Pe"},
                                                   {"password", "abcd"}, {"ruoli", {"supervisore"}}}));
        auto conn = apri_database(p.percorso(), Creazione::Vietata);
        // The cast keeps the bytes as they are and only marks them as text. 0xFF, like 0xC0 in the
        // next statement, can never occur in UTF-8. No WHERE is needed, as the project has a
        // single task.
        conn->esegui("UPDATE task SET name = CAST(X'5363ff61766f' AS TEXT)");
        conn->esegui("UPDATE user_profile SET display_name = CAST(X'50c0' AS TEXT) WHERE user_uid = 'pe'");
        utente = conn->intero("SELECT id FROM user_profile WHERE user_uid = 'pe'");
    }
    // A call that fails on the damaged name: the user lacks the role.
    Json senza_ruolo() const {
        // The acting user is only a supervisore, so the refusal quotes the damaged name: the error
        // path is tested as well as the normal result.
        return p.argomenti({{"attoreId", utente}, {"uid", "x"}, {"nome", "X"}, {"password", "abcd"},
                            {"ruoli", {"supervisore"}}});
    }
};

// Each invalid byte is replaced by one U+FFFD and the letters around it are kept.
const std::string kNomeRipulito = std::string("Sc") + kSostituto + "avo";
const std::string kErroreRipulito =
    std::string("P") + kSostituto + " non ha nessuno dei ruoli richiesti (amministratore)";

TEST(Programmi, OrvantaCmdRispondeConUnTestoGuasto) {
    ProgettoGuasto g;
    const auto elenco = test::esegui_programma("orvanta-cmd", {"elenca_task", g.p.argomenti().dump()});
    // A damaged name is no failure: the program must still end with code 0 and print JSON that can
    // be parsed.
    ASSERT_EQ(elenco.codice, 0) << elenco.errori;
    EXPECT_EQ(Json::parse(elenco.standard)[0]["nome"], kNomeRipulito);

    const auto rifiuto = test::esegui_programma("orvanta-cmd", {"crea_utente", g.senza_ruolo().dump()});
    // A refused command ends with code 1 and puts its message, followed by a newline, on the error
    // stream.
    EXPECT_EQ(rifiuto.codice, 1);
    EXPECT_EQ(rifiuto.errori, kErroreRipulito + "\n");
}

TEST(Programmi, IlPonteRispondeConUnTestoGuastoEResta) {
    ProgettoGuasto g;
    test::PonteProva ponte;
    const auto elenco = ponte.posta("/invoke/elenca_task", g.p.argomenti().dump());
    ASSERT_EQ(elenco.stato, 200);
    // The bridge wraps the result in "valore", while orvanta-cmd prints it bare; the cleaned name
    // must be the same in both.
    EXPECT_EQ(Json::parse(elenco.corpo)["valore"][0]["nome"], kNomeRipulito);

    const auto rifiuto = ponte.posta("/invoke/crea_utente", g.senza_ruolo().dump());
    EXPECT_EQ(Json::parse(rifiuto.corpo), (Json{{"ok", false}, {"errore", kErroreRipulito}}));

    // What once ended the bridge: a body nested a hundred thousand levels deep.
    const auto profondo = ponte.posta("/invoke/apri_progetto", std::string(100000, '[') + std::string(100000, ']'));
    // The body is refused for its depth, with an ordinary answer, before it is treated as
    // arguments.
    EXPECT_EQ(Json::parse(profondo.corpo),
              (Json{{"ok", false}, {"errore", "il corpo della chiamata supera i 256 livelli di annidamento"}}));
    // Asked of the same running bridge, so a correct answer shows that it outlived the calls
    // above.
    EXPECT_EQ(ponte.posta("/invoke/versione_app", "{}").corpo, risposta_versione());
}

// A page of another origin, a rebound host name or a plain form may not
// reach the bridge; its own page may.
TEST(Programmi, IlPonteServeSoloLaSuaPagina) {
    test::PonteProva ponte;
    const std::string porta = std::to_string(ponte.porta());
    const std::string io = "127.0.0.1:" + porta;
    // Writes the request by hand so that each header can be left out or altered. Every header line
    // passed in must end with \r\n, as Content-Length follows directly; that length is taken from
    // the body, so the two agree.
    const auto chiamata = [&](const std::string& intestazioni, const std::string& corpo = "{}") {
        return "POST /invoke/versione_app HTTP/1.1\r\n" + intestazioni +
               "Content-Length: " + std::to_string(corpo.size()) + "\r\n\r\n" + corpo;
    };
    const std::string json = "Content-Type: application/json\r\n";
    const std::string ok = risposta_versione();
    const struct {
        const char* descrizione;
        std::string richiesta;
        int stato;
        std::string corpo;
    } casi[] = {
        {"own page", chiamata("Host: " + io + "\r\nOrigin: http://" + io + "\r\n" + json), 200, ok},
        {"no origin (a script, not a page)", chiamata("Host: " + io + "\r\n" + json), 200, ok},
        {"localhost", chiamata("Host: localhost:" + porta + "\r\nOrigin: http://localhost:" + porta + "\r\n" + json),
         200, ok},
        {"media type with a charset", chiamata("Host: " + io + "\r\nContent-Type: Application/JSON; charset=utf-8\r\n"),
         200, ok},
        {"page on another local port", chiamata("Host: " + io + "\r\nOrigin: http://127.0.0.1:1\r\n" + json), 403,
         R"({"ok":false,"errore":"richiesta rifiutata: origine http://127.0.0.1:1 non ammessa"})"},
        {"file page", chiamata("Host: " + io + "\r\nOrigin: null\r\n" + json), 403,
         R"({"ok":false,"errore":"richiesta rifiutata: origine null non ammessa"})"},
        {"rebound host name", chiamata("Host: attacco.example:" + porta + "\r\n" + json), 403,
         R"({"ok":false,"errore":"richiesta rifiutata: host attacco.example:)" + porta + R"( non ammesso"})"},
        {"another port in the host", chiamata("Host: 127.0.0.1:1\r\n" + json), 403,
         R"({"ok":false,"errore":"richiesta rifiutata: host 127.0.0.1:1 non ammesso"})"},
        {"no host", chiamata(json), 403, R"({"ok":false,"errore":"richiesta rifiutata: host assente non ammesso"})"},
        {"the page itself from a rebound name", "GET /index.html HTTP/1.1\r\nHost: attacco.example\r\n\r\n", 403,
         R"({"ok":false,"errore":"richiesta rifiutata: host attacco.example non ammesso"})"},
        {"plain form", chiamata("Host: " + io + "\r\nContent-Type: text/plain;charset=UTF-8\r\n"), 415,
         R"({"ok":false,"errore":"richiesta rifiutata: il corpo deve essere application/json"})"},
        {"no media type", chiamata("Host: " + io + "\r\n"), 415,
         R"({"ok":false,"errore":"richiesta rifiutata: il corpo deve essere application/json"})"},
        {"shell service as a form", "POST /shell/domanda HTTP/1.1\r\nHost: " + io +
                                        "\r\nContent-Type: application/x-www-form-urlencoded\r\nContent-Length: 2\r\n\r\n{}",
         415, R"({"ok":false,"errore":"richiesta rifiutata: il corpo deve essere application/json"})"},
        {"body above 64 MB", "POST /invoke/versione_app HTTP/1.1\r\nHost: " + io + "\r\n" + json +
                                 "Content-Length: 67108865\r\n\r\n",
         413, R"({"ok":false,"errore":"richiesta rifiutata: il corpo supera il limite di 64 MB"})"},
        {"length that is no number", "POST /invoke/versione_app HTTP/1.1\r\nHost: " + io + "\r\n" + json +
                                         "Content-Length: -1\r\n\r\n",
         400, R"({"ok":false,"errore":"richiesta rifiutata: Content-Length non valido"})"},
    };
    // All cases go to one bridge in turn, so a refused request must not spoil the answer to the
    // next.
    for (const auto& c : casi) {
        const auto r = ponte.invia(c.richiesta);
        EXPECT_EQ(r.stato, c.stato) << c.descrizione;
        EXPECT_EQ(r.corpo, c.corpo) << c.descrizione;
    }
    // Its own host gets past the check to the files (none by this name).
    EXPECT_EQ(ponte.invia("GET /manca.txt HTTP/1.1\r\nHost: " + io + "\r\n\r\n").stato, 404);
}

TEST(Programmi, IlPonteChiudeLeConnessioniInattive) {
    // The idle limit is cut to 1 so that the silent connections below are dropped while the test
    // waits.
    test::PonteProva ponte({"--idle-timeout", "1"});
    // A peer that opens a connection and says nothing is let go; the bridge
    // keeps serving.
    EXPECT_EQ(ponte.invia("").stato, 0);
    // Announces two bytes of body but sends one, so the request never completes. The bridge must
    // give up on it without an HTTP status, just as it does on the connection that sent nothing.
    EXPECT_EQ(ponte.invia("POST /invoke/versione_app HTTP/1.1\r\nHost: localhost:" + std::to_string(ponte.porta()) +
                          "\r\nContent-Type: application/json\r\nContent-Length: 2\r\n\r\n{")
                  .stato,
              0);
    EXPECT_EQ(ponte.posta("/invoke/versione_app", "{}").corpo, risposta_versione());
}

}  // namespace
}  // namespace orvanta
