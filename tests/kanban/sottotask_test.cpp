// Sub-task cards: creation at the end of a column, edits, colours, deletion
// and the listing of a board.
#include <gtest/gtest.h>

#include "tests/supporto/kanban_prova.hpp"

namespace orvanta {
namespace {

using test::KanbanProva;
using Posizioni = std::vector<std::pair<int64_t, int64_t>>;

// Follows a card from creation through edits, colouring and moves to its deletion, mostly by
// reading the board's listing after each command. The fixture holds two boards with task "7" on
// the first and "8" on the second, plus a summary task "9", so that a card can be refused for
// several distinct reasons. A card belongs to a column and through it to a board; its task may
// later move elsewhere or become a summary without the card following. Where pending ids matter,
// the notes are cleared with dimentica_note() just before the step being checked.
class Sottotask : public KanbanProva, public ::testing::Test {
protected:
    // The boards already exist here, as members are initialised before SetUp runs. Task "9" is
    // left without a board.
    void SetUp() override {
        piano.task({.uid = "7"});
        piano.task({.uid = "8"});
        piano.task({.uid = "9", .riepilogo = true});
        assegna("7", bacheca);
        assegna("8", altra);
        // A name of its own shows that taskNome in the listing is read from the task.
        piano.conn().modifica("UPDATE task SET name = 'Scavo' WHERE uid_source = '7'");
    }
    Json elenco(int64_t lavagna) const { return ok("kanban_sottotask_elenco", {{"boardId", lavagna}}); }

    // Declaration order matters: the boards must come before the columns created on them, and
    // da_fare before fatto, because the listing test relies on da_fare having the lower column id.
    int64_t bacheca = lavagna("Cantiere");
    int64_t altra = lavagna("Uffici");
    int64_t da_fare = colonna(bacheca, "Da fare");
    int64_t fatto = colonna(bacheca, "Fatto", true);
};

TEST_F(Sottotask, CreazioneRecordEPosizioni) {
    dimentica_note();
    const int64_t a = scheda("7", fatto, "  Armatura \u00a0", 2.5);
    // The first card of a column gets position 0, and a card starts without colour or notes.
    const Json atteso = {{"id", a},
                         {"taskUid", "7"},
                         {"taskNome", "Scavo"},
                         {"colonnaId", fatto},
                         {"nome", "Armatura"},
                         {"puntiEffort", 2.5},
                         {"posizione", 0},
                         {"colore", nullptr},
                         {"numeroNote", 0}};
    EXPECT_EQ(elenco(bacheca)[0].dump(), atteso.dump());
    EXPECT_EQ(annotate("kanban_subtask"), (std::vector<int64_t>{a}));
    const auto creata = piano.conn().testo_opz("SELECT created_at FROM kanban_subtask WHERE id = ?1", a);
    ASSERT_TRUE(creata);
    // Twenty characters is the length of a UTC time to the second, such as 2026-01-01T00:00:00Z.
    EXPECT_EQ(creata->size(), 20u) << *creata;

    // Gaps are not reused: the next card goes after the highest position.
    const int64_t b = scheda("7", fatto, "B", 0);
    // C takes position 2 and is deleted, which leaves B at 1 as the highest, so D gets 2 again.
    const int64_t c = scheda("7", fatto, "C");
    ok("kanban_elimina_sottotask", {{"id", c}});
    const int64_t d = scheda("7", fatto, "D");
    EXPECT_EQ(posizioni(fatto), (Posizioni{{a, 0}, {b, 1}, {d, 2}}));
    ok("kanban_elimina_sottotask", {{"id", b}});
    // With B gone there is a hole at 1, but D still holds 2, so E gets 3.
    const int64_t e = scheda("7", fatto, "E");
    EXPECT_EQ(posizioni(fatto), (Posizioni{{a, 0}, {d, 2}, {e, 3}}));
}

TEST_F(Sottotask, CreazioneRifiutata) {
    const std::string punteggio = "il punteggio deve essere un numero positivo o zero";
    // The first row gets everything wrong at once and the following ones correct it step by step,
    // so each message shows which check comes first. A missing task, a summary and a task on
    // another board share one message. The UID is matched as typed, so " 7" is not "7".
    const struct {
        Json campi;
        std::string errore;
    } casi[] = {
        // The column first, then the task, then the name, then the effort.
        {{{"taskUid", "nessuno"}, {"colonnaId", fatto + 100}, {"nome", ""}, {"puntiEffort", -1}},
         "colonna non trovata"},
        {{{"taskUid", "99"}, {"colonnaId", fatto}, {"nome", ""}, {"puntiEffort", 1}},
         "task UID 99 non trovato o non assegnato a questa lavagna"},
        {{{"taskUid", " 7"}, {"colonnaId", fatto}, {"nome", "X"}, {"puntiEffort", 1}},
         "task UID  7 non trovato o non assegnato a questa lavagna"},
        {{{"taskUid", "9"}, {"colonnaId", fatto}, {"nome", "X"}, {"puntiEffort", 1}},
         "task UID 9 non trovato o non assegnato a questa lavagna"},
        {{{"taskUid", "8"}, {"colonnaId", fatto}, {"nome", "X"}, {"puntiEffort", 1}},
         "task UID 8 non trovato o non assegnato a questa lavagna"},
        {{{"taskUid", "7"}, {"colonnaId", fatto}, {"nome", " \t "}, {"puntiEffort", 1}},
         "il nome della sotto-task è obbligatorio"},
        {{{"taskUid", "7"}, {"colonnaId", fatto}, {"nome", "X"}, {"puntiEffort", -0.5}}, punteggio},
    };
    for (const auto& c : casi) EXPECT_EQ(errore("kanban_crea_sottotask", c.campi), c.errore) << c.campi;
    // None of the refused requests left a card behind.
    EXPECT_EQ(elenco(bacheca), Json::array());
    // A task on no board gets no card either.
    ok("kanban_assegna_lavagna", {{"uid", "7"}});
    EXPECT_EQ(
        errore("kanban_crea_sottotask", {{"taskUid", "7"}, {"colonnaId", fatto}, {"nome", "X"}, {"puntiEffort", 1}}),
        "task UID 7 non trovato o non assegnato a questa lavagna");
}

TEST_F(Sottotask, ModificaEliminazioneEColore) {
    const int64_t id = scheda("7", da_fare, "Getto", 3);
    // Adds three notes directly in SQL: joining the card with the numbers 1 to 3 gives one row
    // each, with the identifiers n-1, n-2 and n-3, and the project is taken from the card.
    piano.conn().modifica(
        "INSERT INTO kanban_subtask_note (project_id, subtask_id, content, created_at, global_uid) "
        "SELECT project_id, id, 'nota', '2026-01-01T00:00:00Z', 'n-' || n FROM kanban_subtask, "
        "(SELECT 1 AS n UNION SELECT 2 UNION SELECT 3) WHERE id = ?1",
        id);
    dimentica_note();

    // An effort of 0 is valid; negative values are what the check refuses.
    ok("kanban_modifica_sottotask", {{"id", id}, {"nome", " Getto solaio "}, {"puntiEffort", 0}});
    Json s = elenco(bacheca)[0];
    EXPECT_EQ(s["nome"], "Getto solaio");
    EXPECT_EQ(s["puntiEffort"], 0.0);
    // Editing the card keeps its notes.
    EXPECT_EQ(s["numeroNote"], 3);

    // Colour names are case-sensitive: "Rosso" is refused as a colour, while "rosso" passes that
    // check and fails on the missing card.
    const struct {
        const char* comando;
        Json campi;
        std::string errore;
    } casi[] = {
        // Name and effort are checked before the card is looked up, as is the colour.
        {"kanban_modifica_sottotask",
         {{"id", id + 100}, {"nome", ""}, {"puntiEffort", 1}},
         "il nome della sotto-task è obbligatorio"},
        {"kanban_modifica_sottotask",
         {{"id", id}, {"nome", "X"}, {"puntiEffort", -1}},
         "il punteggio deve essere un numero positivo o zero"},
        {"kanban_modifica_sottotask", {{"id", id + 100}, {"nome", "X"}, {"puntiEffort", 1}}, "sotto-task non trovata"},
        {"kanban_imposta_colore_sottotask", {{"id", id + 100}, {"colore", "Rosso"}}, "colore non valido: Rosso"},
        {"kanban_imposta_colore_sottotask", {{"id", id + 100}, {"colore", "rosso"}}, "sotto-task non trovata"},
        {"kanban_elimina_sottotask", {{"id", id + 100}}, "sotto-task non trovata"},
    };
    for (const auto& c : casi) EXPECT_EQ(errore(c.comando, c.campi), c.errore) << c.comando << c.campi;

    // Colouring, and clearing it, leaves nothing pending.
    ok("kanban_imposta_colore_sottotask", {{"id", id}, {"colore", "verde"}});
    EXPECT_EQ(elenco(bacheca)[0]["colore"], "verde");
    ok("kanban_imposta_colore_sottotask", {{"id", id}, {"colore", nullptr}});
    EXPECT_EQ(elenco(bacheca)[0]["colore"], nullptr);
    EXPECT_EQ(annotate("kanban_subtask"), (std::vector<int64_t>{id}));

    // Deleting takes the notes along, and they are noted with the card:
    // the other copies delete the same rows.
    std::vector<int64_t> note;
    {
        // The ids are collected now because the rows no longer exist after the deletion. They are
        // sorted, since the comparison below depends on order.
        auto st = piano.conn().prepara("SELECT id FROM kanban_subtask_note WHERE subtask_id = ?1 ORDER BY id");
        st.lega(1, id);
        while (st.passo()) note.push_back(st.intero(0));
    }
    // Drops the note left by the edit, so the card's id found below can come only from the
    // deletion.
    dimentica_note();
    ok("kanban_elimina_sottotask", {{"id", id}});
    EXPECT_EQ(piano.conn().intero("SELECT count(*) FROM kanban_subtask_note"), 0);
    EXPECT_EQ(annotate("kanban_subtask"), (std::vector<int64_t>{id}));
    EXPECT_EQ(annotate("kanban_subtask_note"), note);
}

TEST_F(Sottotask, ElencoDellaLavagna) {
    const int64_t ufficio = colonna(altra, "Uffici");
    // The card in the done column is created first, so the order expected below differs from the
    // order of creation.
    const int64_t f1 = scheda("7", fatto, "F1");
    const int64_t d1 = scheda("7", da_fare, "D1");
    const int64_t d2 = scheda("7", da_fare, "D2");
    scheda("8", ufficio, "U1");
    // The column's display order plays no part: by column id, then position.
    ok("kanban_riordina_colonne", {{"boardId", bacheca}, {"ordine", {fatto, da_fare}}});
    // Puts D2 ahead of D1, so position and card id disagree within the column.
    ok("kanban_sposta_sottotask", {{"id", d2}, {"colonnaId", da_fare}, {"indice", 0}});
    std::vector<int64_t> ids;
    for (const auto& s : elenco(bacheca)) ids.push_back(s["id"]);
    // The columns were reordered with fatto first, yet the cards of da_fare lead because its id is
    // lower. Within it D2 is at 0 and D1 at 1.
    EXPECT_EQ(ids, (std::vector<int64_t>{d2, d1, f1}));
    // An unknown board lists as empty instead of failing.
    EXPECT_EQ(ok("kanban_sottotask_elenco", {{"boardId", altra + 100}}), Json::array());

    // A task taken off the board keeps its cards there, but gets no new one.
    assegna("7", altra);
    EXPECT_EQ(elenco(bacheca).size(), 3u);
    EXPECT_EQ(elenco(bacheca)[0]["taskUid"], "7");
    // The column is on the first board while the task now sits on the second, and creation needs
    // both on the same one.
    EXPECT_EQ(
        errore("kanban_crea_sottotask", {{"taskUid", "7"}, {"colonnaId", da_fare}, {"nome", "X"}, {"puntiEffort", 1}}),
        "task UID 7 non trovato o non assegnato a questa lavagna");
    // The same task can have cards on two boards at once: this one joins U1 on the second board,
    // while three remain on the first.
    scheda("7", ufficio, "Su B");
    EXPECT_EQ(elenco(altra).size(), 2u);
    // The old board's cards still move and are edited there.
    ok("kanban_sposta_sottotask", {{"id", d1}, {"colonnaId", fatto}});
    ok("kanban_modifica_sottotask", {{"id", d1}, {"nome", "D1 bis"}, {"puntiEffort", 4}});

    // A pull may turn the task into a summary: its cards are still listed,
    // moved, edited and summed.
    piano.conn().modifica("UPDATE task SET is_summary = 1 WHERE uid_source = '7'");
    // Back to the top of da_fare, which is why the first listed card below is D1.
    ok("kanban_sposta_sottotask", {{"id", d1}, {"colonnaId", da_fare}, {"indice", 0}});
    // Negative zero passes the check on negative effort and replaces the 4 set earlier.
    ok("kanban_modifica_sottotask", {{"id", d1}, {"nome", "D1 ter"}, {"puntiEffort", -0.0}});
    EXPECT_EQ(elenco(bacheca)[0]["nome"], "D1 ter");
    // D1 now weighs 0, so the total is what D2 and F1 bring together; the earlier 4 must not
    // linger in it.
    EXPECT_EQ(ok("kanban_riepilogo_effort", {{"boardId", bacheca}})[0]["puntiTotali"], 2.0);
}

TEST_F(Sottotask, ElencoConPosizioniDoppieOLacunose) {
    const int64_t x = scheda("7", da_fare, "X");
    const int64_t y = scheda("7", da_fare, "Y");
    const int64_t z = scheda("7", da_fare, "Z");
    // Written by a pull: Z and X share a position, Y sits after a gap.
    piano.conn().modifica("UPDATE kanban_subtask SET position = CASE id WHEN ?1 THEN 4 WHEN ?2 THEN 9 ELSE 4 END", x,
                          y);
    std::vector<std::pair<int64_t, int64_t>> righe;
    for (const auto& s : elenco(bacheca)) righe.emplace_back(s["id"], s["posizione"]);
    // Listing does not renumber: the shared 4 and the jump to 9 come back as stored, and the tie
    // goes to the lower id, X.
    EXPECT_EQ(righe, (Posizioni{{x, 4}, {z, 4}, {y, 9}}));
}

TEST_F(Sottotask, IlTaskEliminatoPortaViaSchedeENote) {
    const int64_t s = scheda("7", da_fare, "Getto");
    // A card with a note on another task and board, to show that the deletion reaches no further
    // than the deleted task.
    const int64_t resta = scheda("8", colonna(altra, "Uffici"), "Resta");
    ok("kanban_crea_nota_sottotask", {{"subtaskId", s}, {"contenuto", "nota"}});
    ok("kanban_crea_nota_sottotask", {{"subtaskId", resta}, {"contenuto", "nota"}});
    // This command takes the row id of the task, not its UID, hence the lookup.
    ok("task_elimina", {{"id", piano.conn().intero("SELECT id FROM task WHERE uid_source = '7'")}});
    EXPECT_EQ(elenco(bacheca), Json::array());
    // Counted in the table, as the command that lists notes refuses a card that no longer exists.
    EXPECT_EQ(piano.conn().intero("SELECT count(*) FROM kanban_subtask_note WHERE subtask_id = ?1", s), 0);
    EXPECT_EQ(elenco(altra).size(), 1u);
    EXPECT_EQ(ok("kanban_note_sottotask", {{"subtaskId", resta}}).size(), 1u);
}

}  // namespace
}  // namespace orvanta
