// Users, sign-in and role checks through the real commands.
#include <gtest/gtest.h>

#include <cctype>

#include "db/core/apertura.hpp"
#include "db/core/ruoli.hpp"
#include "tests/supporto/chiamata.hpp"
#include "tests/supporto/database_di_prova.hpp"
#include "tests/supporto/progetto_prova.hpp"

namespace orvanta {
namespace {

using test::esito_errore;
using test::esito_ok;
using test::ProgettoProva;

// Drives user creation, sign-in, password change and password reset through the commands, then
// calls the role checks directly on a database connection. Each test builds its own project, which
// starts with one administrator, and uses that administrator's id as the actor for what follows.
// Users must exist before they can sign in, and a successful sign-in is also how the tests learn a
// new user's id. Refusals are compared by their full text, and direct SQL is used to deactivate
// users and to count stored roles.
constexpr const char* kNegato = "identificativo o password non validi";

// The actor is a Json so that a test can send null as well as an id. Roles are passed as a braced
// list, which becomes a JSON array even with a single name.
Json nuovo_utente(Json attore, const std::string& uid, const std::string& password, Json ruoli) {
    return {{"attoreId", attore}, {"uid", uid}, {"nome", "Utente " + uid}, {"password", password}, {"ruoli", ruoli}};
}

Json accesso(const std::string& uid, const std::string& password) { return {{"userUid", uid}, {"password", password}}; }

TEST(Utenti, AmministratoreInizialeEAccesso) {
    ProgettoProva p;
    const Json elenco = esito_ok("utenti_elenco", p.argomenti());
    ASSERT_EQ(elenco.size(), 1u);
    EXPECT_EQ(elenco[0]["uid"], ORVANTA_ADMIN_UID);
    EXPECT_EQ(elenco[0]["ruoli"], Json::array({"amministratore"}));
    EXPECT_EQ(elenco[0]["attivo"], true);
    const Json io = esito_ok("accedi", p.argomenti(accesso(ORVANTA_ADMIN_UID, ORVANTA_ADMIN_PASSWORD)));
    const Json atteso = {{"id", p.amministratore()},
                         {"uid", ORVANTA_ADMIN_UID},
                         {"nome", elenco[0]["nome"]},
                         {"ruoli", {"amministratore"}}};
    // Comparing the serialised text is stricter than comparing the objects: 1 and 1.0 are equal as
    // JSON numbers but are written differently.
    EXPECT_EQ(io.dump(), atteso.dump());
}

TEST(Utenti, AccessoRifiutatoSempreConLoStessoTesto) {
    ProgettoProva p;
    const std::string uid = ORVANTA_ADMIN_UID;
    std::string maiuscolo = uid;
    // The cast matters because toupper is undefined for a negative char. The case works only while
    // the configured identifier starts with a lowercase letter; otherwise the name would not
    // change and the sign-in would succeed.
    maiuscolo[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(maiuscolo[0])));
    esito_ok("crea_utente", p.argomenti(nuovo_utente(p.amministratore(), "ugo", "segreta", {"supervisore"})));
    auto conn = apri_database(p.percorso(), Creazione::Vietata);
    // The password of ugo stays correct, so his refusal below can come only from the cleared
    // active flag.
    conn->modifica("UPDATE user_profile SET active = 0 WHERE user_uid = 'ugo'");

    // Wrong password, wrong case, trailing space, unknown user and inactive user: five different
    // causes that must give one identical text, so the answer does not tell which part was wrong.
    const std::pair<std::string, std::string> casi[] = {
        {uid, "sbagliata"}, {maiuscolo, ORVANTA_ADMIN_PASSWORD}, {uid + " ", ORVANTA_ADMIN_PASSWORD},
        {"nessuno", ORVANTA_ADMIN_PASSWORD}, {"ugo", "segreta"}};
    for (const auto& [chi, password] : casi)
        EXPECT_EQ(esito_errore("accedi", p.argomenti(accesso(chi, password))), kNegato) << chi;
}

TEST(Utenti, CreazioneConRuoliCumulativi) {
    ProgettoProva p;
    // The spaces around eva are dropped on creation, since the sign-in below uses the bare name.
    // The password has two letters that take four bytes in UTF-8, and it meets the minimum of 4
    // that refuses abc in the next test.
    esito_ok("crea_utente", p.argomenti(nuovo_utente(p.amministratore(), "  eva  ", "àé",
                                                     {"supervisore", "project_engineer", "amministratore",
                                                      "coordinatore_piano"})));
    const Json eva = esito_ok("accedi", p.argomenti(accesso("eva", "àé")));
    // The roles come back in alphabetical order, not in the order they were sent.
    EXPECT_EQ(eva["ruoli"], Json::array({"amministratore", "coordinatore_piano", "project_engineer", "supervisore"}));
    // One creation with four roles counts as a single unsaved change, and the sign-in adds none.
    EXPECT_EQ(esito_ok("modifiche_non_salvate", p.argomenti()), 1);
}

TEST(Utenti, CreazioneRifiutata) {
    ProgettoProva p;
    esito_ok("crea_utente", p.argomenti(nuovo_utente(p.amministratore(), "pe", "abcd", {"project_engineer"})));
    const int64_t pe = esito_ok("accedi", p.argomenti(accesso("pe", "abcd")))["id"];
    const int64_t admin = p.amministratore();
    // Each row breaks one rule and keeps the other values valid, so the message identifies the
    // check that refused it. The first three concern the actor: null, an id that does not exist,
    // and a user without the administrator role.
    const struct {
        Json argomenti;
        std::string errore;
    } casi[] = {
        {nuovo_utente(nullptr, "x", "abcd", {"supervisore"}),
         "azione riservata a ruoli specifici: seleziona l'utente attivo"},
        {nuovo_utente(9999, "x", "abcd", {"supervisore"}), "utente attivo non trovato"},
        {nuovo_utente(pe, "x", "abcd", {"supervisore"}),
         "Utente pe non ha nessuno dei ruoli richiesti (amministratore)"},
        {nuovo_utente(admin, " ", "abcd", {"supervisore"}), "identificativo e nome dell'utente sono obbligatori"},
        {nuovo_utente(admin, "x", "abc", {"supervisore"}), "la password deve avere almeno 4 caratteri"},
        {nuovo_utente(admin, "x", "abcd", Json::array()), "assegna almeno un ruolo"},
        {nuovo_utente(admin, "x", "abcd", {"supervisore", "Supervisore"}), "ruolo sconosciuto: Supervisore"},
        {nuovo_utente(admin, "pe", "abcd", {"supervisore"}),
         "esiste già un utente con questo identificativo"},
        {nuovo_utente(admin, "y", "abcd", {"supervisore", "supervisore"}),
         "un ruolo è indicato più volte per lo stesso utente"},
    };
    for (const auto& c : casi) EXPECT_EQ(esito_errore("crea_utente", p.argomenti(c.argomenti)), c.errore);
    // Nothing of the refused users remains, roles included.
    EXPECT_EQ(esito_ok("utenti_elenco", p.argomenti()).size(), 2u);
    auto conn = apri_database(p.percorso(), Creazione::Vietata);
    // One role each for the administrator and pe. A creation that stopped at the repeated
    // supervisore after storing the first would leave a third row here, which the user list alone
    // might not show.
    EXPECT_EQ(conn->intero("SELECT COUNT(*) FROM user_role"), 2);
}

TEST(Utenti, CambioEReimpostazioneDellaPassword) {
    ProgettoProva p;
    const int64_t admin = p.amministratore();
    auto cambia = [&](int64_t id, const char* attuale, const char* nuova) {
        return Json{{"userId", id}, {"attuale", attuale}, {"nuova", nuova}};
    };
    // Both values are wrong here and the length is reported, so the new password is checked before
    // the current one.
    EXPECT_EQ(esito_errore("cambia_password", p.argomenti(cambia(admin, "sbagliata", "abc"))),
              "la nuova password deve avere almeno 4 caratteri");
    EXPECT_EQ(esito_errore("cambia_password", p.argomenti(cambia(admin, "sbagliata", "nuova1"))),
              "password attuale non corretta");
    EXPECT_EQ(esito_errore("cambia_password", p.argomenti(cambia(424242, "x", "nuova1"))), "utente non trovato");
    esito_ok("cambia_password", p.argomenti(cambia(admin, ORVANTA_ADMIN_PASSWORD, "nuova1")));
    // The old password must stop working, not merely be joined by the new one.
    EXPECT_EQ(esito_errore("accedi", p.argomenti(accesso(ORVANTA_ADMIN_UID, ORVANTA_ADMIN_PASSWORD))), kNegato);
    esito_ok("accedi", p.argomenti(accesso(ORVANTA_ADMIN_UID, "nuova1")));

    esito_ok("crea_utente", p.argomenti(nuovo_utente(admin, "sara", "abcd", {"supervisore"})));
    const int64_t sara = esito_ok("accedi", p.argomenti(accesso("sara", "abcd")))["id"];
    // Unlike cambia, this carries no current password; the actor's role takes its place as the
    // condition.
    auto reimposta = [&](Json attore, int64_t id, const char* nuova) {
        return Json{{"attoreId", attore}, {"userId", id}, {"nuova", nuova}};
    };
    EXPECT_EQ(esito_errore("reimposta_password", p.argomenti(reimposta(sara, admin, "abcd"))),
              "Utente sara non ha nessuno dei ruoli richiesti (amministratore)");
    EXPECT_EQ(esito_errore("reimposta_password", p.argomenti(reimposta(admin, 424242, "abcd"))), "utente non trovato");
    EXPECT_EQ(esito_errore("reimposta_password", p.argomenti(reimposta(admin, sara, "ab"))),
              "la nuova password deve avere almeno 4 caratteri");
    esito_ok("reimposta_password", p.argomenti(reimposta(admin, sara, "riparti")));
    esito_ok("accedi", p.argomenti(accesso("sara", "riparti")));
    // Password changes are not noted in the journal; only the created user is.
    EXPECT_EQ(esito_ok("modifiche_non_salvate", p.argomenti()), 1);
}

TEST(Ruoli, CoordinatoreDelPiano) {
    ProgettoProva p;
    const int64_t admin = p.amministratore();
    esito_ok("crea_utente", p.argomenti(nuovo_utente(admin, "sup", "abcd", {"supervisore"})));
    esito_ok("crea_utente", p.argomenti(nuovo_utente(admin, "coord", "abcd", {"coordinatore_piano"})));
    auto conn = apri_database(p.percorso(), Creazione::Vietata);
    const int64_t sup = conn->intero("SELECT id FROM user_profile WHERE user_uid = 'sup'");
    const int64_t coord = conn->intero("SELECT id FROM user_profile WHERE user_uid = 'coord'");
    // The name is assigned only when the check returns, so an empty name means it threw and the
    // error text is returned. The "ok " prefix keeps a success from being mistaken for a message.
    auto errore = [&](std::optional<int64_t> attore) {
        std::string nome;
        const std::string e = test::errore_di([&] { nome = richiedi_coordinatore_piano(*conn, attore); });
        return nome.empty() ? e : "ok " + nome;
    };
    EXPECT_EQ(errore(std::nullopt), "azione riservata al coordinatore del piano: seleziona l'utente attivo");
    EXPECT_EQ(errore(sup), "Utente sup non ha il ruolo di coordinatore del piano");
    // Being administrator does not include the coordinator role. Only the end is compared because
    // the administrator's display name is not set in this test.
    EXPECT_TRUE(errore(admin).ends_with(" non ha il ruolo di coordinatore del piano")) << errore(admin);
    EXPECT_EQ(errore(coord), "ok Utente coord");
    // Holding one of the listed roles is enough: sup is a supervisore but not a
    // coordinatore_piano.
    EXPECT_EQ(richiedi_ruoli(*conn, sup, {"supervisore", "coordinatore_piano"}), "Utente sup");
    conn->modifica("UPDATE user_profile SET active = 0 WHERE id = ?1", coord);
    // The same connection sees the change at once, and an inactive user gets the same text as an
    // id that does not exist.
    EXPECT_EQ(errore(coord), "utente attivo non trovato");
}

}  // namespace
}  // namespace orvanta
