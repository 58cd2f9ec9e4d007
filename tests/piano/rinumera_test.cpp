/*
 * Checks the command that gives a project's tasks new uids, from 1 upward, in the order of a list
 * of row ids. The command answers with the number of tasks whose uid changed and stores a changed
 * task's earlier uid in uid_import. The tests look at both, at the journal, and at the table after
 * a refused order, which must be untouched.
 */
#include <gtest/gtest.h>

#include "tests/supporto/chiamata.hpp"
#include "tests/supporto/piano_prova.hpp"

namespace orvanta::test {
namespace {

Json rinumera(const PianoProva& p, std::vector<int64_t> ordine) {
    return esito_ok("task_rinumera", p.argomenti({{"ordine", ordine}}));
}

// The text NULL stands for an empty column, so tests can tell it from a stored uid.
std::string uid_import(const PianoProva& p, int64_t id) {
    return p.apri()->testo_opz("SELECT uid_import FROM task WHERE id = ?1", id).value_or("NULL");
}

TEST(Rinumera, PermutazioneValida) {
    PianoProva p;
    const int64_t a = p.task("A"), b = p.task("B"), c = p.task("C");
    p.sql("DELETE FROM dirty_entity");
    EXPECT_EQ(rinumera(p, {c, a, b}), 3);
    EXPECT_EQ(p.riga(c)["uid"], "1");
    EXPECT_EQ(p.riga(a)["uid"], "2");
    EXPECT_EQ(p.riga(b)["uid"], "3");
    // C held uid 3 and takes 1; the old key stays in uid_import.
    EXPECT_EQ(uid_import(p, c), "3");
    EXPECT_EQ(uid_import(p, a), "1");
    EXPECT_EQ(p.conta("SELECT count(*) FROM dirty_entity"), 3);
    EXPECT_EQ(p.conta("SELECT count(*) FROM task WHERE uid_source LIKE '~%'"), 0);

    // The same order again changes nothing and notes nothing.
    p.sql("DELETE FROM dirty_entity");
    EXPECT_EQ(rinumera(p, {c, a, b}), 0);
    EXPECT_EQ(p.conta("SELECT count(*) FROM dirty_entity"), 0);

    // A second renumbering keeps the key from before the first.
    EXPECT_EQ(rinumera(p, {a, b, c}), 3);
    EXPECT_EQ(uid_import(p, c), "3");
    EXPECT_EQ(uid_import(p, a), "1");
    EXPECT_EQ(p.riga(a)["uid"], "1");
}

TEST(Rinumera, UidNonConsecutiviOTestuali) {
    PianoProva p;
    p.sql(
        "INSERT INTO task (id, project_id, uid_source, name) VALUES (1, 1, '01', 'a'), (2, 1, '2', 'b'), "
        "(3, 1, '30', 'c'), (4, 1, '3', 'd')");
    // '01' is not the text '1'; '3' is given to task 3 while task 4 still holds it.
    EXPECT_EQ(rinumera(p, {1, 2, 3, 4}), 3);
    EXPECT_EQ(p.riga(1)["uid"], "1");
    EXPECT_EQ(p.riga(2)["uid"], "2");
    EXPECT_EQ(p.riga(3)["uid"], "3");
    EXPECT_EQ(p.riga(4)["uid"], "4");
    EXPECT_EQ(uid_import(p, 1), "01");
    EXPECT_EQ(uid_import(p, 2), "NULL");
    EXPECT_EQ(uid_import(p, 4), "3");
}

TEST(Rinumera, OrdiniRifiutati) {
    PianoProva p;
    // With no tasks the empty order is complete; once tasks exist the same list is refused.
    EXPECT_EQ(rinumera(p, {}), 0);
    const int64_t a = p.task("A"), b = p.task("B"), c = p.task("C");
    const std::string incompleto =
        "il nuovo ordine deve contenere tutti i task del progetto (l'elenco è cambiato nel frattempo? Riapri il "
        "riordino)";
    // An unknown or repeated id is reported ahead of a missing task: {c, a, 99} and {c, a, c} both
    // lack B.
    const std::vector<std::pair<std::vector<int64_t>, std::string>> casi = {
        {{}, incompleto},
        {{c, a}, incompleto},
        {{c, a, 99}, "task 99 non presente nel progetto"},
        {{c, a, c}, "task " + std::to_string(c) + " ripetuto nel nuovo ordine"},
        {{b, a, b, c}, "task " + std::to_string(b) + " ripetuto nel nuovo ordine"},
    };
    p.sql("DELETE FROM dirty_entity");
    for (const auto& [ordine, messaggio] : casi)
        EXPECT_EQ(esito_errore("task_rinumera", p.argomenti({{"ordine", ordine}})), messaggio);
    EXPECT_EQ(p.riga(a)["uid"], "1");
    EXPECT_EQ(p.conta("SELECT count(*) FROM dirty_entity"), 0);
    EXPECT_EQ(p.conta("SELECT count(*) FROM task WHERE uid_import IS NOT NULL"), 0);
}

}  // namespace
}  // namespace orvanta::test
