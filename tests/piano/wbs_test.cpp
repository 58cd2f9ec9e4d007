// The WBS commands: creation, re-coding of whole subtrees, deletion, and the
// byte-exact subtree rule.
#include <gtest/gtest.h>

#include <map>

#include "tests/supporto/chiamata.hpp"
#include "tests/supporto/progetto_prova.hpp"
#include "tests/supporto/piano_sql.hpp"
#include "tests/supporto/sync_prova.hpp"

namespace orvanta {
namespace {

using test::esito_errore;
using test::esito_ok;
using test::ProgettoProva;
using test::PianoSql;

// Runs the WBS commands on a test project and checks both their answers and the rows they leave.
// The fixture creates and re-codes nodes through the commands, while its SQL helper, on the same
// project file, sets up states directly and reads back ids, parents and dirty_entity. Creating a
// node notes a row in dirty_entity, so a test that wants to see what one later call noted empties
// that table first; elsewhere the creation rows themselves are counted. A refused move must leave
// the tree as it was.
class Wbs : public ::testing::Test {
protected:
    void crea(const std::string& codice, const std::string& nome = "Nodo") {
        esito_ok("crea_wbs", p.argomenti({{"codice", codice}, {"nome", nome}}));
    }
    // Codes are created in the order given, so a parent must come before its children: crea_wbs
    // refuses 1.1 while 1 does not exist.
    void crea_tutti(std::initializer_list<const char*> codici) {
        for (const char* c : codici) crea(c);
    }
    // Only builds the arguments; the test makes the call. The name is sent on each re-coding, so a
    // move that leaves out the third argument also sets the name to "Nodo".
    Json modifica(const std::string& codice, const std::string& nuovo, const std::string& nome = "Nodo") {
        return p.argomenti({{"codice", codice}, {"nuovoCodice", nuovo}, {"nome", nome}});
    }
    /// code → parent code ("" for a root), from the list command.
    std::map<std::string, std::string> albero() {
        // Keyed by code, so two nodes with the same code would show up as one; compare sizes with
        // that in mind.
        std::map<std::string, std::string> nodi;
        for (const auto& n : esito_ok("wbs_elenco", p.argomenti()))
            nodi[n["codice"]] = n["genitore"].is_null() ? "" : n["genitore"].get<std::string>();
        return nodi;
    }
    // Matches the code exactly as stored, so it takes the trimmed form and, after a move, the new
    // code. Ids taken before a move stay valid after it.
    int64_t id_di(const std::string& codice) {
        return piano.conn().intero("SELECT id FROM wbs WHERE code = ?1", codice);
    }

    // Members are built in this order and destroyed in reverse: the SQL helper needs the path of a
    // project that already exists, and goes away before it.
    ProgettoProva p;
    PianoSql piano{p.percorso()};
};

TEST_F(Wbs, CreazioneEdElenco) {
    // The outer spaces of code and name are dropped before storing: the list below shows "1" and
    // "Opere civili".
    crea("  1  ", "  Opere civili ");
    crea("1.1", "Scavi");
    crea("1.10");
    crea("1.2");
    const int64_t n11 = id_di("1.1");
    // Two plain tasks and a summary on 1.1 must count as 2; the lone summary on 1.2 must count as
    // 0.
    piano.task({.uid = "1", .wbs = n11});
    piano.task({.uid = "2", .wbs = n11});
    piano.task({.uid = "3", .wbs = n11, .riepilogo = true});
    piano.task({.uid = "4", .wbs = id_di("1.2"), .riepilogo = true});
    piano.conn().modifica("UPDATE wbs SET bac = 1500.5 WHERE code = '1.1'");

    const Json elenco = esito_ok("wbs_elenco", p.argomenti());
    ASSERT_EQ(elenco.size(), 4u);
    const Json atteso0 = {{"id", id_di("1")}, {"codice", "1"},   {"nome", "Opere civili"},
                          {"genitore", nullptr}, {"task", 0}, {"budget", nullptr}};
    const Json atteso1 = {{"id", n11}, {"codice", "1.1"}, {"nome", "Scavi"},
                          {"genitore", "1"}, {"task", 2}, {"budget", 1500.5}};
    // Comparing the dumped text is stricter than comparing Json values, which treat 0 and 0.0 as
    // equal.
    EXPECT_EQ(elenco[0].dump(), atteso0.dump());
    EXPECT_EQ(elenco[1].dump(), atteso1.dump());
    // Plain text order of the codes; a node whose tasks are all summaries counts 0.
    EXPECT_EQ(elenco[2]["codice"], "1.10");
    EXPECT_EQ(elenco[3]["codice"], "1.2");
    EXPECT_EQ(elenco[3]["task"], 0);
    EXPECT_EQ(piano.conn().intero("SELECT count(*) FROM wbs WHERE global_uid IS NULL"), 0);
    // Four creations, four rows: the budget written by SQL above adds none for its node.
    EXPECT_EQ(piano.conn().intero("SELECT count(*) FROM dirty_entity WHERE entity = 'wbs'"), 4);
    EXPECT_EQ(piano.conn().intero_opz("SELECT parent_id FROM wbs WHERE code = '1'"), std::nullopt);
}

TEST_F(Wbs, CreazioneRifiutata) {
    crea("1");
    // The parent is the code up to its last dot, so 1.2.3 asks for 1.2 and fails although 1
    // exists. Trimming comes before the duplicate check, which is why " 1 " collides with 1 and
    // the message shows the trimmed code.
    const struct {
        std::string codice, nome, errore;
    } casi[] = {
        {" ", "Nome", "codice e nome della WBS sono obbligatori"},
        {"2", "\t", "codice e nome della WBS sono obbligatori"},
        {" 1 ", "Doppio", "il codice WBS 1 esiste già"},
        {"2.1", "Orfano", "il nodo padre 2 non esiste"},
        {"1.2.3", "Orfano", "il nodo padre 1.2 non esiste"},
    };
    for (const auto& c : casi)
        EXPECT_EQ(esito_errore("crea_wbs", p.argomenti({{"codice", c.codice}, {"nome", c.nome}})), c.errore) << c.codice;
    EXPECT_EQ(esito_ok("wbs_elenco", p.argomenti()).size(), 1u);
}

TEST_F(Wbs, SpostamentoDelSottoalbero) {
    crea_tutti({"1", "1.1", "1.1.1", "1.2", "2"});
    const std::map<std::string, int64_t> id_prima = {
        {"1", id_di("1")}, {"1.1", id_di("1.1")}, {"1.1.1", id_di("1.1.1")}, {"1.2", id_di("1.2")}};
    const auto uid_prima = piano.conn().testo_opz("SELECT global_uid FROM wbs WHERE code = '1.1.1'");
    const int64_t task = piano.task({.uid = "1", .wbs = id_prima.at("1.1.1")});
    // Drops the rows noted by the five creations, so that the query further down sees only what
    // the move noted.
    piano.conn().modifica("DELETE FROM dirty_entity");

    // Moving 1 to 3 rewrites the prefix of its whole subtree: 1.1.1 becomes 3.1.1, while 2 stays
    // as it is. New code and name are trimmed here too.
    EXPECT_EQ(esito_ok("modifica_wbs", modifica("1", " 3 ", " Nuovo nome ")), nullptr);

    const std::map<std::string, std::string> atteso = {
        {"2", ""}, {"3", ""}, {"3.1", "3"}, {"3.1.1", "3.1"}, {"3.2", "3"}};
    EXPECT_EQ(albero(), atteso);
    // Nodes keep their ids and identities; tasks stay on their node.
    EXPECT_EQ(id_di("3"), id_prima.at("1"));
    EXPECT_EQ(id_di("3.1.1"), id_prima.at("1.1.1"));
    EXPECT_EQ(piano.conn().testo_opz("SELECT global_uid FROM wbs WHERE code = '3.1.1'"), uid_prima);
    EXPECT_EQ(piano.conn().intero("SELECT wbs_id FROM task WHERE id = ?1", task), id_prima.at("1.1.1"));
    EXPECT_EQ(piano.conn().testo_opz("SELECT name FROM wbs WHERE code = '3'"), "Nuovo nome");
    // Every node whose code changed is noted, and no other.
    EXPECT_EQ(test::colonna(piano.conn(), "SELECT entity || ' ' || entity_id FROM dirty_entity ORDER BY entity_id"),
              "wbs " + std::to_string(id_prima.at("1")) + ",wbs " + std::to_string(id_prima.at("1.1")) + ",wbs " +
                  std::to_string(id_prima.at("1.1.1")) + ",wbs " + std::to_string(id_prima.at("1.2")));

    // Moving below another node gives it that parent; 3.1 → 2.5 takes 3.1.1 along.
    esito_ok("modifica_wbs", modifica("3.1", "2.5"));
    const std::map<std::string, std::string> dopo = {{"2", ""}, {"2.5", "2"}, {"2.5.1", "2.5"}, {"3", ""}, {"3.2", "3"}};
    EXPECT_EQ(albero(), dopo);
    // A code that begins with the old one but not with "old." is no descendant: 2 → 20 is allowed.
    esito_ok("modifica_wbs", modifica("2", "20"));
    // The subtree came along as well: 2.5.1 turned into 20.5.1.
    EXPECT_EQ(albero().count("20.5.1"), 1u);
}

TEST_F(Wbs, SoloRinomina) {
    crea_tutti({"1", "1.1"});
    // The new code is trimmed before it is compared with the old one, so " 1 " counts as unchanged
    // and is not refused as a duplicate of the node itself.
    esito_ok("modifica_wbs", modifica("1", " 1 ", "Rinominato"));
    const Json elenco = esito_ok("wbs_elenco", p.argomenti());
    EXPECT_EQ(elenco[0]["nome"], "Rinominato");
    EXPECT_EQ(elenco[1]["codice"], "1.1");
}

TEST_F(Wbs, SpostamentoRifiutatoNonScriveNulla) {
    crea_tutti({"1", "1.1", "1.1.1", "2", "3", "3.1"});
    // The new code is trimmed but the code that looks up the node is not: " 1" is not found, and
    // the message keeps its space. A new code directly below the node itself, 1 to 1.5, gets the
    // same refusal as one below its child, 1 to 1.1.9.
    const struct {
        std::string codice, nuovo, nome, errore;
    } casi[] = {
        {"1", "1.5", "N", "un nodo non può essere spostato sotto un suo discendente"},
        {"1", "1.1.9", "N", "un nodo non può essere spostato sotto un suo discendente"},
        {"1", "2", "N", "il codice WBS 2 esiste già"},
        {"2", "3", "N", "il codice WBS 3 esiste già"},
        {"1", "9.1", "N", "il nodo padre 9 non esiste"},
        {"7", "8", "N", "nodo WBS 7 non trovato"},
        {" 1", "8", "N", "nodo WBS  1 non trovato"},
        {"1", " ", "N", "codice e nome della WBS sono obbligatori"},
        {"1", "8", " ", "codice e nome della WBS sono obbligatori"},
    };
    for (const auto& c : casi)
        EXPECT_EQ(esito_errore("modifica_wbs", modifica(c.codice, c.nuovo, c.nome)), c.errore) << c.codice << "→" << c.nuovo;

    // The node's own new code is free but a descendant's is taken (by a node
    // an import left without its parent): the message names the descendant's.
    piano.conn().modifica("INSERT INTO wbs (project_id, code, name) VALUES (?1, '4.1', 'Orfano')", piano.progetto());
    // Moving 3 to 4 would turn its child 3.1 into 4.1, so the whole subtree's new codes must be
    // checked, not just the first.
    EXPECT_EQ(esito_errore("modifica_wbs", modifica("3", "4")), "il codice WBS 4.1 esiste già");

    const std::map<std::string, std::string> intatto = {
        {"1", ""}, {"1.1", "1"}, {"1.1.1", "1.1"}, {"2", ""}, {"3", ""}, {"3.1", "3"}, {"4.1", ""}};
    EXPECT_EQ(albero(), intatto);
    // The six creations account for all six rows, so no refused move noted anything.
    EXPECT_EQ(piano.conn().intero("SELECT count(*) FROM dirty_entity WHERE entity = 'wbs'"), 6);
}

// A synchronisation may leave a node whose code no longer follows its
// parent's: a move under a node that is a descendant by its parents is
// refused all the same, whatever the codes say.
TEST_F(Wbs, SpostamentoSottoUnDiscendenteSecondoIPadriRifiutato) {
    crea_tutti({"2", "3"});
    // Node 2 now hangs below 3 while its code still reads as a root. Giving 3 the code 2.7 would
    // make 2 its parent and close a loop, 3 under 2 under 3, which a comparison of codes alone
    // would let through.
    piano.conn().modifica("UPDATE wbs SET parent_id = ?1 WHERE id = ?2", id_di("3"), id_di("2"));
    EXPECT_EQ(esito_errore("modifica_wbs", modifica("3", "2.7")), "un nodo non può essere spostato sotto un suo discendente");
    const std::map<std::string, std::string> intatto = {{"2", "3"}, {"3", ""}};
    EXPECT_EQ(albero(), intatto);
}

TEST_F(Wbs, GuastoAMetaSpostamentoNonLasciaCodiciTemporanei) {
    crea_tutti({"1", "1.1", "1.2"});
    // The move fails when 1.2 is about to receive 3.2, after the command has begun its work.
    // RAISE(ABORT) undoes only the failing statement in SQLite, so anything written by earlier
    // statements has to be rolled back by the command itself.
    piano.conn().esegui(
        "CREATE TRIGGER guasto BEFORE UPDATE OF code ON wbs WHEN NEW.code = '3.2' "
        "BEGIN SELECT RAISE(ABORT, 'disco pieno'); END");
    EXPECT_EQ(esito_errore("modifica_wbs", modifica("1", "3")), "disco pieno");
    const std::map<std::string, std::string> atteso = {{"1", ""}, {"1.1", "1"}, {"1.2", "1"}};
    EXPECT_EQ(albero(), atteso);
    // The single row is the one noted at creation; the failed move must not add a second.
    EXPECT_EQ(piano.conn().intero("SELECT count(*) FROM dirty_entity WHERE entity = 'wbs' AND entity_id = ?1", id_di("1")), 1);
}

TEST_F(Wbs, SottoalberoEsattoMaiuscoleESimboli) {
    // Codes chosen to trip a subtree search based on LIKE, which ignores ASCII case and has
    // wildcards: 'a.%' would also match A.1, 'A_1.%' would match AB1.7, and '50%.%' would match
    // 5001.1.
    crea_tutti({"a", "a.1", "A", "A.1", "A_1", "AB1", "AB1.7", "50%", "50%.1", "5001", "5001.1"});
    esito_ok("modifica_wbs", modifica("a", "b"));
    esito_ok("modifica_wbs", modifica("A_1", "C"));
    esito_ok("modifica_wbs", modifica("50%", "Z"));
    const auto nodi = albero();
    EXPECT_EQ(nodi.count("b.1"), 1u);
    EXPECT_EQ(nodi.count("A.1"), 1u);
    EXPECT_EQ(nodi.count("AB1.7"), 1u);
    EXPECT_EQ(nodi.count("Z.1"), 1u);
    EXPECT_EQ(nodi.count("5001.1"), 1u);

    // Deletion must follow the same exact rule: b takes b.1 along, while the A and AB1 nodes
    // remain.
    esito_ok("elimina_wbs", p.argomenti({{"codice", "b"}}));
    esito_ok("elimina_wbs", p.argomenti({{"codice", "C"}}));
    const auto rimasti = albero();
    EXPECT_EQ(rimasti.count("b.1"), 0u);
    EXPECT_EQ(rimasti.count("A"), 1u);
    EXPECT_EQ(rimasti.count("A.1"), 1u);
    EXPECT_EQ(rimasti.count("AB1.7"), 1u);
}

TEST_F(Wbs, Eliminazione) {
    crea_tutti({"1", "1.1", "1.1.1", "2"});
    const int64_t nodo = id_di("1");
    const int64_t task = piano.task({.uid = "1", .wbs = id_di("1.1.1")});
    const int64_t libera = piano.baseline("startup");
    // The scope row sits on 1.1, inside the subtree, and this baseline does not prevent the
    // deletion; compare the locked one in the next test.
    piano.conn().modifica("INSERT INTO baseline_scope (baseline_id, wbs_id) VALUES (?1, ?2)", libera, id_di("1.1"));
    // The last inserted id must be read before any other insert on this connection; the two
    // lookups after it only select.
    const int64_t scope = piano.conn().ultimo_id(), figlio = id_di("1.1"), nipote = id_di("1.1.1");
    piano.conn().modifica("DELETE FROM dirty_entity");

    EXPECT_EQ(esito_ok("elimina_wbs", p.argomenti({{"codice", "1"}})), nullptr);
    EXPECT_EQ(albero(), (std::map<std::string, std::string>{{"2", ""}}));
    // The task hung on the grandchild 1.1.1. It outlives the deletion, with its node set to null.
    EXPECT_EQ(piano.conn().intero_opz("SELECT wbs_id FROM task WHERE id = ?1", task), std::nullopt);
    EXPECT_EQ(piano.conn().intero("SELECT count(*) FROM baseline_scope"), 0);
    // The node, and what went or was detached with it: its subtree, the
    // baseline's scope row and the task left without a node.
    EXPECT_EQ(test::colonna(piano.conn(), "SELECT entity || ' ' || entity_id FROM dirty_entity ORDER BY entity, entity_id"),
              "baseline_scope " + std::to_string(scope) + ",task " + std::to_string(task) + ",wbs " +
                  std::to_string(nodo) + ",wbs " + std::to_string(figlio) + ",wbs " + std::to_string(nipote));
    EXPECT_EQ(esito_errore("elimina_wbs", p.argomenti({{"codice", "1"}})), "nodo WBS 1 non trovato");
}

TEST_F(Wbs, EliminazioneRifiutataSottoBaselineBloccata) {
    crea_tutti({"1", "1.1", "1.1.1", "2"});
    const int64_t bloccata = piano.baseline("startup", std::nullopt, false, true);
    // Archiving the baseline must not lift the protection: a locked one still blocks the deletion.
    piano.conn().modifica("UPDATE baseline SET archiviata = 1 WHERE id = ?1", bloccata);
    piano.conn().modifica("INSERT INTO baseline_scope (baseline_id, wbs_id) VALUES (?1, ?2)", bloccata, id_di("1.1.1"));

    // The scope names only 1.1.1, yet its ancestors are refused too, since deleting them would
    // take it along. The message names the node asked for, not the one in the scope.
    for (const char* codice : {"1", "1.1", "1.1.1"})
        EXPECT_EQ(esito_errore("elimina_wbs", p.argomenti({{"codice", codice}})),
                  std::string("il nodo WBS ") + codice + " fa parte di una baseline bloccata: non può essere eliminato");
    EXPECT_EQ(albero().size(), 4u);
    EXPECT_EQ(piano.conn().intero("SELECT count(*) FROM dirty_entity WHERE entity = 'wbs'"), 4);
    // The check is for deletion only: the node may still be re-coded.
    esito_ok("modifica_wbs", modifica("1", "3"));
    // The scope row refers to the node's id, so it still holds after 1.1.1 has become 3.1.1.
    EXPECT_EQ(piano.conn().intero("SELECT count(*) FROM baseline_scope WHERE wbs_id = ?1", id_di("3.1.1")), 1);
    esito_ok("elimina_wbs", p.argomenti({{"codice", "2"}}));
}

}  // namespace
}  // namespace orvanta
