// Moving cards: the index among the target column's other cards, the
// renumbering of both columns, and only the moved card journaled.
#include <gtest/gtest.h>

#include "tests/supporto/kanban_prova.hpp"

namespace orvanta {
namespace {

using test::KanbanProva;
using Posizioni = std::vector<std::pair<int64_t, int64_t>>;

class Spostamento : public KanbanProva, public ::testing::Test {
protected:
    void SetUp() override {
        piano.task({.uid = "1"});
        assegna("1", bacheca);
    }
    /// Cards at the given positions in column `col`, in that order; their ids.
    std::vector<int64_t> schede(int64_t col, std::vector<int64_t> posizioni_volute) {
        std::vector<int64_t> ids;
        for (int64_t pos : posizioni_volute) {
            ids.push_back(scheda("1", col, "S"));
            piano.conn().modifica("UPDATE kanban_subtask SET position = ?2 WHERE id = ?1", ids.back(), pos);
        }
        return ids;
    }
    void sposta(int64_t id, int64_t col, Json indice) {
        ok("kanban_sposta_sottotask", {{"id", id}, {"colonnaId", col}, {"indice", std::move(indice)}});
    }

    int64_t bacheca = lavagna("Cantiere");
    int64_t a = colonna(bacheca, "A");
    int64_t b = colonna(bacheca, "B");
};

TEST_F(Spostamento, DentroLaColonna) {
    // Gaps and a tie (broken by id) are gone after any move.
    const auto s = schede(a, {0, 2, 5, 5});
    sposta(s[2], a, 0);
    EXPECT_EQ(posizioni(a), (Posizioni{{s[2], 0}, {s[0], 1}, {s[1], 2}, {s[3], 3}}));
    sposta(s[2], a, nullptr);
    EXPECT_EQ(posizioni(a), (Posizioni{{s[0], 0}, {s[1], 1}, {s[3], 2}, {s[2], 3}}));
    sposta(s[0], a, 2);
    EXPECT_EQ(posizioni(a), (Posizioni{{s[1], 0}, {s[3], 1}, {s[0], 2}, {s[2], 3}}));
    // An index at or past the number of the other cards puts it last.
    sposta(s[1], a, 3);
    EXPECT_EQ(posizioni(a).back(), (std::pair<int64_t, int64_t>{s[1], 3}));
    sposta(s[3], a, 99);
    EXPECT_EQ(posizioni(a).back(), (std::pair<int64_t, int64_t>{s[3], 3}));
}

TEST_F(Spostamento, TraColonne) {
    const auto da = schede(a, {0, 1, 2});
    const auto verso = schede(b, {0, 1});
    dimentica_note();
    sposta(da[0], b, 1);
    EXPECT_EQ(posizioni(b), (Posizioni{{verso[0], 0}, {da[0], 1}, {verso[1], 2}}));
    EXPECT_EQ(posizioni(a), (Posizioni{{da[1], 0}, {da[2], 1}}));
    // Only the moved card is pending, not the four it renumbered.
    EXPECT_EQ(annotate("kanban_subtask"), (std::vector<int64_t>{da[0]}));

    // The last card of a column into an empty one, index past the end.
    const int64_t vuota = colonna(bacheca, "Vuota");
    const int64_t sola = colonna(bacheca, "Sola");
    const auto unica = schede(sola, {4});
    ok("kanban_sposta_sottotask", {{"id", unica[0]}, {"colonnaId", vuota}, {"indice", 3}});
    EXPECT_EQ(posizioni(vuota), (Posizioni{{unica[0], 0}}));
    EXPECT_TRUE(posizioni(sola).empty());
    // Absent index: the end. A full column (WIP limit) still takes it.
    ok("kanban_rinomina_colonna", {{"id", b}, {"nome", "B"}, {"isDone", false}, {"wipLimit", 1}});
    ok("kanban_sposta_sottotask", {{"id", unica[0]}, {"colonnaId", b}});
    EXPECT_EQ(posizioni(b).back(), (std::pair<int64_t, int64_t>{unica[0], 3}));
}

TEST_F(Spostamento, Rifiuti) {
    const auto s = schede(a, {0, 1});
    const int64_t altrove = colonna(lavagna("Altra"), "X");
    dimentica_note();
    const struct {
        Json campi;
        std::string errore;
    } casi[] = {
        {{{"id", s[1] + 100}, {"colonnaId", b + 100}}, "sotto-task non trovata"},
        {{{"id", s[0]}, {"colonnaId", altrove + 100}}, "colonna non trovata"},
        {{{"id", s[0]}, {"colonnaId", altrove}, {"indice", 0}},
         "la colonna di destinazione appartiene a un'altra lavagna"},
        {{{"id", s[0]}, {"colonnaId", b}, {"indice", -1}},
         "invalid args `indice` for command `kanban_sposta_sottotask`: invalid value: integer `-1`, expected usize"},
        {{{"id", s[0]}, {"colonnaId", b}, {"indice", 1.5}},
         "invalid args `indice` for command `kanban_sposta_sottotask`: invalid type: floating point `1.5`, "
         "expected usize"},
    };
    for (const auto& c : casi) EXPECT_EQ(errore("kanban_sposta_sottotask", c.campi), c.errore) << c.campi;
    EXPECT_EQ(posizioni(a), (Posizioni{{s[0], 0}, {s[1], 1}}));
    EXPECT_TRUE(annotate("kanban_subtask").empty());
}

TEST_F(Spostamento, UnErroreNonLasciaNulla) {
    const auto da = schede(a, {0, 1});
    const auto verso = schede(b, {0});
    dimentica_note();
    // A failing write in the middle of the move: the renumbering of the column left behind.
    piano.conn().esegui("CREATE TRIGGER blocca BEFORE UPDATE OF position ON kanban_subtask WHEN NEW.id = " +
                        std::to_string(da[1]) + " BEGIN SELECT RAISE(ABORT, 'scrittura impedita'); END");
    EXPECT_EQ(errore("kanban_sposta_sottotask", {{"id", da[0]}, {"colonnaId", b}, {"indice", 0}}),
              "scrittura impedita");
    piano.conn().esegui("DROP TRIGGER blocca");
    EXPECT_EQ(posizioni(a), (Posizioni{{da[0], 0}, {da[1], 1}}));
    EXPECT_EQ(posizioni(b), (Posizioni{{verso[0], 0}}));
    EXPECT_TRUE(annotate("kanban_subtask").empty());
}

}  // namespace
}  // namespace orvanta
