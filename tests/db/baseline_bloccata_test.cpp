// The triggers are the only guard of a locked baseline: every writer,
// synchronisation included, meets them.
#include <gtest/gtest.h>

#include <string>

#include "db/core/apertura.hpp"
#include "tests/supporto/database_di_prova.hpp"

namespace orvanta {
namespace {

// Assigning a column its own value is refused too. Archiving passes, even together with
// created_by, but not with a change to name or bac_direct, and it cannot be undone while the
// baseline is locked. Unlocking alone passes.
constexpr const char* kModifica = "baseline bloccata: creare una change_request per modificarla";
// Archiving does not lift this: baseline 3 is refused just like baseline 1.
constexpr const char* kEliminazione = "baseline bloccata: non può essere eliminata";
// Covers updates of existing rows only. Adding a row to a locked baseline goes through, and so do
// the writes to baseline_timephased and baseline_scope in the table.
constexpr const char* kTaskModifica = "baseline bloccata: baseline_task non modificabile";
// Also met indirectly: deleting task 1 cascades to its row in locked baseline 1 and fails as a
// whole, while task 2, valued only in unlocked baseline 2, can go.
constexpr const char* kTaskEliminazione = "baseline bloccata: baseline_task non eliminabile";
constexpr const char* kAmmessa = "";

struct Scrittura {
    const char* sql;
    const char* messaggio;  // kAmmessa when the write goes through
};

// Baseline 1 locked, 2 unlocked, 3 locked and archived; task 1 is valued in
// baselines 1 and 2, task 2 only in 2, task 3 in none.
const Scrittura kScritture[] = {
    {"UPDATE baseline SET name = 'Rinominata' WHERE id = 1", kModifica},
    {"UPDATE baseline SET name = name WHERE id = 1", kModifica},
    {"UPDATE baseline SET bac_total = 1 WHERE id = 1", kModifica},
    {"UPDATE baseline SET archiviata = 1 WHERE id = 1", kAmmessa},
    {"UPDATE baseline SET archiviata = 1, created_by = 'Rossi' WHERE id = 1", kAmmessa},
    {"UPDATE baseline SET archiviata = 1, name = 'Rinominata' WHERE id = 1", kModifica},
    {"UPDATE baseline SET archiviata = 1, bac_direct = NULL WHERE id = 1", kModifica},
    {"UPDATE baseline SET name = 'Rinominata' WHERE id = 3", kModifica},
    {"UPDATE baseline SET archiviata = 0 WHERE id = 3", kModifica},
    {"UPDATE baseline SET locked = 0 WHERE id = 1", kAmmessa},
    {"UPDATE baseline SET name = 'Rinominata' WHERE id = 2", kAmmessa},
    {"UPDATE baseline SET locked = 1, name = 'Chiusa' WHERE id = 2", kAmmessa},
    {"DELETE FROM baseline WHERE id = 1", kEliminazione},
    {"DELETE FROM baseline WHERE id = 3", kEliminazione},
    {"DELETE FROM baseline WHERE id = 2", kAmmessa},
    {"UPDATE baseline_task SET cost = 0 WHERE baseline_id = 1", kTaskModifica},
    {"UPDATE baseline_task SET cost = 0 WHERE baseline_id = 2", kAmmessa},
    {"DELETE FROM baseline_task WHERE baseline_id = 1", kTaskEliminazione},
    {"DELETE FROM baseline_task WHERE baseline_id = 2", kAmmessa},
    {"INSERT INTO baseline_task (baseline_id, task_id, cost) VALUES (1, 3, 5)", kAmmessa},
    {"DELETE FROM task WHERE id = 1", kTaskEliminazione},
    {"DELETE FROM task WHERE id = 2", kAmmessa},
    {"UPDATE baseline_timephased SET cost = 0 WHERE baseline_id = 1", kAmmessa},
    {"DELETE FROM baseline_scope WHERE baseline_id = 1", kAmmessa},
};

TEST(BaselineBloccata, ScrittureAmmesseERifiutate) {
    test::CartellaTemporanea cartella;
    auto conn = apri_database(cartella.percorso("baseline.orvanta"), Creazione::Consentita);
    // Parents come before the rows that refer to them, as foreign keys are enforced. Baseline 1 is
    // locked from its first insert, and its task row can still follow because inserts are not
    // guarded.
    conn->esegui(
        "INSERT INTO project (id, name, source_type) VALUES (1, 'P', 'manuale');"
        "INSERT INTO wbs (id, project_id, code, name) VALUES (1, 1, '1', 'W');"
        "INSERT INTO task (id, project_id, uid_source, name) VALUES (1, 1, '1', 'A'), (2, 1, '2', 'B'), (3, 1, '3', 'C');"
        "INSERT INTO baseline (id, project_id, name, kind, created_at, locked, bac_direct, bac_total, archiviata) VALUES"
        "  (1, 1, 'Startup', 'startup', '2024-01-01T00:00:00Z', 1, 100, 100, 0),"
        "  (2, 1, 'Stima', 'stima', '2024-01-02T00:00:00Z', 0, 90, 90, 0),"
        "  (3, 1, 'Vecchia', 'altra', '2023-01-01T00:00:00Z', 1, 80, 80, 1);"
        "INSERT INTO baseline_task (baseline_id, task_id, cost) VALUES (1, 1, 100), (2, 1, 60), (2, 2, 30);"
        "INSERT INTO baseline_timephased (baseline_id, task_id, period_start, cost) VALUES (1, 1, '2024-01-01', 100);"
        "INSERT INTO baseline_scope (baseline_id, wbs_id) VALUES (1, 1);");
    for (const Scrittura& s : kScritture) {
        SCOPED_TRACE(s.sql);
        // Never committed, so each write is undone at the end of its round and the next starts
        // from the same rows. The table relies on this: one write unlocks baseline 1 and a later
        // one still expects its deletion to be refused.
        Transazione tx(*conn);
        const std::string esito = test::errore_di([&] { conn->esegui(s.sql); });
        // Looks at the first character, since comparing the pointers would not compare the texts.
        // The "(nessun errore)" below is what the helper answers when nothing was thrown.
        if (*s.messaggio == '\0') {
            EXPECT_EQ(esito, "(nessun errore)");
        } else {
            EXPECT_EQ(esito, s.messaggio);
            // ABORT fails the statement only: the writer's transaction stays open.
            EXPECT_TRUE(conn->in_transazione());
        }
    }
}

}  // namespace
}  // namespace orvanta
