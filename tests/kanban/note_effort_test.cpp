// Notes on cards, and the effort summary of a board.
#include <gtest/gtest.h>

#include "tests/supporto/kanban_prova.hpp"

namespace orvanta {
namespace {

using test::KanbanProva;

// Covers two things that hang off the cards: their notes, and the points added up per task. The
// fixture supplies a board, an open column and task "1" already on that board, so a test can
// create cards at once. Notes are written, edited and deleted through commands and read back with
// note(), while annotate() shows which rows became pending. The summary test adds tasks with
// awkward UIDs and a done column, then compares the totals and their order in one go.
class NoteEdEffort : public KanbanProva, public ::testing::Test {
protected:
    // Runs after the members below are initialised, so the board already exists when the task is
    // put on it. The task has to be created before it is assigned.
    void SetUp() override {
        piano.task({.uid = "1"});
        assegna("1", bacheca);
    }
    Json note(int64_t scheda) const { return ok("kanban_note_sottotask", {{"subtaskId", scheda}}); }

    // Must stay above col: members are initialised in declaration order, and the column is created
    // on this board. The fixture base is ready before either, which is why its helpers can be
    // called here.
    int64_t bacheca = lavagna("Cantiere");
    int64_t col = colonna(bacheca, "Da fare");
};

TEST_F(NoteEdEffort, Note) {
    const int64_t s = scheda("1", col, "Getto");
    dimentica_note();
    // Line breaks and wide or no-break spaces at both ends are to be trimmed.
    const std::string incollata = "\r\n\u3000riga uno\r\nriga due \u00a0\n\n";
    const int64_t prima = ok("kanban_crea_nota_sottotask",
                             {{"attoreId", p.amministratore()}, {"subtaskId", s}, {"contenuto", incollata}});
    const int64_t seconda = ok("kanban_crea_nota_sottotask", {{"subtaskId", s}, {"contenuto", "senza autore"}});
    Json elenco = note(s);
    ASSERT_EQ(elenco.size(), 2u);
    // Same second: creation order.
    EXPECT_EQ(elenco[0]["id"], prima);
    // Pasted line breaks stay as they came inside the text.
    EXPECT_EQ(elenco[0]["contenuto"], "riga uno\r\nriga due");
    // The first note names its author through attoreId and gets a name; the second has none and
    // gets null.
    EXPECT_TRUE(elenco[0]["creatoDaNome"].is_string());
    EXPECT_EQ(elenco[1]["creatoDaNome"], nullptr);
    EXPECT_EQ(elenco[1]["modificatoIl"], nullptr);
    EXPECT_EQ(ok("kanban_sottotask_elenco", {{"boardId", bacheca}})[0]["numeroNote"], 2);

    const std::string creata = elenco[1]["creatoIl"];
    // Editing trims the text too, sets modificatoIl and leaves creatoIl as it was.
    ok("kanban_modifica_nota_sottotask", {{"id", seconda}, {"contenuto", " corretta "}});
    elenco = note(s);
    EXPECT_EQ(elenco[1]["contenuto"], "corretta");
    EXPECT_EQ(elenco[1]["creatoIl"], creata);
    EXPECT_TRUE(elenco[1]["modificatoIl"].is_string());

    ok("kanban_elimina_nota_sottotask", {{"id", prima}});
    EXPECT_EQ(note(s).size(), 1u);
    // The first note is still listed after its deletion, and the second appears once though it was
    // created and edited.
    EXPECT_EQ(annotate("kanban_subtask_note"), (std::vector<int64_t>{prima, seconda}));
    // Adding or removing notes changes the card's numeroNote without making the card itself
    // pending.
    EXPECT_TRUE(annotate("kanban_subtask").empty());
}

TEST_F(NoteEdEffort, NoteRifiutate) {
    const int64_t s = scheda("1", col, "Getto");
    const int64_t n = ok("kanban_crea_nota_sottotask", {{"subtaskId", s}, {"contenuto", "x"}});
    dimentica_note();
    // Ids 100 above the real ones match nothing. Editing a missing note with an empty text reports
    // the text, so there too the text is checked before the lookup. An unknown author gets the
    // general message on missing elements.
    const struct {
        const char* comando;
        Json campi;
        std::string errore;
    } casi[] = {
        // The text is checked before the card.
        {"kanban_crea_nota_sottotask",
         {{"subtaskId", s + 100}, {"contenuto", " \n "}},
         "il testo della nota è obbligatorio"},
        {"kanban_crea_nota_sottotask",
         {{"subtaskId", s + 100}, {"contenuto", "x"}},
         "sotto-task non trovata nel progetto"},
        {"kanban_crea_nota_sottotask",
         {{"attoreId", 999}, {"subtaskId", s}, {"contenuto", "x"}},
         "un elemento indicato non esiste nel progetto"},
        {"kanban_modifica_nota_sottotask", {{"id", n + 100}, {"contenuto", ""}}, "il testo della nota è obbligatorio"},
        {"kanban_modifica_nota_sottotask", {{"id", n + 100}, {"contenuto", "y"}}, "nota non trovata nel progetto"},
        {"kanban_elimina_nota_sottotask", {{"id", n + 100}}, "nota non trovata nel progetto"},
        {"kanban_note_sottotask", {{"subtaskId", s + 100}}, "sotto-task non trovata nel progetto"},
    };
    for (const auto& c : casi) EXPECT_EQ(errore(c.comando, c.campi), c.errore) << c.comando << c.campi;
    EXPECT_EQ(note(s).size(), 1u);
    EXPECT_TRUE(annotate("kanban_subtask_note").empty());
}

TEST_F(NoteEdEffort, RiepilogoEffort) {
    // Task "1" is on the board but has no cards, so it gets no row.
    EXPECT_EQ(ok("kanban_riepilogo_effort", {{"boardId", bacheca}}), Json::array());
    for (const char* uid : {"10", "9", "abc", "01", "007", "A-12"}) {
        piano.task({.uid = uid});
        assegna(uid, bacheca);
    }
    const int64_t fatto = colonna(bacheca, "Fatto", true);
    scheda("10", fatto, "a", 2);
    scheda("10", fatto, "b", 3);
    scheda("9", col, "c", 4);
    scheda("abc", col, "d", 1.5);
    scheda("1", fatto, "e", 1);
    // A card worth 0 still gives its task a row.
    scheda("01", col, "f", 0);
    scheda("007", col, "g", 0.5);
    scheda("A-12", fatto, "h", 2);
    // A task that left the board still counts there by its cards.
    assegna("9", lavagna("Altra"));
    // Completed points are those of cards in the done column: "10" has 2 + 3 there, so 5 and 5,
    // while "abc" has its 1.5 in the open column, so 1.5 and 0.
    const auto riga = [](const char* uid, double totali, double completati) {
        return Json{{"taskUid", uid},
                    {"taskNome", std::string("Task ") + uid},
                    {"puntiTotali", totali},
                    {"puntiCompletati", completati}};
    };
    // By the UID read as an integer (text without digits reads as 0), then by text.
    const Json atteso = Json::array({riga("A-12", 2, 2), riga("abc", 1.5, 0), riga("01", 0, 0), riga("1", 1, 1),
                                     riga("007", 0.5, 0), riga("9", 4, 0), riga("10", 5, 5)});
    // Worked order: A-12 and abc both read as 0, and capital A sorts before small a; 01 and 1 both
    // read as 1, and "01" comes first as text; then 7, 9 and 10. Sorting by text alone would put
    // "10" before "9".
    EXPECT_EQ(ok("kanban_riepilogo_effort", {{"boardId", bacheca}}).dump(), atteso.dump());
    // An unknown board gives an empty list, not an error, unlike the notes of an unknown card.
    EXPECT_EQ(ok("kanban_riepilogo_effort", {{"boardId", bacheca + 100}}), Json::array());
}

}  // namespace
}  // namespace orvanta
