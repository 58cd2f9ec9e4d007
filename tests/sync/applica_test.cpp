// Applying package rows to a project database by global identity.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "db/core/apertura.hpp"
#include "db/core/giornale.hpp"
#include "sync/applica.hpp"
#include "tests/supporto/cartella_temporanea.hpp"
#include "tests/supporto/chiamata.hpp"
#include "tests/supporto/progetto_prova.hpp"

namespace orvanta {
namespace {

// Builds one row as a package would carry it. The entity id is fixed at 1, which is why the
// expected warnings name their row as «wbs #1» or «task #1» whichever row they are about. The
// after image is stored as JSON text; passing {} or std::nullopt leaves after_json unset, as the
// deletions in the cases do.
RigaPackage riga(const std::string& entity, std::optional<std::string> uid, const std::string& action,
                 std::optional<Json> dopo) {
    // The counter outlives the call, so the rows get distinct, rising numbers across all the
    // cases. C++ evaluates the calls inside a braced list from left to right, so the rows of one
    // case are numbered in the order in which they are written.
    static int64_t seq = 0;
    RigaPackage r;
    r.local_seq = ++seq;
    r.entity = entity;
    r.entity_id = 1;
    r.entity_global_uid = std::move(uid);
    r.action = action;
    // The test is whether an image was given, not what it holds: an array such as [1] passes
    // through as well, and one case uses it as an image that is not a table row.
    if (dopo) r.after_json = dopo->dump();
    return r;
}

// Moves a row to package n of the list; a row that does not pass through here keeps the field's
// default. The boundary changes outcomes: deleting T3 and restoring it inside one package leaves
// its assignment A1 in place, while the same two rows split over two packages lose A1 and restore
// the task alone, with its old id.
RigaPackage nel_pacchetto(std::size_t n, RigaPackage r) {
    r.pacchetto = n;
    return r;
}

// Rows every case may refer to: two tasks with keys 3 and 4, a resource,
// an assignment and a board.
constexpr const char* kPiano = R"sql(
INSERT INTO task (project_id, uid_source, name, global_uid) VALUES
    ((SELECT id FROM project), '3', 'Tre', 'T3'), ((SELECT id FROM project), '4', 'Quattro', 'T4'),
    ((SELECT id FROM project), '12', 'Dodici', 'T12');
INSERT INTO resource (project_id, name, global_uid) VALUES ((SELECT id FROM project), 'Gru', 'R1');
INSERT INTO assignment (task_id, resource_id, units, global_uid)
    VALUES ((SELECT id FROM task WHERE global_uid = 'T3'), (SELECT id FROM resource), 2, 'A1');
INSERT INTO kanban_board (project_id, name, global_uid) VALUES ((SELECT id FROM project), 'Esistente', 'B0');
)sql";

// Dates flow from 12 through 4 to 3: under 12, task 3 would close a loop.
constexpr const char* kLegamiVersoTre = R"sql(
INSERT INTO dependency (pred_id, succ_id, type) VALUES
    ((SELECT id FROM task WHERE global_uid = 'T12'), (SELECT id FROM task WHERE global_uid = 'T4'), 'FS'),
    ((SELECT id FROM task WHERE global_uid = 'T4'), (SELECT id FROM task WHERE global_uid = 'T3'), 'FS');
)sql";

// Flattens a query's result into one text, so that a case can state its outcome as a literal: rows
// are joined by ";" and columns by "|". Two rows (T3, 4) and (T4, 3) give "T3|4;T4|3". Rows come
// in the order the query returns them, so a query that yields several needs an ORDER BY to be
// comparable.
std::string valori(Connessione& conn, const std::string& sql) {
    auto st = conn.prepara(sql);
    std::string testo;
    while (st.passo()) {
        if (!testo.empty()) testo += ";";
        // A null is spelled NULL, which keeps it apart from an empty text in the expected strings:
        // a task whose wbs_id was dropped reads "Tre|NULL".
        for (int c = 0; c < st.colonne(); ++c) testo += (c ? "|" : "") + st.testo_opz(c).value_or("NULL");
    }
    return testo;
}

// The id 40 belongs to the sender's database and must not be taken over: one case checks that the
// stored id differs from it. The same case expects the JSON true of is_done to be stored as 1. The
// image has no board_id; colonna_su supplies it.
const Json kColonna = {{"global_uid", "C"}, {"name", "Done"}, {"position", 7}, {"is_done", true}, {"id", 40}};

// The board is given by its global uid, since a reference inside an image carries the identity of
// the row it points to and the apply has to turn it into the local id. A copy is filled in because
// kColonna is constant and shared by the cases.
Json colonna_su(const std::string& board) {
    Json c = kColonna;
    c["board_id"] = board;
    return c;
}

// Image of a progress entry, always at 0.4. The first case shows what the state does: P1 on T3
// ends as «applicato», so the snapshot of 2026-03-04 holds 3=0.4. P2 on T4 is «respinto», so the
// snapshot of 2026-03-05 still lists just 3=0.4 and no value for task 4, although the entry itself
// is stored with its note.
Json avanzamento(const std::string& uid, const std::string& task, const std::string& quando, const std::string& stato,
                 std::optional<std::string> nota = std::nullopt) {
    // The note key is written even when there is no note. The day of entered_at, without its time,
    // is the status_date the first case finds on the entry's snapshot.
    return {{"global_uid", uid}, {"task_id", task},   {"entered_at", quando},
            {"pct_complete", 0.4}, {"state", stato}, {"note", valore_o_null(nota)}};
}

// The cases fill this aggregate by position, so the order of the members is part of the table
// below. The one with a default that cases leave out, prima, has to stay last.
struct Caso {
    const char* nome;
    std::vector<RigaPackage> righe;
    std::string errore;  // the start of the failure's text; empty when the apply succeeds
    // Rows counted as dealt with, which is not the same as rows written. Two images of column C
    // count 2 though only the last one is stored, a deletion of an identity not found here counts
    // 1, and a refused move counts 1 along with its warning. A row left out, such as a column
    // whose board is missing, adds nothing. The value is not looked at when errore is set.
    uint64_t applicate = 0;
    // The full texts in the order they are produced; an empty list asserts that the apply had
    // nothing to warn about.
    std::vector<std::string> avvisi;
    const char* verifica;  // a query whose rows show the outcome
    std::string atteso;
    // SQL run after the plan is inserted, so it can refer to the plan's rows by global uid. One
    // case uses it to put T3 under T4. Its first package then moves T3 under T12 and T4 under T3:
    // were T3's first move skipped because a later package rewrites T3, T4 under T3 would close a
    // loop.
    const char* prima = "";  // how the copy differs from the plan above before the list
};

// Runs each case on its own copy of a project. The table separates two kinds of trouble. A row
// that cannot be placed is skipped with a warning and the rest goes on: with an unknown column on
// W, W2 is still stored. A key already held by another task, an array in a column or an unknown
// entity fails the whole list, and the rows before it are undone.
TEST(Applica, CasiDellaLista) {
    // The warning for a column whose board is missing. It can be given only once the list has been
    // read to its end, because a board that arrives after its column is no reason to leave the
    // column out.
    const auto non_ce = [](const std::string& uid) {
        return "kanban_column #1: kanban_column.board_id si riferisce a una riga di «kanban_board» (global_uid «" +
               uid + "») che su questo database non c'è più: riga non applicata";
    };
    // The tail of the unknown column warning. It starts with the closing quote, so the case that
    // uses it ends its own part at «wbs and the two join into one sentence.
    const std::string formato =
        "») — probabilmente un commit registrato da una versione precedente dell'app, prima che il log dei commit "
        "portasse la riga intera";
    // Several cases turn on rows that arrive before what they refer to. Assignment A2 needs task
    // TN, and TN needs its parent TP, which comes last: TN is put off, A2 is put off with it, and
    // both are placed after TP, giving "Figlio|Padre" and a count of 3. A reference is not always
    // a condition, though: a task whose WBS node is missing is stored with wbs_id null and no
    // warning.
    const std::vector<Caso> casi = {
        {"avanzamento: nello snapshot manuale del suo giorno, con il suo stato; l'approvazione scrive i valori",
         {riga("progress_entry", "P1", "crea", avanzamento("P1", "T3", "2026-03-04T10:00:00Z", "inviato")),
          riga("progress_entry", "P1", "modifica", avanzamento("P1", "T3", "2026-03-04T10:00:00Z", "applicato")),
          riga("progress_entry", "P2", "crea",
               avanzamento("P2", "T4", "2026-03-05T09:00:00Z", "respinto", "foto mancanti"))},
         "", 3, {},
         "SELECT s.status_date, s.source, pe.state, pe.note, (SELECT group_concat(t.uid_source || '=' || st.pct_complete) "
         "FROM snapshot_task st JOIN task t ON t.id = st.task_id WHERE st.snapshot_id = s.id) "
         "FROM progress_entry pe JOIN status_snapshot s ON s.id = pe.snapshot_id ORDER BY pe.global_uid",
         "2026-03-04|manuale|applicato|NULL|3=0.4;2026-03-05|manuale|respinto|foto mancanti|3=0.4"},
        {"colonna su una board arrivata prima, true come 1",
         {riga("kanban_board", "B", "crea", Json{{"global_uid", "B"}, {"name", "Nuova"}}),
          riga("kanban_column", "C", "crea", colonna_su("B"))},
         "", 2, {},
         "SELECT c.board_id = b.id, c.is_done, c.id <> 40 FROM kanban_column c, kanban_board b "
         "WHERE c.global_uid = 'C' AND b.global_uid = 'B'",
         "1|1|1"},
        {"colonna di una board che qui non c'è: lasciata fuori come l'avrebbe eliminata lo schema",
         {riga("kanban_column", "C", "crea", colonna_su("sparita"))},
         "", 0, {non_ce("sparita")}, "SELECT COUNT(*) FROM kanban_column", "0"},
        {"colonna prima della sua board, che la lista scrive più avanti: messa dopo la board",
         {riga("kanban_column", "C", "crea", colonna_su("B")),
          riga("kanban_board", "B", "crea", Json{{"global_uid", "B"}, {"name", "Nuova"}})},
         "", 2, {},
         "SELECT (SELECT COUNT(*) FROM kanban_board WHERE global_uid = 'B'), COUNT(*) FROM kanban_column", "1|1"},
        {"riga appesa a una riga rinviata: rinviata anch'essa, poi messa dopo",
         {riga("task", "TN", "crea", Json{{"global_uid", "TN"}, {"uid_source", "20"}, {"name", "Figlio"},
                                          {"parent_task_id", "TP"}}),
          riga("assignment", "A2", "crea", Json{{"global_uid", "A2"}, {"task_id", "TN"}, {"resource_id", "R1"}, {"units", 1}}),
          riga("task", "TP", "crea", Json{{"global_uid", "TP"}, {"uid_source", "21"}, {"name", "Padre"}})},
         "", 3, {},
         "SELECT t.name, p.name FROM assignment a JOIN task t ON t.id = a.task_id JOIN task p ON p.id = t.parent_task_id",
         "Figlio|Padre"},
        {"task su un nodo WBS che qui non c'è: il riferimento diventa null",
         {riga("task", "T3", "modifica", Json{{"global_uid", "T3"}, {"uid_source", "3"}, {"name", "Tre"},
                                              {"wbs_id", "sparito"}})},
         "", 1, {}, "SELECT name, wbs_id FROM task WHERE global_uid = 'T3'", "Tre|NULL"},
        {"riga seguita dalla propria eliminazione",
         {riga("assignment", "A1", "modifica", Json{{"global_uid", "A1"}, {"task_id", nullptr}, {"units", 3}}),
          riga("assignment", "A1", "elimina", {})},
         "", 2, {}, "SELECT COUNT(*) FROM assignment", "0"},
        {"eliminazione ripresa più avanti nel suo pacchetto: le righe appese al task restano",
         {riga("task", "T3", "elimina", {}),
          riga("task", "T3", "risolvi_conflitto", Json{{"global_uid", "T3"}, {"uid_source", "3"}, {"name", "Ripreso"}})},
         "", 2, {},
         "SELECT t.name, a.global_uid FROM assignment a JOIN task t ON t.id = a.task_id", "Ripreso|A1"},
        {"eliminazione ripresa in un pacchetto dopo: le righe appese vanno via come sull'hub, il task torna col suo id",
         {riga("task", "T3", "elimina", {}),
          nel_pacchetto(1, riga("task", "T3", "risolvi_conflitto",
                                Json{{"global_uid", "T3"}, {"uid_source", "3"}, {"name", "Ripreso"}}))},
         "", 2, {},
         "SELECT name, id = (SELECT MIN(id) FROM task), (SELECT COUNT(*) FROM assignment) FROM task "
         "WHERE global_uid = 'T3'",
         "Ripreso|1|0"},
        {"ogni pacchetto al suo turno: un'immagine superata solo in un pacchetto dopo resta, e lo spostamento "
         "che la segue non chiude un ciclo",
         {riga("task", "T3", "modifica", Json{{"global_uid", "T3"}, {"uid_source", "3"}, {"name", "Tre"},
                                              {"parent_task_id", "T12"}}),
          riga("task", "T4", "modifica", Json{{"global_uid", "T4"}, {"uid_source", "4"}, {"name", "Quattro"},
                                              {"parent_task_id", "T3"}}),
          nel_pacchetto(1, riga("task", "T3", "modifica", Json{{"global_uid", "T3"}, {"uid_source", "3"},
                                                               {"name", "Tre bis"}, {"parent_task_id", "T12"}}))},
         "", 3, {},
         "SELECT t.name, p.global_uid FROM task t JOIN task p ON p.id = t.parent_task_id ORDER BY t.global_uid",
         "Tre bis|T12;Quattro|T3",
         "UPDATE task SET parent_task_id = (SELECT id FROM task WHERE global_uid = 'T4') WHERE global_uid = 'T3'"},
        {"spostamento sotto un riepilogo da cui i legami riportano al task: il task torna dove era",
         {riga("task", "T3", "modifica", Json{{"global_uid", "T3"}, {"uid_source", "3"}, {"name", "Tre"},
                                              {"parent_task_id", "T12"}})},
         "", 1, {"task #1: il task «Tre» sotto il task «Dodici» chiuderebbe un ciclo di dipendenze: spostamento non applicato"},
         "SELECT name, parent_task_id FROM task WHERE global_uid = 'T3'", "Tre|NULL", kLegamiVersoTre},
        {"legame tolto e poi spostamento, nello stesso pacchetto: lo spostamento resta",
         {riga("task", "T3", "imposta_predecessori", Json{{"predecessori", ""}}),
          riga("task", "T3", "modifica", Json{{"global_uid", "T3"}, {"uid_source", "3"}, {"name", "Tre"},
                                              {"parent_task_id", "T12"}})},
         "", 2, {},
         "SELECT t.name, p.global_uid FROM task t JOIN task p ON p.id = t.parent_task_id", "Tre|T12",
         kLegamiVersoTre},
        {"riga rinviata che un pacchetto dopo riscrive: non la riporta indietro",
         {riga("progress_entry", "P1", "crea", avanzamento("P1", "TN", "2026-03-04T10:00:00Z", "inviato")),
          riga("task", "TN", "crea", Json{{"global_uid", "TN"}, {"uid_source", "20"}, {"name", "Nuovo"}}),
          nel_pacchetto(1, riga("progress_entry", "P1", "modifica",
                                avanzamento("P1", "TN", "2026-03-04T10:00:00Z", "respinto", "foto mancanti")))},
         "", 3, {}, "SELECT state, note FROM progress_entry", "respinto|foto mancanti"},
        {"riepilogo rimasto senza figli: torna un task semplice con le sue date",
         {riga("task", "T4", "modifica",
               Json{{"global_uid", "T4"}, {"uid_source", "4"}, {"name", "Quattro"}, {"is_summary", 1},
                    {"start_planned", "2026-03-02"}, {"finish_planned", "2026-03-04"}, {"duration_planned_days", 3}})},
         "", 1, {}, "SELECT is_summary, start_planned, finish_planned FROM task WHERE global_uid = 'T4'",
         "0|2026-03-02|2026-03-04"},
        {"riga superata da una successiva della stessa identità: solo l'ultima immagine, intera",
         {riga("kanban_column", "C", "modifica", colonna_su("sparita")),
          riga("kanban_column", "C", "modifica", colonna_su("B0"))},
         "", 2, {},
         "SELECT b.name FROM kanban_column c JOIN kanban_board b ON b.id = c.board_id WHERE c.global_uid = 'C'",
         "Esistente"},
        {"parent null e project_id altrui",
         {riga("task", "TN", "crea",
               Json{{"global_uid", "TN"}, {"uid_source", "900"}, {"name", "Nuovo"}, {"parent_task_id", nullptr},
                    {"project_id", 7}})},
         "", 1, {},
         "SELECT project_id = (SELECT id FROM project), parent_task_id IS NULL, uid_source FROM task "
         "WHERE global_uid = 'TN'",
         "1|1|900"},
        {"chiavi scambiate",
         {riga("task", "T3", "modifica", Json{{"global_uid", "T3"}, {"uid_source", "4"}, {"name", "Tre"}}),
          riga("task", "T4", "modifica", Json{{"global_uid", "T4"}, {"uid_source", "3"}, {"name", "Quattro"}})},
         "", 2, {}, "SELECT global_uid, uid_source FROM task WHERE global_uid IN ('T3', 'T4') ORDER BY global_uid",
         "T3|4;T4|3"},
        {"chiave già di un altro task",
         {riga("task", "TN", "crea", Json{{"global_uid", "TN"}, {"uid_source", "12"}, {"name", "Doppio"}})},
         "il task con UID 12 esiste già in questo progetto: un altro utente ha creato o riordinato i task in "
         "parallelo (",
         0, {}, "SELECT COUNT(*) FROM task WHERE global_uid = 'TN'", "0"},
        {"elimina di un'identità mai vista",
         {riga("wbs", "mai", "elimina", {})}, "", 1, {}, "SELECT COUNT(*) FROM wbs", "0"},
        {"array in una colonna",
         {riga("wbs", "W", "crea", Json{{"global_uid", "W"}, {"code", "1"}, {"name", "N"}}),
          riga("wbs", "W", "modifica", Json{{"global_uid", "W"}, {"note", {1, 2}}})},
         "wbs.note: valore JSON non previsto in una riga di tabella ([1,2])", 0, {},
         "SELECT COUNT(*) FROM wbs", "0"},
        {"colonna sconosciuta, le righe dopo applicate",
         {riga("wbs", "W", "crea", Json{{"global_uid", "W"}, {"code", "1"}, {"name", "N"}, {"colore", "rosso"}}),
          riga("wbs", "W2", "crea", Json{{"global_uid", "W2"}, {"code", "2"}, {"name", "M"}})},
         "", 1,
         {"wbs #1: riga in un formato non riconosciuto (campo «colore» non esiste nello schema attuale di «wbs" +
          formato},
         "SELECT global_uid FROM wbs", "W2"},
        {"assignment senza nulla da impostare",
         {riga("assignment", "A1", "modifica", Json{{"id", 99}, {"global_uid", "A1"}})},
         "", 1, {}, "SELECT units, id <> 99 FROM assignment", "2.0|1"},
        {"righe lasciate con una nota",
         {riga("wbs", std::nullopt, "crea", Json{{"code", "1"}}), riga("wbs", "V", "modifica", std::nullopt),
          riga("wbs", "W", "crea", Json::array({1}))},
         "", 0,
         {"wbs #1: entità non correlabile (global_uid non risolto)",
          "wbs #1: azione «modifica» senza after_json, nulla da applicare",
          "wbs #1: after_json non è la riga di una tabella"},
         "SELECT COUNT(*) FROM wbs", "0"},
        {"predecessori: le chiavi lette a lista scritta, quelle che qui non ci sono lasciate fuori",
         {riga("task", "T3", "imposta_predecessori", Json{{"predecessori", "40SS+1g, 99, 12"}}),
          riga("task", "T4", "modifica", Json{{"global_uid", "T4"}, {"uid_source", "40"}, {"name", "Quattro"}}),
          riga("task", "T12", "imposta_predecessori", Json{{"predecessori", "3"}}),
          riga("task", "T12", "elimina", {})},
         "", 3,
         {"task 3: predecessore 99 non presente su questo database, legame non applicato",
          "task 3: predecessore 12 non presente su questo database, legame non applicato"},
         "SELECT p.uid_source, s.uid_source, d.type, d.lag_minutes FROM dependency d JOIN task p ON p.id = d.pred_id "
         "JOIN task s ON s.id = d.succ_id ORDER BY p.uid_source",
         "40|3|SS|480"},
        {"predecessori: solo l'ultimo testo di ogni task, senza i legami che la lista poi toglie",
         {riga("task", "T4", "imposta_predecessori", Json{{"predecessori", "3SS"}}),
          riga("task", "T3", "imposta_predecessori", Json{{"predecessori", "4"}}),
          riga("task", "T4", "imposta_predecessori", Json{{"predecessori", ""}})},
         "", 3, {},
         "SELECT p.uid_source, s.uid_source, d.type FROM dependency d JOIN task p ON p.id = d.pred_id "
         "JOIN task s ON s.id = d.succ_id",
         "4|3|FS"},
        {"predecessori: le chiavi lette come erano alla fine del proprio pacchetto",
         {riga("task", "T3", "imposta_predecessori", Json{{"predecessori", "12"}}),
          nel_pacchetto(1, riga("task", "T12", "elimina", {})),
          nel_pacchetto(1, riga("task", "TN", "crea", Json{{"global_uid", "TN"}, {"uid_source", "12"}, {"name", "Nuovo"}}))},
         "", 3, {"task 3: predecessore 12 non presente su questo database, legame non applicato"},
         "SELECT COUNT(*) FROM dependency", "0"},
        {"entità sconosciuta",
         {riga("wbs", "W", "crea", Json{{"global_uid", "W"}, {"code", "1"}, {"name", "N"}}),
          riga("Task", "T3", "elimina", {})},
         "entità «Task» non è tra quelle syncabili conosciute", 0, {}, "SELECT COUNT(*) FROM wbs", "0"},
    };
    // The project is built once and then only copied, so every case starts from the same database
    // without paying for a new one.
    const test::ProgettoProva modello;
    for (const Caso& caso : casi) {
        // Adds the case's name to any failure reported in this pass of the loop, which the shared
        // expectations below could not tell apart otherwise.
        SCOPED_TRACE(caso.nome);
        test::CartellaTemporanea dir;
        const std::string copia = dir.percorso("copia.orvanta");
        std::filesystem::copy_file(modello.percorso(), copia);
        // The connection is declared after the folder that holds its file, so it is destroyed
        // first at the end of each pass.
        auto conn = apri_database(copia, Creazione::Vietata);
        // The plan is inserted with plain SQL and not through the app's commands; the last two
        // checks of the loop count on it leaving neither unsaved changes nor audit entries of its
        // own.
        conn->esegui(kPiano);
        conn->esegui(caso.prima);
        if (caso.errore.empty()) {
            // Predecessor texts are resolved against the keys as they stand at the end of their
            // own package. With "40SS+1g, 99, 12" on task 3, key 40 is found because a later row
            // renames T4 to it, and the day of lag becomes 480 minutes. Key 99 does not exist, and
            // 12 is deleted further on, so each of those gives a warning and no link.
            const EsitoApplicazione esito = applica_in_transazione(*conn, caso.righe);
            EXPECT_EQ(esito.applicate, caso.applicate);
            EXPECT_EQ(esito.avvisi, caso.avvisi);
        } else {
            // Only ErroreComando is expected. Any other exception leaves the loop and fails the
            // test, and an apply that returns normally reaches the line that reports it.
            try {
                applica_in_transazione(*conn, caso.righe);
                ADD_FAILURE() << "l'applicazione doveva fallire";
            } catch (const ErroreComando& e) {
                // Compares just the beginning, because the rest of a message may carry details
                // that the table does not spell out, as after the parenthesis in the duplicate key
                // text. A message shorter than the expected start still fails.
                EXPECT_EQ(std::string(e.what()).substr(0, caso.errore.size()), caso.errore);
            }
            // The failed apply must have closed its own transaction; the query below then reads
            // the state after the rollback, on the same connection.
            EXPECT_FALSE(conn->in_transazione());
        }
        EXPECT_EQ(valori(*conn, caso.verifica), caso.atteso);
        // Received rows are not local work: if applying them left unsaved changes, this copy would
        // have something of its own to commit after a mere pull. The same holds for the audit log.
        EXPECT_EQ(conta_modifiche_non_salvate(*conn), 0);
        EXPECT_EQ(conn->intero("SELECT COUNT(*) FROM audit_log"), 0);
    }
}

// A row image never carries a password hash: the marker in its place keeps
// the receiving row's hash, and a new user arrives without one.
TEST(Applica, HashRedattoMaiScritto) {
    // This test uses the project directly instead of a copy, because the commands called further
    // on reach it through p.argomenti().
    test::ProgettoProva p;
    auto conn = apri_database(p.percorso(), Creazione::Vietata);
    // The image comes from the same function that reads a complete row, so the marker checked on
    // the next line is the one a real image carries and not one typed in by the test.
    Json admin = *riga_completa(*conn, "user_profile", p.amministratore());
    ASSERT_EQ(admin["password_hash"], "<redatto>");
    // A visible change in the same image. Without it, an apply that skipped the row altogether
    // would also keep the old hash and pass the login below.
    admin["display_name"] = "Amministratore rinominato";
    // The second user starts as a copy of the administrator's image, so it carries the marker and
    // the roles too. The two identities are then replaced, since it has to arrive as a new row and
    // not as an update.
    Json nuovo = admin;
    nuovo["global_uid"] = "U2";
    nuovo["user_uid"] = "nuovo";
    applica_in_transazione(*conn, {riga("user_profile", admin["global_uid"].get<std::string>(), "modifica", admin),
                                   riga("user_profile", "U2", "crea", nuovo)});
    // Releases this connection before the command opens the project through its own path.
    conn.reset();

    // Signing in with the original password is the proof that the hash survived: had the marker
    // been stored as a hash, this would be refused.
    const Json accesso =
        test::esito_ok("accedi", p.argomenti({{"userUid", ORVANTA_ADMIN_UID}, {"password", ORVANTA_ADMIN_PASSWORD}}));
    EXPECT_EQ(accesso["id"], p.amministratore());
    conn = apri_database(p.percorso(), Creazione::Vietata);
    EXPECT_EQ(valori(*conn, "SELECT display_name FROM user_profile WHERE id = " +
                                std::to_string(p.amministratore())),
              "Amministratore rinominato");
    // With no hash of its own to keep, the new row must hold null and not the marker text.
    EXPECT_EQ(valori(*conn, "SELECT password_hash FROM user_profile WHERE global_uid = 'U2'"), "NULL");

    // The new user came with its roles; with no password here it is listed
    // so, is not created again, and the reset lets it sign in.
    const int64_t nuovo_id = conn->intero("SELECT id FROM user_profile WHERE global_uid = 'U2'");
    conn.reset();
    // Stays null if the listing lacks the user, and then the two expectations after the loop fail
    // instead of passing by accident.
    Json riga_nuovo;
    for (const Json& u : test::esito_ok("utenti_elenco", p.argomenti()))
        if (u["id"] == nuovo_id) riga_nuovo = u;
    EXPECT_EQ(riga_nuovo["ruoli"], admin["ruoli"]);
    EXPECT_EQ(riga_nuovo["senzaPassword"], true);
    // The uid is taken by the row that just arrived. The refusal has to point to the password
    // reset, as a second creation would leave two identities for one person.
    EXPECT_EQ(test::esito_errore("crea_utente", p.argomenti({{"attoreId", p.amministratore()},
                                                             {"uid", "nuovo"},
                                                             {"nome", "Nuovo"},
                                                             {"password", "abcd"},
                                                             {"ruoli", {"supervisore"}}})),
              "l'utente «nuovo» è già arrivato da un'altra copia del progetto, senza password su questo computer: "
              "impostala con «Reset password…» nell'elenco degli utenti");
    // The administrator acts here on the local id, which was read from the database above because
    // it is not known in advance.
    test::esito_ok("reimposta_password",
                   p.argomenti({{"attoreId", p.amministratore()}, {"userId", nuovo_id}, {"nuova", "abcd"}}));
    // The full circle: the password set on this computer opens the account, and the roles are
    // still those the image brought.
    EXPECT_EQ(test::esito_ok("accedi", p.argomenti({{"userUid", "nuovo"}, {"password", "abcd"}}))["ruoli"],
              admin["ruoli"]);
}

}  // namespace
}  // namespace orvanta
