/*
 * Checks that database files of earlier schema versions reach the current one with their data
 * intact. Most tests follow one path: build a file at a chosen version, write rows with SQL that
 * fits it, open it once with apri_database, which runs the remaining migrations, then compare rows
 * as text. Many leave a deleted row behind, to see that ids already used are not given out again
 * after a table is rebuilt. The last test compares the whole schema of a migrated file with that
 * of a new one.
 */
#include "db/core/migrations/migrazioni.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "db/core/apertura.hpp"
#include "tests/supporto/database_di_prova.hpp"

namespace orvanta {
namespace {

// Files left by older programs: the chain up to a version, rows written with
// the columns of that version, then one ordinary open.
class Migrazioni : public ::testing::Test {
protected:
    test::CartellaTemporanea cartella;
    // This is built from cartella, so it must stay declared after it: members are initialised in
    // the order of declaration.
    const std::string percorso = cartella.percorso("vecchio.orvanta");

    // The rows must use only columns and values known at that version, since they are written
    // before the later migrations run. The file is then opened with creation forbidden, so a wrong
    // path fails instead of giving a new, empty database.
    std::unique_ptr<Connessione> alla_versione(uint64_t versione, const char* righe) {
        test::crea_file_alla_versione(percorso, versione)->esegui(righe);
        return apri_database(percorso, Creazione::Vietata);
    }
};

// Only the first column is read, so tests join several with ||. A single NULL operand turns the
// whole joined text into NULL, which is why nullable columns are wrapped in IFNULL there. A NULL
// result is returned as the word NULL.
std::vector<std::string> colonna(Connessione& conn, const std::string& sql) {
    std::vector<std::string> valori;
    auto st = conn.prepara(sql);
    while (st.passo()) valori.push_back(st.nullo(0) ? "NULL" : st.testo(0));
    return valori;
}

TEST(TabellaMigrazioni, TrentaseiVersioniInOrdineConIlNumeroNelNome) {
    const auto tabella = migrazioni();
    ASSERT_EQ(tabella.size(), kVersioneSchema);
    for (std::size_t i = 0; i < tabella.size(); ++i) {
        EXPECT_EQ(tabella[i].versione, i + 1);
        const std::string numero = std::to_string(i + 1);
        // The number is padded to four digits, so version 6 must have a name that starts with
        // "0006_". Starting the backward search at position 0 makes it a plain test of the
        // beginning.
        const std::string prefisso = std::string(4 - numero.size(), '0') + numero + "_";
        EXPECT_EQ(std::string(tabella[i].nome).rfind(prefisso, 0), 0u) << tabella[i].nome;
    }
}

TEST_F(Migrazioni, LeFrazioniDiventanoPercentualiIntere) {
    // A parameter up to 1 is read as a fraction and multiplied by 100: 0.15 becomes 15, and 1.0
    // becomes 100. The contingency of 10 is already a percentage and stays.
    auto conn = alla_versione(3,
        "INSERT INTO project (id, name, source_type) VALUES (1, 'P', 'manuale');"
        "INSERT INTO project_params (project_id, overhead_pct, contingency_pct, mgmt_reserve_pct,"
        "  green_threshold, yellow_threshold) VALUES (1, 0.15, 10, 1.0, 0.95, 0.85);"
        "INSERT INTO risk (id, project_id, description, probability_pct) VALUES"
        "  (1, 1, 'a', 30.4), (2, 1, 'b', 0.3), (3, 1, 'c', NULL);");
    EXPECT_EQ(colonna(*conn,
                  "SELECT overhead_pct || ' ' || contingency_pct || ' ' || mgmt_reserve_pct || ' ' || "
                  "green_threshold || ' ' || yellow_threshold FROM project_params"),
              std::vector<std::string>{"15.0 10.0 100.0 95.0 85.0"});
    // Risk probabilities are rounded, not scaled: 30.4 becomes 30, 0.3 becomes 0 and not 30, and a
    // missing value stays missing.
    EXPECT_EQ(colonna(*conn, "SELECT probability_pct FROM risk ORDER BY id"),
              (std::vector<std::string>{"30.0", "0.0", "NULL"}));
}

// Six tables refer to status snapshots; the rebuild that widens `source`
// must keep every one of their rows, and the snapshot ids they point to.
TEST_F(Migrazioni, LaRicostruzioneDegliSnapshotTieneLeRigheCheViFannoRiferimento) {
    // The ids have gaps and differ from table to table, so a rebuild that numbered rows afresh or
    // mixed up two references would show. Snapshot 12 is written and deleted only to push the id
    // counter past the rows that remain.
    auto conn = alla_versione(5,
        "INSERT INTO project (id, name, source_type) VALUES (1, 'P', 'manuale');"
        "INSERT INTO task (id, project_id, uid_source, name) VALUES (4, 1, '10', 'T');"
        "INSERT INTO status_snapshot (id, project_id, status_date, label, source) VALUES"
        "  (7, 1, '2024-01-31', 'Import piano', 'import_piano'), (9, 1, '2024-02-29', NULL, 'manuale'),"
        "  (12, 1, '2024-03-31', NULL, 'manuale');"
        "DELETE FROM status_snapshot WHERE id = 12;"
        "INSERT INTO snapshot_task (snapshot_id, task_id, pct_complete, ac_cost) VALUES (7, 4, 0.25, 100), (9, 4, 0.5, 180);"
        "INSERT INTO snapshot_timephased (id, snapshot_id, task_id, period_start, actual_cost) VALUES (3, 9, 4, '2024-02-01', 80);"
        "INSERT INTO progress_entry (id, snapshot_id, task_id, entered_at, pct_complete, state) VALUES"
        "  (21, 9, 4, '2024-02-10T08:00:00Z', 0.5, 'applicato');"
        "INSERT INTO reserve_usage (id, project_id, kind, status_snapshot_id, amount, date) VALUES"
        "  (2, 1, 'contingency', 7, 50, '2024-01-31');"
        "INSERT INTO feed_batch (id, project_id, snapshot_id, status_date, created_at, channel) VALUES"
        "  (5, 1, 9, '2024-02-29', '2024-02-29T10:00:00Z', 'csv_generico');");
    // The rows were written without a state, and after the open both read as 'provvisorio'. Their
    // sources are unchanged.
    EXPECT_EQ(colonna(*conn, "SELECT id || ' ' || source || ' ' || state FROM status_snapshot ORDER BY id"),
              (std::vector<std::string>{"7 import_piano provvisorio", "9 manuale provvisorio"}));
    EXPECT_EQ(colonna(*conn, "SELECT snapshot_id || ' ' || pct_complete FROM snapshot_task ORDER BY snapshot_id"),
              (std::vector<std::string>{"7 0.25", "9 0.5"}));
    EXPECT_EQ(colonna(*conn, "SELECT id || ' ' || snapshot_id FROM snapshot_timephased"), std::vector<std::string>{"3 9"});
    EXPECT_EQ(colonna(*conn, "SELECT id || ' ' || snapshot_id FROM progress_entry"), std::vector<std::string>{"21 9"});
    EXPECT_EQ(colonna(*conn, "SELECT status_snapshot_id FROM reserve_usage"), std::vector<std::string>{"7"});
    EXPECT_EQ(colonna(*conn, "SELECT snapshot_id FROM feed_batch"), std::vector<std::string>{"9"});
    // The connection handed back must enforce foreign keys, whatever the migrations needed while
    // they ran, and the check below must find no broken reference.
    EXPECT_EQ(conn->intero("PRAGMA foreign_keys"), 1);
    EXPECT_TRUE(colonna(*conn, "SELECT 1 FROM pragma_foreign_key_check").empty());

    // The id of the deleted snapshot stays unused, and 'resync' is admitted.
    conn->modifica("INSERT INTO status_snapshot (project_id, status_date, source) VALUES (1, '2024-04-30', 'resync')");
    // The highest id still in the table is 9, so 13 comes out only if the rebuild carries over the
    // counter, which stood at 12.
    EXPECT_EQ(conn->ultimo_id(), 13);
    // Deleting a snapshot still cascades into its values.
    conn->modifica("DELETE FROM reserve_usage");
    // The reserve_usage row that names snapshot 7 was removed first, so this delete does not
    // depend on how that reference reacts.
    conn->modifica("DELETE FROM status_snapshot WHERE id = 7");
    EXPECT_EQ(conn->intero("SELECT COUNT(*) FROM snapshot_task WHERE snapshot_id = 7"), 0);
}

// A dangling reference the file already held, in a table no rebuild touches,
// does not stop the rebuilds from running.
TEST_F(Migrazioni, UnaRigaOrfanaPreesistenteNonFermaLeRicostruzioni) {
    // Enforcement is switched off because the task names wbs 99, which does not exist, and the
    // insert would otherwise be refused.
    auto conn = alla_versione(5,
        "PRAGMA foreign_keys = OFF;"
        "INSERT INTO project (id, name, source_type) VALUES (1, 'P', 'manuale');"
        "INSERT INTO task (id, project_id, wbs_id, uid_source, name) VALUES (4, 1, 99, '10', 'T');"
        "INSERT INTO status_snapshot (id, project_id, status_date, source) VALUES (7, 1, '2024-01-31', 'manuale');"
        "INSERT INTO snapshot_task (snapshot_id, task_id, pct_complete) VALUES (7, 4, 0.25);");
    EXPECT_EQ(conn->intero("PRAGMA user_version"), 39);
    // The one broken reference comes through as it was, neither repaired nor joined by others. A
    // check of the whole file for orphans would have stopped this open, so the rebuild has to look
    // at its own tables.
    EXPECT_EQ(colonna(*conn, "SELECT \"table\" || ' ' || parent FROM pragma_foreign_key_check"),
              std::vector<std::string>{"task wbs"});
}

// Reading the snapshot ids as NULL during the rebuild gives the snapshots new
// ids, so the rows that point to them would dangle: the rebuild is refused
// and the file stays at the version before it.
int ids_illeggibili(void*, int azione, const char* tabella, const char* colonna, const char*, const char*) {
    // SQLite calls this for many kinds of action, and the two names may be null for some of them,
    // so they are tested before being made into strings.
    const bool id_snapshot = azione == SQLITE_READ && tabella && colonna && std::string(tabella) == "status_snapshot" &&
                             std::string(colonna) == "id";
    // For a column read, SQLITE_IGNORE does not fail the statement: it goes on with NULL in place
    // of the value.
    return id_snapshot ? SQLITE_IGNORE : SQLITE_OK;
}
// This has the form of an extension entry point, which SQLite runs on each new connection. It is
// the way to reach the connection that apri_database opens for itself.
int installa_ids_illeggibili(sqlite3* db, char**, const sqlite3_api_routines*) {
    sqlite3_set_authorizer(db, ids_illeggibili, nullptr);
    return SQLITE_OK;
}

TEST_F(Migrazioni, UnaRicostruzioneCheLasciaRigheOrfaneERifiutata) {
    // The snapshot has id 7 because a lone row with id 1 could get the same number again by
    // chance, and nothing would be left dangling.
    test::crea_file_alla_versione(percorso, 5)->esegui(
        "INSERT INTO project (id, name, source_type) VALUES (1, 'P', 'manuale');"
        "INSERT INTO task (id, project_id, uid_source, name) VALUES (4, 1, '10', 'T');"
        "INSERT INTO status_snapshot (id, project_id, status_date, source) VALUES (7, 1, '2024-01-31', 'manuale');"
        "INSERT INTO snapshot_task (snapshot_id, task_id, pct_complete) VALUES (7, 4, 0.25);");
    // The registration function takes a pointer without parameters, so the entry point is cast.
    // SQLite calls it with its real arguments.
    auto ingresso = reinterpret_cast<void (*)()>(installa_ids_illeggibili);
    sqlite3_auto_extension(ingresso);
    const std::string errore = test::errore_di([&] { apri_database(percorso, Creazione::Vietata); });
    // The registration holds for the whole process. It must be withdrawn before the file is opened
    // again below, or that connection too would read the snapshot ids as NULL. errore_di hands
    // back the error as text, so this line is reached after the failed open.
    sqlite3_cancel_auto_extension(ingresso);
    EXPECT_EQ(errore,
              "la migrazione 0006_resync lascerebbe righe di snapshot_task senza la riga di status_snapshot a cui "
              "rimandano");
    Connessione conn(percorso, Creazione::Vietata);
    // The version and the snapshot id are both as before, so the refused migration has left no
    // partial change behind.
    EXPECT_EQ(conn.intero("PRAGMA user_version"), 5);
    EXPECT_EQ(colonna(conn, "SELECT id FROM status_snapshot"), std::vector<std::string>{"7"});
}

TEST_F(Migrazioni, LeRichiesteGiaDeciseRisultanoApprovate) {
    // Request 1 carries an approval date and a name, request 2 neither. The new status is drawn
    // from these: the first becomes approved, the second pending.
    auto conn = alla_versione(6,
        "INSERT INTO project (id, name, source_type) VALUES (1, 'P', 'manuale');"
        "INSERT INTO change_request (id, project_id, requested_at, approved_at, approved_by, reason) VALUES"
        "  (1, 1, '2024-01-01T00:00:00Z', '2024-01-02T00:00:00Z', 'Rossi', 'a'),"
        "  (2, 1, '2024-01-03T00:00:00Z', NULL, NULL, 'b');");
    EXPECT_EQ(colonna(*conn, "SELECT status FROM change_request ORDER BY id"),
              (std::vector<std::string>{"approved", "pending"}));
}

// Columns, cards and kanban tasks of a project move onto one board 'Board';
// the ids of columns and cards stay, and a project without kanban gets none.
TEST_F(Migrazioni, LeColonneKanbanPassanoSuUnaLavagnaPerProgetto) {
    // Project 2 has a task but no kanban, so it must end without a board. Column 6 is added and
    // deleted to move the id counter on before the migration.
    auto conn = alla_versione(17,
        "INSERT INTO project (id, name, source_type) VALUES (1, 'P', 'manuale'), (2, 'Q', 'manuale');"
        "INSERT INTO project_params (project_id, start_date, sprint_days, ev_base_mode, backlog_sp)"
        "  VALUES (1, '2024-01-01', 10, 'bac_con_contingency', 40);"
        "INSERT INTO task (id, project_id, uid_source, name, kanban) VALUES"
        "  (1, 1, '1', 'kanban', 1), (2, 1, '2', 'piano', 0), (3, 2, '1', 'altro', 0);"
        "INSERT INTO kanban_column (id, project_id, name, position, is_done, color) VALUES"
        "  (3, 1, 'Da fare', 0, 0, 'blu'), (5, 1, 'Fatto', 1, 1, NULL), (6, 1, 'Tolta', 2, 0, NULL);"
        "DELETE FROM kanban_column WHERE id = 6;"
        "INSERT INTO kanban_subtask (id, project_id, task_id, column_id, name, effort_points, position, created_at, color)"
        "  VALUES (8, 1, 1, 5, 'scheda', 3, 0, '2024-01-05T09:00:00Z', 'verde');");
    EXPECT_EQ(colonna(*conn, "SELECT project_id || ' ' || name FROM kanban_board"), std::vector<std::string>{"1 Board"});
    // The board gets its id during the migration, so the test reads it and builds the expected
    // texts from it instead of assuming a number.
    const std::string lavagna = colonna(*conn, "SELECT id FROM kanban_board")[0];
    EXPECT_EQ(colonna(*conn, "SELECT id || ' ' || board_id || ' ' || name || ' ' || position || ' ' || is_done || ' ' || "
                             "IFNULL(color, '-') FROM kanban_column ORDER BY id"),
              (std::vector<std::string>{"3 " + lavagna + " Da fare 0 0 blu", "5 " + lavagna + " Fatto 1 1 -"}));
    EXPECT_EQ(colonna(*conn, "SELECT id || ' ' || column_id || ' ' || effort_points || ' ' || color FROM kanban_subtask"),
              std::vector<std::string>{"8 5 3.0 verde"});
    // Only the task marked as kanban is tied to the board. Task 2 is in the same project but
    // unmarked, and task 3 is in the project without a board.
    EXPECT_EQ(colonna(*conn, "SELECT IFNULL(kanban_board_id, '-') FROM task ORDER BY id"),
              (std::vector<std::string>{lavagna, "-", "-"}));
    EXPECT_EQ(colonna(*conn, "SELECT start_date || ' ' || ev_base_mode FROM project_params"),
              std::vector<std::string>{"2024-01-01 bac_con_contingency"});
    // The id of the column deleted before the move stays unused.
    conn->modifica("INSERT INTO kanban_column (project_id, board_id, name, position) VALUES (1, ?1, 'Nuova', 2)", lavagna);
    // Columns 3 and 5 remain, so a counter started again from the rows would give 6. The number 7
    // shows that the deleted column is still counted.
    EXPECT_EQ(conn->ultimo_id(), 7);
    // Deleting the board takes its columns and cards; the task stays.
    conn->modifica("DELETE FROM kanban_board");
    EXPECT_EQ(conn->intero("SELECT COUNT(*) FROM kanban_column") + conn->intero("SELECT COUNT(*) FROM kanban_subtask"), 0);
    EXPECT_EQ(conn->intero("SELECT COUNT(*) FROM task"), 3);
}

// Locked baselines are unlocked to receive their identities and locked
// again; every row of the tables that got the column has one.
TEST_F(Migrazioni, LeBaselineBloccateRitornanoBloccateEOgniRigaHaLaSuaIdentita) {
    // Baseline 1 is locked and has rows in three dependent tables, baseline 2 is free. The other
    // inserts give at least one row to each table checked below.
    auto conn = alla_versione(19,
        "INSERT INTO project (id, name, source_type) VALUES (1, 'P', 'manuale');"
        "INSERT INTO user_profile (id, user_uid, display_name) VALUES (1, 'rossi', 'Rossi');"
        "INSERT INTO wbs (id, project_id, code, name) VALUES (1, 1, '1', 'W');"
        "INSERT INTO control_account (id, wbs_id, name) VALUES (1, 1, 'CA');"
        "INSERT INTO resource (id, project_id, name) VALUES (1, 1, 'R');"
        "INSERT INTO task (id, project_id, wbs_id, uid_source, name) VALUES (1, 1, 1, '1', 'A'), (2, 1, 1, '2', 'B');"
        "INSERT INTO assignment (id, task_id, resource_id) VALUES (1, 1, 1);"
        "INSERT INTO scope (id, project_id, name, rule_kind, rule_json) VALUES (1, 1, 'S', 'wbs', '{\"wbs\":\"1\"}');"
        "INSERT INTO baseline (id, project_id, name, kind, created_at, locked) VALUES"
        "  (1, 1, 'Bloccata', 'startup', '2024-01-01T00:00:00Z', 1), (2, 1, 'Libera', 'stima', '2024-01-02T00:00:00Z', 0);"
        "INSERT INTO baseline_task (baseline_id, task_id, cost) VALUES (1, 1, 10), (1, 2, 20), (2, 1, 30);"
        "INSERT INTO baseline_scope (baseline_id, wbs_id) VALUES (1, 1);"
        "INSERT INTO baseline_timephased (id, baseline_id, task_id, period_start, cost) VALUES (1, 1, 1, '2024-01-01', 10);"
        "INSERT INTO status_snapshot (id, project_id, status_date, source) VALUES (1, 1, '2024-01-31', 'manuale');"
        "INSERT INTO progress_entry (id, snapshot_id, task_id, entered_at) VALUES (1, 1, 1, '2024-01-31T00:00:00Z');"
        "INSERT INTO kanban_board (id, project_id, name) VALUES (1, 1, 'Board');"
        "INSERT INTO kanban_column (id, project_id, board_id, name, position) VALUES (1, 1, 1, 'C', 0);"
        "INSERT INTO kanban_subtask (id, project_id, task_id, column_id, name, position, created_at)"
        "  VALUES (1, 1, 1, 1, 'K', 0, '2024-01-01T00:00:00Z');"
        "INSERT INTO audit_log (id, ts, user, entity, entity_id, action) VALUES"
        "  (4, '2024-01-01T00:00:00Z', 'locale', 'task', 1, 'crea'), (6, '2024-01-01T00:00:00Z', 'locale', 'task', 2, 'crea');");
    EXPECT_EQ(colonna(*conn, "SELECT locked FROM baseline ORDER BY id"), (std::vector<std::string>{"1", "0"}));
    for (const char* tabella : {"task", "wbs", "control_account", "resource", "assignment", "scope", "baseline",
                                "baseline_scope", "baseline_task", "baseline_timephased", "progress_entry",
                                "kanban_board", "kanban_column", "kanban_subtask", "user_profile"}) {
        const std::string t(tabella);
        // An empty table would pass the two checks that follow without proving anything, so rows
        // are required first.
        EXPECT_GT(conn->intero("SELECT COUNT(*) FROM " + t), 0) << t;
        // A UUID in text form has 32 hex digits and 4 dashes, 36 characters. The next line
        // compares distinct values with rows, so one identity shared by two rows is also caught.
        EXPECT_EQ(conn->intero("SELECT COUNT(*) FROM " + t + " WHERE global_uid IS NULL OR length(global_uid) <> 36"), 0) << t;
        EXPECT_EQ(conn->intero("SELECT COUNT(DISTINCT global_uid) FROM " + t), conn->intero("SELECT COUNT(*) FROM " + t)) << t;
    }
    // The file had a user: no administrator is added.
    EXPECT_EQ(colonna(*conn, "SELECT user_uid FROM user_profile"), std::vector<std::string>{"rossi"});
    // Entries written before the column existed take their own id as sequence number, so the gap
    // between 4 and 6 stays.
    EXPECT_EQ(colonna(*conn, "SELECT local_seq FROM audit_log ORDER BY id"), (std::vector<std::string>{"4", "6"}));
    // The locked flag alone would not prove that the protection works, so a change to a row of
    // baseline 1 must still be refused.
    EXPECT_EQ(test::errore_di([&] { conn->modifica("UPDATE baseline_task SET cost = 0 WHERE baseline_id = 1"); }),
              "baseline bloccata: baseline_task non modificabile");
}

TEST_F(Migrazioni, IlCampoRichtextDiventaMarkdownEConservaIValori) {
    // Field 5 is inactive as well as 'richtext', to see that the change of type leaves the other
    // columns alone. Field 9 is deleted to leave its number used.
    auto conn = alla_versione(33,
        "INSERT INTO project (id, name, source_type) VALUES (1, 'P', 'manuale');"
        "INSERT INTO daily_report (id, project_id, report_date, created_at, global_uid) VALUES"
        "  (1, 1, '2024-05-02', '2024-05-02T08:00:00Z', 'r1');"
        "INSERT INTO daily_report_field_def (id, project_id, name, field_type, active, global_uid) VALUES"
        "  (2, 1, 'Meteo', 'text', 1, 'f2'), (5, 1, 'Resoconto', 'richtext', 0, 'f5'), (9, 1, 'Scartato', 'number', 1, 'f9');"
        "DELETE FROM daily_report_field_def WHERE id = 9;"
        "INSERT INTO daily_report_field_value (id, project_id, daily_report_id, field_id, value, global_uid) VALUES"
        "  (3, 1, 1, 2, 'sereno', 'v3'), (4, 1, 1, 5, '<p>getto <b>solaio</b></p>', 'v4');");
    EXPECT_EQ(colonna(*conn, "SELECT id || ' ' || field_type || ' ' || active FROM daily_report_field_def ORDER BY id"),
              (std::vector<std::string>{"2 text 1", "5 markdown 0"}));
    // Only the type of the field changes. Its value keeps the HTML tags, so a reader of markdown
    // fields will meet such text in migrated files.
    EXPECT_EQ(colonna(*conn, "SELECT id || ' ' || field_id || ' ' || value FROM daily_report_field_value ORDER BY id"),
              (std::vector<std::string>{"3 2 sereno", "4 5 <p>getto <b>solaio</b></p>"}));
    EXPECT_EQ(test::errore_di([&] {
                  conn->modifica("INSERT INTO daily_report_field_def (project_id, name, field_type, global_uid) "
                                 "VALUES (1, 'Nuovo', 'richtext', 'f10')");
              }),
              "un valore non è tra quelli ammessi");
    conn->modifica("INSERT INTO daily_report_field_def (project_id, name, field_type, global_uid) VALUES (1, 'N', 'boolean', 'f10')");
    // The id follows the deleted 9, not the highest one left, 5. The refused insert above used up
    // no number.
    EXPECT_EQ(conn->ultimo_id(), 10);
    // The values still follow their definitions and their day.
    conn->modifica("DELETE FROM daily_report_field_def WHERE id = 5");
    // Value 4 goes with definition 5. Value 3 belongs to definition 2, which stays, so only the
    // delete of its report can remove it.
    conn->modifica("DELETE FROM daily_report");
    EXPECT_EQ(conn->intero("SELECT COUNT(*) FROM daily_report_field_value"), 0);
}

// Both rebuilds of the field tables (widening, then folding 'richtext') keep
// definitions and values with their ids.
TEST_F(Migrazioni, IDatiDeiCampiPersonalizzatiAttraversanoLeDueRicostruzioni) {
    // Definition 7 and its value 8 are gone before the migration, so only one pair must come out.
    // Its ids, 4 and 6, differ, so a swap of the two would show.
    auto conn = alla_versione(28,
        "INSERT INTO project (id, name, source_type) VALUES (1, 'P', 'manuale');"
        "INSERT INTO daily_report (id, project_id, report_date, created_at, global_uid) VALUES"
        "  (1, 1, '2024-05-02', '2024-05-02T08:00:00Z', 'r1');"
        "INSERT INTO daily_report_field_def (id, project_id, name, field_type, global_uid) VALUES"
        "  (4, 1, 'Operai', 'number', 'f4'), (7, 1, 'Tolto', 'boolean', 'f7');"
        "INSERT INTO daily_report_field_value (id, project_id, daily_report_id, field_id, value, global_uid) VALUES"
        "  (6, 1, 1, 4, '12', 'v6'), (8, 1, 1, 7, '1', 'v8');"
        "DELETE FROM daily_report_field_def WHERE id = 7;");
    // The join goes through field_id, so a value that lost its definition would be missing from
    // the result.
    EXPECT_EQ(colonna(*conn, "SELECT d.id || ' ' || d.field_type || ' ' || v.id || ' ' || v.value "
                             "FROM daily_report_field_def d JOIN daily_report_field_value v ON v.field_id = d.id"),
              std::vector<std::string>{"4 number 6 12"});
    conn->modifica("INSERT INTO daily_report_field_def (project_id, name, field_type, global_uid) VALUES (1, 'N', 'markdown', 'f8')");
    EXPECT_EQ(conn->ultimo_id(), 8);
}

// Turns a schema into lines of text that can be compared. Sorting by type and name hides the order
// in which objects were created, but the position of a column counts, since cid is part of its
// line. The stored SQL is compared literally, so even a difference in spacing between two CREATE
// texts makes the schemas differ.
std::vector<std::string> schema(Connessione& conn) {
    std::vector<std::string> righe = colonna(conn,
        "SELECT type || ' ' || name || ' ' || tbl_name || ': ' || IFNULL(sql, '') FROM sqlite_master ORDER BY type, name");
    for (const std::string& tabella : colonna(conn, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name")) {
        // The default value is replaced when missing, because a NULL would blank the whole line
        // and hide the column. The name notnull is quoted because it is also an SQL keyword.
        for (const std::string& c : colonna(conn,
                 "SELECT cid || ' ' || name || ' ' || type || ' ' || \"notnull\" || ' ' || IFNULL(dflt_value, '-') || ' ' || pk "
                 "FROM pragma_table_info('" + tabella + "')")) {
            righe.push_back(tabella + " " + c);
        }
    }
    return righe;
}

// The two roads to version 39, one open of a new file and a file of version
// 1 with rows in it opened later, must give the same schema.
TEST_F(Migrazioni, UnFileNuovoEUnoMigratoDallaVersioneUnoHannoLoStessoSchema) {
    // The rows matter as much as the version: a locked baseline and a snapshot with values make
    // the later migrations work on real data along the way.
    auto migrato = alla_versione(1,
        "INSERT INTO project (id, name, source_type) VALUES (1, 'P', 'manuale');"
        "INSERT INTO project_params (project_id) VALUES (1);"
        "INSERT INTO task (id, project_id, uid_source, name) VALUES (1, 1, '1', 'A');"
        "INSERT INTO status_snapshot (id, project_id, status_date, source) VALUES (1, 1, '2024-01-31', 'manuale');"
        "INSERT INTO snapshot_task (snapshot_id, task_id, pct_complete) VALUES (1, 1, 0.5);"
        "INSERT INTO baseline (id, project_id, name, kind, created_at, locked) VALUES (1, 1, 'B', 'startup', 'x', 1);"
        "INSERT INTO baseline_task (baseline_id, task_id) VALUES (1, 1);");
    auto nuovo = apri_database(cartella.percorso("nuovo.orvanta"), Creazione::Consentita);
    EXPECT_EQ(migrato->intero("PRAGMA user_version"), 39);
    EXPECT_EQ(schema(*migrato), schema(*nuovo));
    // Equal schemas say nothing about content, so the row written at version 1 is counted as well.
    EXPECT_EQ(migrato->intero("SELECT COUNT(*) FROM snapshot_task"), 1);
}

}  // namespace
}  // namespace orvanta
