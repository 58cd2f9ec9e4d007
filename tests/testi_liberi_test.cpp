// The free texts and names the page sends, through the real commands: a
// control character (an escape code, a bell, a NUL) is refused in every one,
// with the message names carry; line breaks stay allowed where a text has
// lines.
#include <gtest/gtest.h>

#include "tests/supporto/kanban_prova.hpp"

namespace orvanta {
namespace {

using test::KanbanProva;

// Sends texts with control characters to the punch list, open point, document, daily report and
// kanban note commands and compares each refusal with its exact message. The fixture prepares one
// task assigned to a board, and its helpers create a daily report and a custom field on request,
// so commands that need an id get a real one. Multi-line texts then go to three of the same
// commands, and one is read back.
class TestiLiberi : public KanbanProva, public ::testing::Test {
protected:
    void SetUp() override {
        piano.task({.uid = "1"});
        assegna("1", bacheca);
    }
    // The initialiser runs while the fixture is constructed, before SetUp, so the board id is
    // ready when SetUp assigns the task.
    int64_t bacheca = lavagna("Cantiere");
    int64_t giorno() const { return ok("daily_report_crea_giorno", {{"data", "2025-03-04"}})["id"].get<int64_t>(); }
    int64_t campo() const {
        return ok("daily_report_crea_campo", {{"nome", "Meteo"}, {"tipo", "text"}})["id"].get<int64_t>();
    }
};

TEST_F(TestiLiberi, CaratteriDiControlloRifiutati) {
    const int64_t s = scheda("1", colonna(bacheca, "Da fare"), "Getto");
    const int64_t g = giorno();
    const int64_t c = campo();
    // Five characters with a control character at each end; the bracket is no hex digit, so \x1b
    // stops before it.
    const std::string escape = "\x1b[2J\x07";
    // The length 3 given for "a\0b" keeps the NUL and the b; from the bare literal the string
    // would end after the a. The category row shows that a line feed is refused too where a text
    // has one line.
    const struct {
        const char* comando;
        Json argomenti;
        const char* messaggio;
    } casi[] = {
        {"punch_list_crea", {{"descrizione", escape}, {"gravita", "major"}},
         "la descrizione non può contenere caratteri di controllo"},
        {"punch_list_crea", {{"descrizione", "Recinzione"}, {"gravita", "major"}, {"categoria", "civ\nile"}},
         "la categoria non può contenere caratteri di controllo"},
        {"open_point_crea", {{"descrizione", std::string("a\0b", 3)}, {"priorita", "high"}},
         "la descrizione non può contenere caratteri di controllo"},
        {"documento_crea", {{"dati", {{"title", escape}}}}, "il titolo non può contenere caratteri di controllo"},
        {"documento_crea", {{"dati", {{"title", "Verbale"}, {"revision", "B\x1b"}}}},
         "la revisione non può contenere caratteri di controllo"},
        {"daily_report_crea_campo", {{"nome", "Meteo\x07"}, {"tipo", "text"}},
         "il nome del campo non può contenere caratteri di controllo"},
        {"daily_report_modifica_nota", {{"id", g}, {"nota", "ok" + escape}},
         "la nota non può contenere caratteri di controllo"},
        {"daily_report_imposta_valore_campo", {{"giornoId", g}, {"campoId", c}, {"valore", escape}},
         "il valore del campo non può contenere caratteri di controllo"},
        {"kanban_crea_nota_sottotask", {{"subtaskId", s}, {"contenuto", escape}},
         "il testo della nota non può contenere caratteri di controllo"},
    };
    for (const auto& caso : casi) EXPECT_EQ(errore(caso.comando, caso.argomenti), caso.messaggio) << caso.comando;

    // Texts with lines keep them.
    ok("punch_list_crea", {{"descrizione", "Recinzione\n\tlato nord"}, {"gravita", "major"}});
    ok("daily_report_modifica_nota", {{"id", g}, {"nota", "pioggia\r\nvento"}});
    ok("kanban_crea_nota_sottotask", {{"subtaskId", s}, {"contenuto", "riga uno\nriga due"}});
    // Entry 0 must be the accepted one, with its tab and line break unchanged.
    EXPECT_EQ(ok("punch_list_elenco")[0]["description"], "Recinzione\n\tlato nord");
}

}  // namespace
}  // namespace orvanta
