// Boards and the tasks put on them, through the real commands.
#include <gtest/gtest.h>

#include "tests/supporto/kanban_prova.hpp"

namespace orvanta {
namespace {

using test::KanbanProva;

// Runs the board commands on a small plan and checks the answers, the stored rows and the ids that
// annotate() reports as pending. Boards, columns and links to tasks are built with lavagna(),
// colonna() and assegna(), which leave pending notes of their own. So dimentica_note() has to come
// after that preparation and before the calls under test wherever a test asserts exactly what was
// noted. A board with columns cannot be deleted, whereas tasks linked to it do not hold it back.
class Lavagne : public KanbanProva, public ::testing::Test {};

TEST_F(Lavagne, CreazioneRinominaEdElenco) {
    EXPECT_EQ(ok("kanban_lavagne"), Json::array());
    // Trimming covers the no-break space and the tab as well as the plain blank.
    const int64_t zeta = lavagna(" \u00a0Zeta\t");
    const int64_t alfa = lavagna("Alfa");
    ok("kanban_rinomina_lavagna", {{"id", alfa}, {"nome", "  Cantiere nord "}});
    // In order of creation, whatever the names; stored trimmed.
    const Json atteso = Json::array({{{"id", zeta}, {"nome", "Zeta"}}, {{"id", alfa}, {"nome", "Cantiere nord"}}});
    EXPECT_EQ(ok("kanban_lavagne").dump(), atteso.dump());
    // Alfa was created and then renamed, yet its id appears once.
    EXPECT_EQ(annotate("kanban_board"), (std::vector<int64_t>{zeta, alfa}));
    // Counts distinct identifiers of the right length, so two boards sharing one, or one of
    // another length, would bring the result below 2.
    EXPECT_EQ(piano.conn().intero("SELECT count(DISTINCT global_uid) FROM kanban_board WHERE length(global_uid) = 36"),
              2);
}

TEST_F(Lavagne, RichiesteRifiutate) {
    const int64_t id = lavagna("Cantiere");
    // Two columns make the deletion below fail, and their number is part of the message.
    colonna(id, "Da fare");
    colonna(id, "Fatto", true);
    dimentica_note();
    // A tab at the edge of a name is trimmed, but a control character between letters is refused.
    // A name made of ideographic spaces counts as empty.
    const struct {
        const char* comando;
        Json argomenti;
        std::string errore;
    } casi[] = {
        {"kanban_crea_lavagna", {{"nome", " \t\u3000"}}, "il nome della lavagna è obbligatorio"},
        {"kanban_crea_lavagna",
         {{"nome", "a\u0007b"}},
         "il nome della lavagna non può contenere caratteri di controllo"},
        {"kanban_rinomina_lavagna", {{"id", id}, {"nome", "  "}}, "il nome della lavagna è obbligatorio"},
        {"kanban_rinomina_lavagna", {{"id", id + 100}, {"nome", "Altro"}}, "lavagna non trovata"},
        {"kanban_elimina_lavagna", {{"id", id + 100}}, "lavagna non trovata"},
        {"kanban_elimina_lavagna",
         {{"id", id}},
         "la lavagna ha ancora 2 colonne: eliminale prima di eliminare la lavagna"},
    };
    for (const auto& c : casi) EXPECT_EQ(errore(c.comando, c.argomenti), c.errore) << c.comando << c.argomenti;
    // The refused rename left the old name in place.
    EXPECT_EQ(ok("kanban_lavagne").dump(), Json::array({{{"id", id}, {"nome", "Cantiere"}}}).dump());
    EXPECT_EQ(ok("kanban_colonne", {{"boardId", id}}).size(), 2u);
    EXPECT_TRUE(annotate("kanban_board").empty());
}

TEST_F(Lavagne, AssegnazioneDeiTask) {
    const int64_t t10 = piano.task({.uid = "10"});
    // A summary task, there to be refused as a board's task further down.
    piano.task({.uid = "20", .riepilogo = true});
    const int64_t a = lavagna("A");
    const int64_t b = lavagna("B");
    dimentica_note();
    // Reads the link from the table itself; a NULL comes back as an empty optional.
    auto bacheca = [&](int64_t task) {
        return piano.conn().intero_opz("SELECT kanban_board_id FROM task WHERE id = ?1", task);
    };

    assegna("10", a);
    EXPECT_EQ(bacheca(t10), a);
    // Moving to another board is one step.
    assegna("10", b);
    EXPECT_EQ(bacheca(t10), b);
    // Null or absent takes the task off; the row is noted every time.
    ok("kanban_assegna_lavagna", {{"uid", "10"}, {"boardId", nullptr}});
    EXPECT_EQ(bacheca(t10), std::nullopt);
    ok("kanban_assegna_lavagna", {{"uid", "10"}});
    // Four assignments succeeded since the notes were cleared, and they collapse into one id.
    EXPECT_EQ(annotate("task"), (std::vector<int64_t>{t10}));

    // Unlike board names, the UID is not trimmed: " 10" finds nothing, and the message repeats it
    // with its blank.
    const struct {
        Json argomenti;
        std::string errore;
    } casi[] = {
        {{{"uid", "20"}, {"boardId", a}}, "task UID 20 non trovato o di riepilogo"},
        {{{"uid", " 10"}, {"boardId", a}}, "task UID  10 non trovato o di riepilogo"},
        // The task is looked up before the board.
        {{{"uid", "99"}, {"boardId", b + 100}}, "task UID 99 non trovato o di riepilogo"},
        {{{"uid", "10"}, {"boardId", b + 100}}, "lavagna non trovata"},
    };
    for (const auto& c : casi) EXPECT_EQ(errore("kanban_assegna_lavagna", c.argomenti), c.errore) << c.argomenti;
    EXPECT_EQ(bacheca(t10), std::nullopt);
}

TEST_F(Lavagne, EliminarlaLiberaITask) {
    piano.task({.uid = "1"});
    const int64_t id = lavagna("Temporanea");
    assegna("1", id);
    // The column must go before its board, or the deletion is refused. Having once had a column
    // does not matter.
    const int64_t col = colonna(id, "Unica");
    ok("kanban_elimina_colonna", {{"id", col}});
    dimentica_note();
    ok("kanban_elimina_lavagna", {{"id", id}});
    EXPECT_EQ(ok("kanban_lavagne"), Json::array());
    const Json task = ok("task_evm_elenco")[0];
    EXPECT_EQ(task["kanbanBoardId"], nullptr);
    // The row is gone but its id stays pending, so the deletion itself is recorded.
    EXPECT_EQ(annotate("kanban_board"), (std::vector<int64_t>{id}));
    // The task left without its board is noted, so the cleared link travels.
    EXPECT_EQ(annotate("task").size(), 1u);
}

}  // namespace
}  // namespace orvanta
