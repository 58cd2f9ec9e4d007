// User scopes: the subtree rule, creation with its frozen task list, listing.
#include <gtest/gtest.h>

#include "db/core/apertura.hpp"
#include "db/piano/sottoalbero_wbs.hpp"
#include "tests/supporto/piano_sql.hpp"
#include "tests/supporto/utenti_prova.hpp"

namespace orvanta {
namespace {

using test::aggiungi_task;
using test::aggiungi_utente;
using test::aggiungi_wbs;
using test::annotata;
using test::esito_errore;
using test::esito_ok;
using test::id_progetto;
using test::ProgettoProva;

// Tests scopes: a named set of tasks taken from a WBS node and everything below it. First the
// subtree rule is tested alone as a function of two codes, then creation is run through its
// command and the frozen rows are read back from scope_task. Listing is tested last, including how
// it copes with stored rules of an unexpected shape. Nodes, tasks and some scopes are inserted by
// SQL beforehand, since creation copies the tasks that exist at that moment.
Json perimetro(Json nome, Json codice, Json proprietario = nullptr) {
    return {{"nome", nome}, {"codiceWbs", codice}, {"proprietarioUid", proprietario}};
}

// uid_source of the scope's frozen tasks, in task order.
std::vector<std::string> congelati(Connessione& conn, int64_t scope_id) {
    std::vector<std::string> uid;
    // Ordering by task id makes the result follow the order in which a test inserted its tasks, so
    // expected lists are written in that order.
    auto st = conn.prepara("SELECT uid_source FROM scope_task WHERE scope_id = ?1 ORDER BY task_id");
    st.lega(1, scope_id);
    while (st.passo()) uid.push_back(st.testo(0));
    return uid;
}

// Stands in for the id that crea_perimetro does not return, as it answers null. It is meaningful
// just after a creation, when the highest id is the new scope.
int64_t ultimo_perimetro(Connessione& conn) { return conn.intero("SELECT MAX(id) FROM scope"); }

TEST(Perimetri, RegolaDelSottoalbero) {
    // A code is inside when it equals the root or begins with the root followed by a dot. So "1.2"
    // is in "1", but "10" is not, because its second character is not a dot, and "1.2" is not in
    // "1." because that would need "1..". Letter case counts, and _, % and the backslash are
    // ordinary characters: "1x2" is not in "1_2".
    const struct {
        const char* codice;
        const char* radice;
        bool dentro;
    } casi[] = {
        {"1", "1", true},       {"1.2", "1", true},     {"1.2.3", "1", true},  {"10", "1", false},
        {"11.1", "1", false},   {"1", "1.2", false},    {"2.1", "1", false},   {"", "1", false},
        {"a.1", "a", true},     {"A.1", "a", false},    {"A", "a", false},     {"1_2", "1_2", true},
        {"1x2", "1_2", false},  {"1%.1", "1%", true},   {"1ab.1", "1%", false}, {"1\\.1", "1\\", true},
        {"1.2", "1.", false},
    };
    // The two codes are appended to the failure message, since a bare true or false would not tell
    // which row broke.
    for (const auto& c : casi)
        EXPECT_EQ(nel_sottoalbero_wbs(c.codice, c.radice), c.dentro) << c.codice << " in " << c.radice;
}

TEST(Perimetri, CreazioneCongelaLeFoglieDelSottoalbero) {
    ProgettoProva p;
    {
        auto conn = apri_database(p.percorso(), Creazione::Vietata);
        const int64_t w1 = aggiungi_wbs(*conn, "1");
        const int64_t w12 = aggiungi_wbs(*conn, "1.2");
        const int64_t w123 = aggiungi_wbs(*conn, "1.2.3");
        aggiungi_task(*conn, "100", w1, true);  // summary tasks are never frozen
        aggiungi_task(*conn, "101", w1);
        aggiungi_task(*conn, "102", w12);
        aggiungi_task(*conn, "103", w123);
        // "10" and "11.1" begin with the character 1 without being below node "1"; a plain prefix
        // match would wrongly take in tasks 110 and 111.
        aggiungi_task(*conn, "110", aggiungi_wbs(*conn, "10"));
        aggiungi_task(*conn, "111", aggiungi_wbs(*conn, "11.1"));
        // A task with no WBS node belongs to no subtree and must stay out.
        aggiungi_task(*conn, "999", std::nullopt);
    }
    // Name and code are both trimmed before use. The trimmed code "1" is what must be found in the
    // project and what the stored rule contains.
    EXPECT_EQ(esito_ok("crea_perimetro", p.argomenti(perimetro("  Fondazioni \u3000", "\t1 "))), nullptr);

    auto conn = apri_database(p.percorso(), Creazione::Vietata);
    const int64_t id = ultimo_perimetro(*conn);
    // Tasks at any depth are taken, from the node itself (101), its child (102) and its grandchild
    // (103).
    EXPECT_EQ(congelati(*conn, id), (std::vector<std::string>{"101", "102", "103"}));
    auto st = conn->prepara("SELECT name, rule_kind, rule_json, owner_user_id, resolved_at, global_uid FROM scope");
    ASSERT_TRUE(st.passo());
    EXPECT_EQ(st.testo(0), "Fondazioni");
    EXPECT_EQ(st.testo(1), "wbs");
    EXPECT_EQ(st.testo(2), R"({"wbs":"1"})");
    EXPECT_TRUE(st.nullo(3));
    EXPECT_FALSE(st.nullo(5));
    // IS NOT also counts a NULL added_at as a mismatch, which <> would silently skip. Zero
    // therefore means that every frozen task carries the same instant as the scope's resolved_at.
    EXPECT_EQ(conn->intero("SELECT COUNT(*) FROM scope_task WHERE added_at IS NOT ?1", st.testo(4)), 0);
    EXPECT_TRUE(annotata(*conn, "scope", id));

    const Json atteso = Json::array(
        {{{"id", id}, {"nome", "Fondazioni"}, {"codiceWbs", "1"}, {"task", 3}, {"proprietario", nullptr}}});
    EXPECT_EQ(esito_ok("perimetri_elenco", p.argomenti()).dump(), atteso.dump());
}

// Letters keep their case and wildcard characters stand for themselves.
TEST(Perimetri, CodiceConfrontatoAllaLettera) {
    ProgettoProva p;
    {
        auto conn = apri_database(p.percorso(), Creazione::Vietata);
        // Each task gets its node's code as uid, so the frozen uids read directly as the codes
        // that matched.
        const char* nodi[] = {"a", "a.1", "A.1", "A", "1_", "1_.1", "1x", "1x.1", "1%", "1%.2", "1ab.2"};
        for (const char* codice : nodi) aggiungi_task(*conn, codice, aggiungi_wbs(*conn, codice));
    }
    // "1x" and "1ab.2" are the traps: they would match if _ or % acted as wildcards in the query.
    // For "A" the expected order is "A.1" then "A", following insertion and not the code.
    const std::pair<std::string, std::vector<std::string>> casi[] = {
        {"a", {"a", "a.1"}},
        {"A", {"A.1", "A"}},
        {"1_", {"1_", "1_.1"}},
        {"1%", {"1%", "1%.2"}},
    };
    auto conn = apri_database(p.percorso(), Creazione::Vietata);
    for (const auto& [codice, attesi] : casi) {
        esito_ok("crea_perimetro", p.argomenti(perimetro("P " + codice, codice)));
        // Reads the newest scope inside the loop, before the next creation changes which one is
        // the highest id.
        EXPECT_EQ(congelati(*conn, ultimo_perimetro(*conn)), attesi) << codice;
    }
}

TEST(Perimetri, NodoSenzaFoglieEProprietari) {
    ProgettoProva p;
    const int64_t ugo = aggiungi_utente(p, "ugo", Json::array({"supervisore"}));
    {
        auto conn = apri_database(p.percorso(), Creazione::Vietata);
        aggiungi_wbs(*conn, "7");
        // Deactivating the user after creation leaves the profile in place, and "ugo" is still
        // accepted as owner below.
        conn->modifica("UPDATE user_profile SET active = 0 WHERE id = ?1", ugo);  // owners need not be active
    }
    esito_ok("crea_perimetro", p.argomenti(perimetro("Vuoto", "7", "")));
    esito_ok("crea_perimetro", p.argomenti(perimetro("Di Ugo", "7", "ugo")));
    // Leaving out the owner is allowed, and so is reusing the name "Vuoto".
    esito_ok("crea_perimetro", p.argomenti({{"nome", "Vuoto"}, {"codiceWbs", "7"}}));
    const Json elenco = esito_ok("perimetri_elenco", p.argomenti());
    ASSERT_EQ(elenco.size(), 3u);
    EXPECT_EQ(elenco[0]["nome"], "Di Ugo");
    // The listing shows the owner's name, not the uid given at creation.
    EXPECT_EQ(elenco[0]["proprietario"], "Utente ugo");
    for (int i : {1, 2}) {
        EXPECT_EQ(elenco[i]["nome"], "Vuoto");  // names need not be unique
        EXPECT_EQ(elenco[i]["proprietario"], nullptr);
        // A node without leaf tasks still makes a valid scope, listed with a count of 0.
        EXPECT_EQ(elenco[i]["task"], 0);
    }
}

TEST(Perimetri, CreazioneRifiutataSenzaScrivereNulla) {
    ProgettoProva p;
    aggiungi_utente(p, "ugo", Json::array({"supervisore"}));
    {
        auto conn = apri_database(p.percorso(), Creazione::Vietata);
        aggiungi_task(*conn, "1", aggiungi_wbs(*conn, "1"));
        // Clears what the setup, such as the creation of the user, may have journalled, so that
        // the final count of 0 speaks about the refused calls alone.
        conn->esegui("DELETE FROM dirty_entity");
    }
    // The code is trimmed before the lookup, so " 9 " is reported as 9, while the owner uid is
    // taken exactly: " ugo" and "UGO" are both unknown. The owner cases use the existing node "1"
    // so that they get past the check on the code.
    const struct {
        Json argomenti;
        std::string errore;
    } casi[] = {
        {perimetro(" ", "1"), "nome e codice WBS del perimetro sono obbligatori"},
        {perimetro("P", "\u00a0"), "nome e codice WBS del perimetro sono obbligatori"},
        {perimetro("P", " 9 "), "il codice WBS 9 non esiste nel progetto"},
        {perimetro("P", "1.%"), "il codice WBS 1.% non esiste nel progetto"},
        {perimetro("P", "1", "nessuno"), "utente nessuno non trovato"},
        {perimetro("P", "1", " ugo"), "utente  ugo non trovato"},
        {perimetro("P", "1", "UGO"), "utente UGO non trovato"},
    };
    for (const auto& c : casi) EXPECT_EQ(esito_errore("crea_perimetro", p.argomenti(c.argomenti)), c.errore);
    auto conn = apri_database(p.percorso(), Creazione::Vietata);
    // A refusal must leave no scope, no frozen task and no journal entry, even when the node was
    // found and the owner was the problem.
    EXPECT_EQ(conn->intero("SELECT COUNT(*) FROM scope"), 0);
    EXPECT_EQ(conn->intero("SELECT COUNT(*) FROM scope_task"), 0);
    EXPECT_EQ(conn->intero("SELECT COUNT(*) FROM dirty_entity"), 0);
}

TEST(Perimetri, ElencoPerNomeECodiceDallaRegola) {
    ProgettoProva p;
    {
        auto conn = apri_database(p.percorso(), Creazione::Vietata);
        const int64_t pr = id_progetto(*conn);
        // Rules are inserted directly to get shapes the creation command does not write: text that
        // is not JSON, an array, a bare string, a number as code, a missing key. The last row has
        // a valid code plus an extra key.
        const std::pair<const char*, const char*> righe[] = {
            {"beta", R"({"wbs":"2.1"})"}, {"alfa", "non json"}, {"Alfa", "[]"},       {"Zeta", R"({"wbs":1})"},
            {"gamma", R"({"altro":"1"})"}, {"delta", R"("1")"},  {"Èpsilon", R"({"wbs":"3","x":0})"},
        };
        for (const auto& [nome, regola] : righe)
            conn->modifica("INSERT INTO scope (project_id, name, rule_kind, rule_json) VALUES (?1, ?2, 'wbs', ?3)", pr,
                           nome, regola);
    }
    const Json elenco = esito_ok("perimetri_elenco", p.argomenti());
    std::vector<std::string> nomi;
    std::vector<Json> codici;
    for (const auto& s : elenco) {
        nomi.push_back(s["nome"]);
        codici.push_back(s["codiceWbs"]);
    }
    // Byte order: capitals before lower case, accented letters last.
    EXPECT_EQ(nomi, (std::vector<std::string>{"Alfa", "Zeta", "alfa", "beta", "delta", "gamma", "Èpsilon"}));
    // In name order, just "beta" and "Èpsilon" have a text under "wbs" and give their code; the
    // extra key does no harm. The others are listed with a null code, so one unreadable rule does
    // not make the whole listing fail.
    EXPECT_EQ(codici, (std::vector<Json>{nullptr, nullptr, nullptr, "2.1", nullptr, nullptr, "3"}));
}

TEST(Perimetri, ListaCongelataSoloCalaConITaskEliminati) {
    ProgettoProva p;
    int64_t nodo = 0, eliminato = 0;
    {
        auto conn = apri_database(p.percorso(), Creazione::Vietata);
        nodo = aggiungi_wbs(*conn, "1");
        eliminato = aggiungi_task(*conn, "1", nodo);
        aggiungi_task(*conn, "2", nodo);
    }
    esito_ok("crea_perimetro", p.argomenti(perimetro("P", "1")));
    {
        auto conn = apri_database(p.percorso(), Creazione::Vietata);
        conn->modifica("DELETE FROM task WHERE id = ?1", eliminato);
        // The node now has two leaves again, "2" and "3", but the scope was frozen with "1" and
        // "2". Losing "1" and ignoring "3" leaves the count at 1; a list recalculated from the
        // rule would give 2.
        aggiungi_task(*conn, "3", nodo);
    }
    EXPECT_EQ(esito_ok("perimetri_elenco", p.argomenti())[0]["task"], 1);
}

}  // namespace
}  // namespace orvanta
