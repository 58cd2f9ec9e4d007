// The database's own guard of locked baselines: what the triggers refuse and
// what they let through, whoever writes.
#include <gtest/gtest.h>

#include "db/core/apertura.hpp"
#include "tests/supporto/piano_sql.hpp"
#include "tests/supporto/progetto_prova.hpp"
#include "tests/supporto/database_di_prova.hpp"

namespace orvanta {
namespace {

using test::aggiungi_task;
using test::aggiungi_wbs;
using test::id_progetto;

// These texts are compared whole with what the triggers raise, so rewording a trigger means
// changing them here too.
constexpr const char* kModifica = "baseline bloccata: creare una change_request per modificarla";
constexpr const char* kEliminazione = "baseline bloccata: non può essere eliminata";
constexpr const char* kTaskModifica = "baseline bloccata: baseline_task non modificabile";
constexpr const char* kTaskEliminazione = "baseline bloccata: baseline_task non eliminabile";

// Baselines 1 (locked), 2 (unlocked) and 3 (locked and archived), each with a
// per-task row for task 1; task 2 belongs to no baseline.
class BloccoBaseline : public ::testing::Test {
protected:
    // The SQL below refers to wbs 1 and tasks 1 and 2 by number, so it depends on these being the
    // first rows of their tables in a fresh project.
    void SetUp() override {
        conn_ = apri_database(p_.percorso(), Creazione::Vietata);
        const int64_t progetto = id_progetto(*conn_);
        const int64_t wbs = aggiungi_wbs(*conn_, "1");
        aggiungi_task(*conn_, "1", wbs);
        aggiungi_task(*conn_, "2", wbs);
        // Baselines 1 and 3 are inserted already locked and receive their per-task rows
        // afterwards, which works only because inserting into a locked baseline is allowed.
        // Baseline 3 has no per-day or scope rows.
        conn_->esegui(
            "INSERT INTO baseline (id, project_id, name, kind, created_at, locked, archiviata, bac_direct, created_by)"
            " VALUES (1, " + std::to_string(progetto) + ", 'Bloccata', 'startup', 't0', 1, 0, NULL, 'Ada'),"
            "        (2, " + std::to_string(progetto) + ", 'Aperta', 'stima', 't0', 0, 0, 10, NULL),"
            "        (3, " + std::to_string(progetto) + ", 'Archiviata', 'altra', 't0', 1, 1, 5, NULL);"
            "INSERT INTO baseline_task (baseline_id, task_id, cost) VALUES (1, 1, 10), (2, 1, 10), (3, 1, 10);"
            "INSERT INTO baseline_timephased (baseline_id, task_id, period_start, cost)"
            " VALUES (1, 1, '2025-01-06', 10), (2, 1, '2025-01-06', 10);"
            "INSERT INTO baseline_scope (baseline_id, wbs_id, included) VALUES (1, 1, 1), (2, 1, 0);");
    }

    // The statement's error text, or "" when it passes; rolled back either way.
    std::string prova(const std::string& sql) {
        // The savepoint lets many statements be tried on the same starting data, including those
        // that succeed.
        conn_->esegui("SAVEPOINT caso");
        std::string esito;
        try {
            conn_->esegui(sql);
        } catch (const ErroreComando& e) {
            // Only command errors become a result; any other exception leaves the function before
            // the rollback and fails the test.
            esito = e.what();
        }
        // ROLLBACK TO undoes the changes but leaves the savepoint open, so RELEASE is needed to
        // close it. Without it each call would leave one more nested savepoint.
        conn_->esegui("ROLLBACK TO caso; RELEASE caso");
        return esito;
    }

    // Members are destroyed in reverse order, so the connection declared after the project closes
    // before the project goes away. Keep this order.
    test::ProgettoProva p_;
    std::unique_ptr<Connessione> conn_;
};

TEST_F(BloccoBaseline, CasiDelleQuattroGuardie) {
    // A locked baseline accepts an update in two ways. Setting locked to 0 frees the other columns
    // in the same statement, so unlocking and renaming together passes. Taking archiviata from 0
    // to 1 passes if the name stays the same, even when created_by changes. Archiving baseline 3
    // again is refused because it already was at 1. Deleting task 1 is stopped through its
    // per-task rows, not by a guard on the task.
    const struct {
        const char* caso;
        const char* sql;
        std::string errore;  // "" = allowed
    } casi[] = {
        {"rename a locked baseline", "UPDATE baseline SET name = 'Nuovo' WHERE id = 1", kModifica},
        {"update that changes nothing", "UPDATE baseline SET name = name WHERE id = 1", kModifica},
        {"change an amount from NULL", "UPDATE baseline SET bac_direct = 0 WHERE id = 1", kModifica},
        {"archive and rename", "UPDATE baseline SET archiviata = 1, name = 'X' WHERE id = 1", kModifica},
        {"archive alone", "UPDATE baseline SET archiviata = 1 WHERE id = 1", ""},
        {"archive and change the author", "UPDATE baseline SET archiviata = 1, created_by = 'Eva' WHERE id = 1", ""},
        {"un-archive a locked baseline", "UPDATE baseline SET archiviata = 0 WHERE id = 3", kModifica},
        {"archive an archived locked baseline again", "UPDATE baseline SET archiviata = 1 WHERE id = 3", kModifica},
        {"unlock", "UPDATE baseline SET locked = 0 WHERE id = 1", ""},
        {"unlock and rename", "UPDATE baseline SET locked = 0, name = 'X' WHERE id = 1", ""},
        {"rename an unlocked baseline", "UPDATE baseline SET name = 'X' WHERE id = 2", ""},
        {"lock an unlocked baseline", "UPDATE baseline SET locked = 1, name = 'X' WHERE id = 2", ""},
        {"delete a locked baseline", "DELETE FROM baseline WHERE id = 1", kEliminazione},
        {"delete an archived locked baseline", "DELETE FROM baseline WHERE id = 3", kEliminazione},
        {"delete an unlocked baseline", "DELETE FROM baseline WHERE id = 2", ""},
        {"insert a per-task row into a locked baseline",
         "INSERT INTO baseline_task (baseline_id, task_id, cost) VALUES (1, 2, 3)", ""},
        {"update a per-task row of a locked baseline", "UPDATE baseline_task SET cost = 1 WHERE baseline_id = 1",
         kTaskModifica},
        {"delete a per-task row of a locked baseline", "DELETE FROM baseline_task WHERE baseline_id = 1",
         kTaskEliminazione},
        {"update a per-task row of an unlocked baseline", "UPDATE baseline_task SET cost = 1 WHERE baseline_id = 2",
         ""},
        {"delete a task valued in a locked baseline", "DELETE FROM task WHERE uid_source = '1'", kTaskEliminazione},
        {"update a per-day row of a locked baseline",
         "UPDATE baseline_timephased SET cost = 1 WHERE baseline_id = 1", ""},
        {"update a scope row of a locked baseline", "UPDATE baseline_scope SET included = 0 WHERE baseline_id = 1",
         ""},
    };
    // Since each statement is rolled back, the cases do not depend on their order and a new one
    // can go anywhere in the table.
    for (const auto& c : casi) EXPECT_EQ(prova(c.sql), c.errore) << c.caso;
}

TEST_F(BloccoBaseline, RigaInseritaInUnaBloccataPoiProtetta) {
    // Run directly rather than through prova, which would roll the row back before the two checks
    // that need it.
    conn_->esegui("INSERT INTO baseline_task (baseline_id, task_id, cost) VALUES (1, 2, 3)");
    EXPECT_EQ(prova("UPDATE baseline_task SET cost = 4 WHERE baseline_id = 1 AND task_id = 2"), kTaskModifica);
    EXPECT_EQ(prova("DELETE FROM baseline_task WHERE baseline_id = 1 AND task_id = 2"), kTaskEliminazione);
}

TEST_F(BloccoBaseline, EliminandoUnaSbloccataSparisconoLeSueRighe) {
    // The per-task guard must let the cascade through here, since the parent is unlocked.
    conn_->esegui("DELETE FROM baseline WHERE id = 2");
    for (const char* tabella : {"baseline_task", "baseline_timephased", "baseline_scope"}) {
        EXPECT_EQ(conn_->intero(std::string("SELECT COUNT(*) FROM ") + tabella + " WHERE baseline_id = 2"), 0)
            << tabella;
        // The rows of baseline 1 must remain: this shows that the zero above comes from the delete
        // and not from a table that was empty all along.
        EXPECT_GT(conn_->intero(std::string("SELECT COUNT(*) FROM ") + tabella + " WHERE baseline_id = 1"), 0)
            << tabella;
    }
}

TEST_F(BloccoBaseline, BaselineCitataDaUnaRichiestaNonEliminabile) {
    // Baseline 2 is unlocked, so the lock guards do not apply; what holds it is the reference from
    // the change request, reported in the general "still used" text.
    conn_->modifica(
        "INSERT INTO change_request (project_id, baseline_from_id, requested_at, reason) VALUES (?1, 2, 't', 'm')",
        id_progetto(*conn_));
    EXPECT_EQ(prova("DELETE FROM baseline WHERE id = 2"), "l'elemento è ancora usato da altri dati e non può essere eliminato");
}

// Giving every row a global identity unlocks the locked baselines for the
// backfill and locks exactly those again.
TEST(BloccoBaselineMigrazione, IdentitaGlobaliSenzaPerdereIlBlocco) {
    test::CartellaTemporanea dir;
    const std::string percorso = dir.percorso("vecchio.orvanta");
    {
        // The file is built at schema version 19 and filled without any global_uid. The inner
        // block closes this connection before the file is opened again below.
        auto conn = test::crea_file_alla_versione(percorso, 19);
        // Locked baselines 1 and 3 sit around the open baseline 2, and both kinds own per-task
        // rows, so the backfill has to update rows that the guards would normally refuse to
        // change.
        conn->esegui(
            "INSERT INTO project (id, name, source_type) VALUES (1, 'P', 'manuale');"
            "INSERT INTO wbs (id, project_id, code, name) VALUES (1, 1, '1', 'N');"
            "INSERT INTO task (id, project_id, wbs_id, uid_source, name)"
            " VALUES (1, 1, 1, '1', 'T'), (2, 1, 1, '2', 'U');"
            "INSERT INTO baseline (id, project_id, name, kind, created_at, locked) VALUES"
            " (1, 1, 'A', 'startup', 't', 1), (2, 1, 'B', 'stima', 't', 0), (3, 1, 'C', 'altra', 't', 1);"
            "INSERT INTO baseline_task (baseline_id, task_id) VALUES (1, 1), (1, 2), (2, 1), (3, 2);"
            "INSERT INTO baseline_timephased (baseline_id, task_id, period_start) VALUES (1, 1, 'd'), (3, 2, 'd');"
            "INSERT INTO baseline_scope (baseline_id, wbs_id) VALUES (1, 1), (2, 1);");
    }
    // Opening the old file is what brings it up to date; no separate migration call is made.
    auto conn = apri_database(percorso, Creazione::Vietata);
    for (const char* tabella : {"baseline", "baseline_task", "baseline_timephased", "baseline_scope"}) {
        const std::string t = tabella;
        EXPECT_EQ(conn->intero("SELECT COUNT(*) FROM " + t + " WHERE global_uid IS NULL"), 0) << t;
        // COUNT(DISTINCT) skips NULLs, so it proves one identity per row only together with the
        // NULL check above. Uniqueness is checked within each table, not across the four.
        EXPECT_EQ(conn->intero("SELECT COUNT(DISTINCT global_uid) FROM " + t),
                  conn->intero("SELECT COUNT(*) FROM " + t))
            << t;
    }
    // Forgetting to lock again would leave the list without 1 and 3, and locking everything would
    // give "1,2,3". The inner query sorts the ids so that the joined text can be compared.
    EXPECT_EQ(conn->testo_opz("SELECT group_concat(id) FROM (SELECT id FROM baseline WHERE locked = 1 ORDER BY id)"),
              "1,3");
}

}  // namespace
}  // namespace orvanta
