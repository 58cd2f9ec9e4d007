// Columns of a board: positions, edits, colours, reordering and deletion.
#include <gtest/gtest.h>

#include "tests/supporto/kanban_prova.hpp"

namespace orvanta {
namespace {

using test::KanbanProva;

// KanbanProva comes first among the bases and is built before the members, so the initializer of
// `bacheca` can already call its helpers. GoogleTest builds a new object for each test, which
// therefore gets its own board.
class Colonne : public KanbanProva, public ::testing::Test {
protected:
    // The task must exist before it is assigned to the board; the tests that add cards refer to it
    // by uid "1".
    void SetUp() override {
        piano.task({.uid = "1"});
        assegna("1", bacheca);
    }
    // Keeps the order of the answer and does not sort, so a comparison checks both the listing
    // order and the stored positions.
    std::vector<std::pair<std::string, int64_t>> ordine(int64_t lavagna) const {
        std::vector<std::pair<std::string, int64_t>> righe;
        for (const auto& c : ok("kanban_colonne", {{"boardId", lavagna}}))
            righe.emplace_back(c["nome"], c["posizione"]);
        return righe;
    }
    using Ordine = std::vector<std::pair<std::string, int64_t>>;

    int64_t bacheca = lavagna("Cantiere");
};

TEST_F(Colonne, PosizioniRecordEGiornale) {
    const int64_t a = colonna(bacheca, "  A ");
    const int64_t b = colonna(bacheca, "B", true);
    colonna(bacheca, "C");
    const Json prima = ok("kanban_colonne", {{"boardId", bacheca}})[0];
    // The name comes back without its outer blanks, and colour and limit are present as null
    // rather than left out.
    const Json atteso = {{"id", a},         {"nome", "A"},       {"posizione", 0},
                         {"isDone", false}, {"colore", nullptr}, {"wipLimit", nullptr}};
    EXPECT_EQ(prima.dump(), atteso.dump());
    // A gap left by a deletion is never filled: the new column goes last.
    ok("kanban_elimina_colonna", {{"id", b}});
    const int64_t d = colonna(bacheca, "D");
    // Once B is gone, A holds 0 and C holds 2. A position taken from the number of columns would
    // be 2 and clash with C; one past the highest gives D 3.
    EXPECT_EQ(ordine(bacheca), (Ordine{{"A", 0}, {"C", 2}, {"D", 3}}));
    // Another board starts at 0; an unknown board lists nothing.
    const int64_t altra = lavagna("Altra");
    colonna(altra, "X");
    EXPECT_EQ(ordine(altra), (Ordine{{"X", 0}}));
    EXPECT_EQ(ok("kanban_colonne", {{"boardId", altra + 100}}), Json::array());
    const auto noti = annotate("kanban_column");
    // Five ids for A, B, C, D and X: B was both created and deleted but appears once.
    EXPECT_EQ(noti.size(), 5u);
    EXPECT_TRUE(std::find(noti.begin(), noti.end(), b) != noti.end()) << "the deletion is noted";
    EXPECT_TRUE(std::find(noti.begin(), noti.end(), d) != noti.end());
}

TEST_F(Colonne, ModificaELimiteWip) {
    const int64_t id = colonna(bacheca, "Da fare");
    // Drops the note of the creation, so that the last check sees only what the edits wrote.
    dimentica_note();
    ok("kanban_rinomina_colonna", {{"id", id}, {"nome", " In corso "}, {"isDone", true}, {"wipLimit", 2}});
    Json c = ok("kanban_colonne", {{"boardId", bacheca}})[0];
    EXPECT_EQ(c["nome"], "In corso");
    EXPECT_EQ(c["isDone"], true);
    EXPECT_EQ(c["wipLimit"], 2);
    // Absent limit clears it. The limit is advice only: cards still go in.
    for (int i = 0; i < 3; ++i) scheda("1", id, "Scheda");
    // The column already holds three cards, so a limit below the current count is accepted as
    // well.
    ok("kanban_rinomina_colonna", {{"id", id}, {"nome", "In corso"}, {"isDone", false}, {"wipLimit", 2}});
    EXPECT_EQ(ok("kanban_colonne", {{"boardId", bacheca}})[0]["wipLimit"], 2);
    // A rename replaces all the fields together: a caller who wants to keep the limit must send it
    // again.
    ok("kanban_rinomina_colonna", {{"id", id}, {"nome", "In corso"}, {"isDone", false}});
    EXPECT_EQ(ok("kanban_colonne", {{"boardId", bacheca}})[0]["wipLimit"], nullptr);
    // Three edits leave one entry, and adding cards notes no other column.
    EXPECT_EQ(annotate("kanban_column"), (std::vector<int64_t>{id}));
}

TEST_F(Colonne, RichiesteRifiutate) {
    const int64_t id = colonna(bacheca, "Da fare");
    // The refusal to delete quotes this number of cards.
    for (int i = 0; i < 3; ++i) scheda("1", id, "Scheda");
    dimentica_note();
    const std::string wip = "il limite WIP deve essere maggiore di zero (o vuoto per nessun limite)";
    // Cases with two faults fix the order of the checks. An unknown board wins over an empty name
    // on creation. The name " \n " counts as missing, not as one with a control character, since
    // it is trimmed first.
    const struct {
        const char* comando;
        Json argomenti;
        std::string errore;
    } casi[] = {
        {"kanban_crea_colonna", {{"boardId", bacheca + 100}, {"nome", ""}, {"isDone", false}}, "lavagna non trovata"},
        {"kanban_crea_colonna",
         {{"boardId", bacheca}, {"nome", " \n "}, {"isDone", false}},
         "il nome della colonna è obbligatorio"},
        // The limit is checked before the name, and before the column is looked up.
        {"kanban_rinomina_colonna", {{"id", id}, {"nome", ""}, {"isDone", false}, {"wipLimit", 0}}, wip},
        {"kanban_rinomina_colonna", {{"id", id + 100}, {"nome", "X"}, {"isDone", false}, {"wipLimit", -3}}, wip},
        {"kanban_rinomina_colonna",
         {{"id", id}, {"nome", "  "}, {"isDone", false}},
         "il nome della colonna è obbligatorio"},
        {"kanban_rinomina_colonna", {{"id", id + 100}, {"nome", "X"}, {"isDone", false}}, "colonna non trovata"},
        {"kanban_elimina_colonna", {{"id", id}}, "la colonna ha ancora 3 sotto-task: spostale prima di eliminarla"},
        {"kanban_elimina_colonna", {{"id", id + 100}}, "colonna non trovata"},
    };
    // The arguments are printed too, because several cases share a command.
    for (const auto& c : casi) EXPECT_EQ(errore(c.comando, c.argomenti), c.errore) << c.comando << c.argomenti;
    EXPECT_EQ(ordine(bacheca), (Ordine{{"Da fare", 0}}));
    EXPECT_TRUE(annotate("kanban_column").empty());
}

TEST_F(Colonne, Colori) {
    const int64_t id = colonna(bacheca, "Da fare");
    dimentica_note();
    for (const char* chiave : {"rosso", "arancione", "giallo", "verde", "teal", "blu", "viola", "grigio"}) {
        ok("kanban_imposta_colore_colonna", {{"id", id}, {"colore", chiave}});
        EXPECT_EQ(ok("kanban_colonne", {{"boardId", bacheca}})[0]["colore"], chiave);
    }
    // Keys match exactly: case and blanks count, and an empty string is an error, not a way to
    // clear the colour. The message repeats the value untrimmed.
    for (const char* sbagliato : {"Verde", " verde", "verde ", "", "green"}) {
        EXPECT_EQ(errore("kanban_imposta_colore_colonna", {{"id", id}, {"colore", sbagliato}}),
                  std::string("colore non valido: ") + sbagliato);
    }
    EXPECT_EQ(errore("kanban_imposta_colore_colonna", {{"id", id + 100}, {"colore", "blu"}}), "colonna non trovata");
    // Leaving the key out is what clears the colour.
    ok("kanban_imposta_colore_colonna", {{"id", id}});
    EXPECT_EQ(ok("kanban_colonne", {{"boardId", bacheca}})[0]["colore"], nullptr);
    // Colours travel with the column's next noted change.
    EXPECT_TRUE(annotate("kanban_column").empty());
}

TEST_F(Colonne, Riordino) {
    const int64_t a = colonna(bacheca, "A");
    const int64_t b = colonna(bacheca, "B");
    const int64_t c = colonna(bacheca, "C");
    const int64_t altra = colonna(lavagna("Altra"), "X");
    dimentica_note();

    // Each id takes its index in the list as position. Here every target is held by another column
    // at the start (C goes to 0, held by A), so passing clashes within one reorder must not make
    // it fail.
    ok("kanban_riordina_colonne", {{"boardId", bacheca}, {"ordine", {c, a, b}}});
    EXPECT_EQ(ordine(bacheca), (Ordine{{"C", 0}, {"A", 1}, {"B", 2}}));

    // All or nothing: a column of another board stops it, as does a column
    // left out that holds one of the new positions.
    EXPECT_EQ(errore("kanban_riordina_colonne", {{"boardId", bacheca}, {"ordine", {a, b, altra, c}}}),
              "colonna " + std::to_string(altra) + " non trovata in questa lavagna");
    // B would take 0, but C, left out of the list, still holds it.
    EXPECT_EQ(errore("kanban_riordina_colonne", {{"boardId", bacheca}, {"ordine", {b, a}}}),
              "esiste già una colonna in questa posizione della bacheca");
    EXPECT_EQ(ordine(bacheca), (Ordine{{"C", 0}, {"A", 1}, {"B", 2}}));

    // With no ids to place, an unknown board is not an error and nothing moves.
    ok("kanban_riordina_colonne", {{"boardId", bacheca + 100}, {"ordine", Json::array()}});
    EXPECT_EQ(ordine(bacheca), (Ordine{{"C", 0}, {"A", 1}, {"B", 2}}));
    // Even the reorder that succeeded leaves no note on the columns.
    EXPECT_TRUE(annotate("kanban_column").empty());
}

}  // namespace
}  // namespace orvanta
