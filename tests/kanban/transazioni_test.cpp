// Each kanban write stands or falls with its journal note, and its checks
// read under the write lock: another process writing the same file between
// a check and the write it guards changes nothing the check decided.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <future>
#include <thread>
#include <vector>

#include "db/kanban/colonne.hpp"
#include "db/kanban/lavagne.hpp"
#include "db/kanban/note.hpp"
#include "db/kanban/sottotask.hpp"
#include "db/kanban/spostamento.hpp"
#include "tests/supporto/istantanea.hpp"
#include "tests/supporto/kanban_prova.hpp"

namespace orvanta {
namespace {

using test::KanbanProva;

// The board and its columns are made by the field initialisers while the fixture is constructed,
// so they already exist when SetUp adds task 1 and assigns it to the board. The cards used by the
// tests all belong to that task.
class Transazioni : public KanbanProva, public ::testing::Test {
protected:
    void SetUp() override {
        piano.task({.uid = "1"});
        assegna("1", bacheca);
    }
    /// Every row of the kanban tables and of the task table, as one text.
    std::string istantanea() {
        // The journal table is not part of this text. In the failing-note test a trigger keeps
        // rows out of it anyway, so the five tables here are what a half-finished write could have
        // changed.
        return test::istantanea(piano.conn(),
                                {"kanban_board", "kanban_column", "kanban_subtask", "kanban_subtask_note", "task"});
    }

    // Declaration order matters: the initialisers of a and b use bacheca, so it has to stay above
    // them.
    int64_t bacheca = lavagna("Cantiere");
    int64_t a = colonna(bacheca, "A");
    int64_t b = colonna(bacheca, "B");
};

TEST_F(Transazioni, UnaNotaCheFallisceNonLasciaNulla) {
    // The deletions refuse a board with columns or a column with cards. These two are empty so
    // that the calls get past that check and reach the journal.
    const int64_t vuota = lavagna("Vuota");
    const int64_t senza_schede = colonna(bacheca, "Senza schede");
    const int64_t s = scheda("1", a, "Getto");
    // A second card in column A gives the move inside the column an index 1 to go to.
    scheda("1", a, "Armatura");
    const int64_t n = ok("kanban_crea_nota_sottotask", {{"subtaskId", s}, {"contenuto", "x"}});
    Connessione& conn = piano.conn();
    const int64_t pr = piano.progetto();
    // Called on the library itself, outside the command frame's own transaction.
    const std::pair<const char*, std::function<void()>> casi[] = {
        {"crea lavagna", [&] { kanban_crea_lavagna(conn, pr, "Nuova"); }},
        {"rinomina lavagna", [&] { kanban_rinomina_lavagna(conn, pr, bacheca, "Altro"); }},
        {"elimina lavagna", [&] { kanban_elimina_lavagna(conn, pr, vuota); }},
        {"assegna lavagna", [&] { kanban_assegna_lavagna(conn, pr, "1", vuota); }},
        {"crea colonna", [&] { kanban_crea_colonna(conn, pr, bacheca, "C", false); }},
        {"rinomina colonna", [&] { kanban_rinomina_colonna(conn, pr, a, "A bis", true, 3); }},
        {"elimina colonna", [&] { kanban_elimina_colonna(conn, pr, senza_schede); }},
        {"crea scheda", [&] { kanban_crea_sottotask(conn, pr, "1", b, "Nuova", 1); }},
        {"modifica scheda", [&] { kanban_modifica_sottotask(conn, pr, s, "Getto bis", 2); }},
        {"elimina scheda", [&] { kanban_elimina_sottotask(conn, pr, s); }},
        {"sposta scheda", [&] { kanban_sposta_sottotask(conn, pr, s, b, 0); }},
        {"sposta nella colonna", [&] { kanban_sposta_sottotask(conn, pr, s, a, 1); }},
        {"crea nota", [&] { kanban_crea_nota_sottotask(conn, pr, std::nullopt, s, "y"); }},
        {"modifica nota", [&] { kanban_modifica_nota_sottotask(conn, pr, n, "z"); }},
        {"elimina nota", [&] { kanban_elimina_nota_sottotask(conn, pr, n); }},
    };
    // The trigger is created only after the setup, because the setup writes to the kanban too and
    // would fail with it. From here on no row can enter the journal.
    conn.esegui(
        "DELETE FROM dirty_entity; CREATE TRIGGER guasto BEFORE INSERT ON dirty_entity "
        "BEGIN SELECT RAISE(ABORT, 'giornale non disponibile'); END");
    // One snapshot serves every case. That works only because each case is rolled back: "elimina
    // scheda" comes before two moves of the same card s, and those need it to be still there.
    const std::string prima = istantanea();
    for (const auto& [nome, chiamata] : casi) {
        try {
            chiamata();
            ADD_FAILURE() << nome << " succeeded without its note";
        } catch (const ErroreComando& e) {
            // The trigger's own text must come through. A refusal by an earlier check would carry
            // other words and prove nothing about the rollback.
            EXPECT_STREQ(e.what(), "giornale non disponibile") << nome;
        }
        // The snapshot is read on this same connection, so it could look right with a transaction
        // still open. This check catches that separately.
        EXPECT_FALSE(conn.in_transazione()) << nome;
        EXPECT_EQ(istantanea(), prima) << nome;
    }
}

TEST_F(Transazioni, LEliminazioneContaCioCheUnAltroProcessoHaAggiunto) {
    const int64_t vuota = lavagna("Vuota");
    const int64_t senza_schede = colonna(bacheca, "Senza schede");
    const struct {
        const char* comando;
        int64_t id;
        std::string inserimento;
        std::string errore;
    } casi[] = {
        {"kanban_elimina_colonna", senza_schede,
         "INSERT INTO kanban_subtask (project_id, task_id, column_id, name, effort_points, position, created_at, "
         "global_uid) SELECT project_id, id, " +
             std::to_string(senza_schede) + ", 'Intrusa', 1, 0, '2026-01-01T00:00:00Z', 'intrusa' FROM task",
         "la colonna ha ancora 1 sotto-task: spostale prima di eliminarla"},
        {"kanban_elimina_lavagna", vuota,
         "INSERT INTO kanban_column (project_id, board_id, name, position, is_done, global_uid) "
         "SELECT project_id, " +
             std::to_string(vuota) + ", 'Intrusa', 0, 0, 'intrusa' FROM kanban_board WHERE id = " +
             std::to_string(vuota),
         "la lavagna ha ancora 1 colonne: eliminale prima di eliminare la lavagna"},
    };
    for (const auto& c : casi) {
        // The other process holds the write lock with its row written but not yet committed.
        test::PianoSql altra{p.percorso()};
        // In SQLite, BEGIN IMMEDIATE takes the write lock at once, before the insert, so the
        // deletion started below has to wait for it.
        altra.conn().esegui("BEGIN IMMEDIATE");
        altra.conn().esegui(c.inserimento);
        // The deletion needs a thread of its own: it waits for a lock that only the COMMIT below,
        // on this thread, releases.
        auto eliminazione = std::async(std::launch::async, [&] { return errore(c.comando, {{"id", c.id}}); });
        // Still unfinished after 200 ms means the deletion is held by the lock.
        EXPECT_EQ(eliminazione.wait_for(std::chrono::milliseconds(200)), std::future_status::timeout) << c.comando;
        altra.conn().esegui("COMMIT");
        // This is the deciding check. A count read before getting the lock would have found 0 rows
        // and let the deletion go on; the message must report the 1 row committed meanwhile.
        EXPECT_EQ(eliminazione.get(), c.errore);
    }
    EXPECT_EQ(piano.conn().intero("SELECT count(*) FROM kanban_subtask WHERE column_id = ?1", senza_schede), 1);
    EXPECT_EQ(piano.conn().intero("SELECT count(*) FROM kanban_column WHERE board_id = ?1", vuota), 1);
}

TEST_F(Transazioni, DueProcessiSpostanoSchedeDellaStessaColonna) {
    std::vector<int64_t> prime;
    std::vector<int64_t> seconde;
    for (int i = 0; i < 6; ++i) {
        prime.push_back(scheda("1", a, "P"));
        seconde.push_back(scheda("1", a, "S"));
    }
    // Each mover sends its own cards back and forth between the two columns,
    // always to the top, while the other renumbers the same columns.
    auto muovi = [&](const std::vector<int64_t>& mie) {
        // Rounds 0 and 2 send the cards to b, rounds 1 and 3 back to a, so both movers finish in
        // a. Two threads with 6 cards and 4 rounds make 48 moves.
        for (int giro = 0; giro < 4; ++giro) {
            for (int64_t id : mie)
                ok("kanban_sposta_sottotask", {{"id", id}, {"colonnaId", giro % 2 ? a : b}, {"indice", 0}});
        }
    };
    std::thread primo(muovi, prime);
    std::thread secondo(muovi, seconde);
    primo.join();
    secondo.join();
    std::vector<int64_t> tutte;
    for (int64_t col : {a, b}) {
        const auto righe = posizioni(col);
        for (std::size_t i = 0; i < righe.size(); ++i) {
            // Positions must run 0, 1, 2 without gaps or repeats. Two moves renumbering from the
            // same stale reading would break that.
            EXPECT_EQ(righe[i].second, static_cast<int64_t>(i)) << "column " << col;
            tutte.push_back(righe[i].first);
        }
    }
    std::sort(tutte.begin(), tutte.end());
    std::vector<int64_t> attese = prime;
    attese.insert(attese.end(), seconde.begin(), seconde.end());
    std::sort(attese.begin(), attese.end());
    // The ids are sorted on both sides because the final order depends on how the threads
    // interleave; only a lost or doubled card makes the lists differ.
    EXPECT_EQ(tutte, attese) << "every card once";
}

}  // namespace
}  // namespace orvanta
