// A plan file turned into a new project through the real dispatcher: what
// lands in each table, the warnings, the refusals and what a failure or a
// kill leaves at the destination.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "db/core/date.hpp"
#include "db/core/file_sistema.hpp"
#include "db/import/codici_wbs.hpp"
#include "db/import/giorni_feriali.hpp"
#include "formati/piani/date_piano.hpp"
#include "tests/supporto/chiamata.hpp"
#include "tests/supporto/guasto_sqlite.hpp"
#include "tests/supporto/piano_file_prova.hpp"

namespace orvanta {
namespace {

using test::CartellaTemporanea;
using test::esito_errore;
using test::esito_ok;
using test::piano_xml;
using test::righe;
using test::task_xml;

// Runs the import through the dispatcher, expects success and returns the answer. The project is
// named "Impianto" in every call, the name later checks look for, and without options an empty
// object is sent.
Json importa(const std::string& origine, const std::string& destinazione, Json opzioni = Json::object()) {
    return esito_ok("commit_plan_import",
                    {{"origine", origine}, {"destinazione", destinazione}, {"nome", "Impianto"}, {"opzioni", opzioni}});
}

// The names in the folder, sorted.
std::vector<std::string> contenuto(const CartellaTemporanea& dir) {
    std::vector<std::string> nomi;
    for (const auto& voce : std::filesystem::directory_iterator(dir.radice())) nomi.push_back(voce.path().filename());
    // directory_iterator promises no order, and the callers compare with a fixed list.
    std::sort(nomi.begin(), nomi.end());
    return nomi;
}

// The comparison answers true when the first code goes before the second; the other helper lists
// the weekdays between two dates, both ends included.
TEST(CodiciWbs, OrdineEGiorniFeriali) {
    // Depth decides first: "2" has one segment and "1.1" has two. Sorted this way, a parent is
    // written before its children, whose rows need its id.
    EXPECT_TRUE(confronta_codici_wbs("2", "1.1"));
    // At equal depth the codes compare as text, not as numbers: "1.10" comes before "1.9" because
    // '1' is less than '9'.
    EXPECT_TRUE(confronta_codici_wbs("1.10", "1.9"));
    EXPECT_TRUE(confronta_codici_wbs("A", "AB"));
    // Equal codes answer false, as a sort needs of its comparator.
    EXPECT_FALSE(confronta_codici_wbs("1.2", "1.2"));
    // 7 March 2025 is a Friday and the 10th a Monday: both ends count, the weekend between them
    // does not.
    EXPECT_EQ(giorni_feriali_tra("2025-03-07", "2025-03-10"), (std::vector<std::string>{"2025-03-07", "2025-03-10"}));
    // Both spellings name the same Friday, so the range holds one day, given back in ISO form.
    EXPECT_EQ(giorni_feriali_tra("07.03.2025", "20250307"), (std::vector<std::string>{"2025-03-07"}));
    // A weekend, a reversed range and an unreadable date all give an empty list, not an error.
    EXPECT_TRUE(giorni_feriali_tra("2025-03-08", "2025-03-09").empty());
    EXPECT_TRUE(giorni_feriali_tra("2025-03-10", "2025-03-07").empty());
    EXPECT_TRUE(giorni_feriali_tra("domani", "2025-03-07").empty());
}

// Every refusal answers its message and leaves the folder as it was.
TEST(CommitPiano, RifiutiNonLascianoNulla) {
    // A good plan, so that in the cases using it the option alone is to blame.
    const std::string valido = piano_xml({task_xml("1", "<Start>2025-03-03T08:00:00</Start>")});
    // UID 7 appears three times in the first case and is named once in the message. Baseline kinds
    // are case-sensitive: "startup" is accepted elsewhere, "Startup" is refused here.
    const struct {
        const char* caso;
        std::string piano;
        Json opzioni;
        // Left empty where the wording is not fixed: then only the refusal and the untouched
        // folder are checked.
        std::string errore;
    } casi[] = {
        {"UID ripetuti", piano_xml({task_xml("7"), task_xml("8"), task_xml("7"), task_xml("7")}), Json::object(),
         "scrittura del progetto: chiavi UID duplicate nel file: 7"},
        {"tipo con la maiuscola", valido, {{"baselineKind", "Startup"}},
         "scrittura del progetto: tipo di baseline non valido: Startup"},
        {"data di stato a parole", valido, {{"statusDate", "domani"}}, "data di stato non valida: domani"},
        {"non un piano", "<Project><Tasks></Tasks></Project>", Json::object(), ""},
        {"BacOptions incompleto", valido, Json{{"bac", {{"overheadPct", 10}}}},
         "invalid args `opzioni` for command `commit_plan_import`: missing field `applyOverhead`"},
    };
    for (const auto& c : casi) {
        // A new folder for each case, so a leftover is blamed on the case that made it.
        CartellaTemporanea dir;
        const auto origine = test::scrivi_piano(dir, "piano.xml", c.piano);
        const auto errore = esito_errore("commit_plan_import", {{"origine", origine},
                                                                {"destinazione", dir.percorso("nuovo.orvanta")},
                                                                {"nome", "N"},
                                                                {"opzioni", c.opzioni}});
        if (!c.errore.empty()) {
            EXPECT_EQ(errore, c.errore) << c.caso;
        }
        // The whole listing is compared, so a temporary file left behind fails as surely as a
        // project at the destination.
        EXPECT_EQ(contenuto(dir), std::vector<std::string>{"piano.xml"}) << c.caso;
    }

    CartellaTemporanea dir;
    const auto origine = test::scrivi_piano(dir, "piano.xml", valido);
    // Not a database at all: whatever the file holds, its name is taken. The text is read back
    // below to show it was not overwritten.
    const auto occupato = test::scrivi_piano(dir, "occupato.orvanta", "di qualcun altro");
    EXPECT_EQ(esito_errore("commit_plan_import",
                           {{"origine", origine}, {"destinazione", occupato}, {"nome", "N"}, {"opzioni", Json::object()}}),
              "il file " + occupato + " esiste già: scegli un altro nome");
    EXPECT_EQ(test::leggi_tutto(occupato), "di qualcun altro");
    // A link to nothing takes the name all the same, and stays.
    const auto collegamento = dir.percorso("collegamento.orvanta");
    // std::filesystem::exists follows links and answers false for this one, so a check built on it
    // alone would take the name as free.
    std::filesystem::create_symlink(dir.percorso("altrove.orvanta"), collegamento);
    EXPECT_EQ(esito_errore("commit_plan_import", {{"origine", origine},
                                                  {"destinazione", collegamento},
                                                  {"nome", "N"},
                                                  {"opzioni", Json::object()}}),
              "il file " + collegamento + " esiste già: scegli un altro nome");
    EXPECT_TRUE(std::filesystem::is_symlink(collegamento));
    // Removed so that the listing at the end holds only the two files written above.
    std::filesystem::remove(collegamento);
    EXPECT_TRUE(esito_errore("commit_plan_import", {{"origine", dir.percorso("manca.xml")},
                                                    {"destinazione", dir.percorso("n.orvanta")},
                                                    {"nome", "N"},
                                                    {"opzioni", Json::object()}})
                    .starts_with("lettura del file: "));
    // The destination's folder is missing: the system's error is passed on and the listing below
    // shows that the folder was not created.
    EXPECT_EQ(esito_errore("commit_plan_import", {{"origine", origine},
                                                  {"destinazione", dir.percorso("manca/n.orvanta")},
                                                  {"nome", "N"},
                                                  {"opzioni", Json::object()}}),
              "file o cartella inesistente (os error 2)");
    EXPECT_EQ(contenuto(dir), (std::vector<std::string>{"occupato.orvanta", "piano.xml"}));
}

// A folder the user may not write to: the system's refusal, and nothing in it.
TEST(CommitPiano, CartellaNonScrivibileNonRiceveNulla) {
    // Permission bits do not stop the superuser, so the refusal expected here would not come.
    if (::geteuid() == 0) GTEST_SKIP() << "the superuser writes in any folder";
    CartellaTemporanea dir;
    const auto origine = test::scrivi_piano(dir, "piano.xml", piano_xml({task_xml("1")}));
    const auto chiusa = dir.radice() / "chiusa";
    std::filesystem::create_directory(chiusa);
    // Read and execute stay, so the folder can still be entered and listed; only creating a file
    // in it is denied.
    std::filesystem::permissions(chiusa, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    const std::string errore = esito_errore("commit_plan_import", {{"origine", origine},
                                                                   {"destinazione", (chiusa / "n.orvanta").string()},
                                                                   {"nome", "N"},
                                                                   {"opzioni", Json::object()}});
    // Write access is given back before the checks, so that anything the command might have left
    // inside can be removed.
    std::filesystem::permissions(chiusa, std::filesystem::perms::owner_all);
    EXPECT_EQ(errore, "permesso negato (os error 13)");
    EXPECT_TRUE(std::filesystem::is_empty(chiusa));
}

// The last insert refused: everything before it goes with the file.
TEST(CommitPiano, InserimentoFallitoNonLasciaNulla) {
    CartellaTemporanea dir;
    const auto origine = test::scrivi_piano(dir, "piano.xml", piano_xml({task_xml("1", "<PercentComplete>50</PercentComplete>")}));
    std::string errore;
    {
        // The inner scope bounds the life of the fault, so that code after this block does not
        // meet it. SQLITE_INSERT and the table name pick the statement to refuse.
        test::GuastoSqlite rifiuto(SQLITE_INSERT, "import_log", test::Guasto::Rifiuto);
        errore = esito_errore("commit_plan_import", {{"origine", origine},
                                                     {"destinazione", dir.percorso("n.orvanta")},
                                                     {"nome", "N"},
                                                     {"opzioni", Json::object()}});
    }
    // The refusal reaches the user as a message on access to the project file, with the prefix of
    // the writing phase.
    EXPECT_EQ(errore, "scrittura del progetto: accesso al file di progetto negato");
    EXPECT_EQ(contenuto(dir), std::vector<std::string>{"piano.xml"});
}

// A process killed at each step of the import, the publication included:
// the destination holds nothing, and a new import there then succeeds
// beside the temporary files the killed ones left.
TEST(CommitPiano, ImportUccisoNonLasciaUnProgettoAMeta) {
    // The plan must put a row in each table listed below, or the fault would not fire there. Hence
    // codes, dates, costs and progress on all thirty tasks, and a link from each task to the one
    // before it: 29 links, as the first has none.
    std::vector<std::string> task;
    for (int i = 1; i <= 30; ++i) {
        task.push_back(task_xml(std::to_string(i), "<WBS>1." + std::to_string(i) +
                                                       "</WBS><Start>2025-03-03T08:00:00</Start><Finish>2025-03-21T17:00:00</Finish>"
                                                       "<Cost>100000</Cost><PercentComplete>10</PercentComplete>" +
                                                       (i > 1 ? "<PredecessorLink><PredecessorUID>" + std::to_string(i - 1) +
                                                                    "</PredecessorUID></PredecessorLink>"
                                                              : std::string())));
    }
    // One resource and its assignment to task 1, so that those two tables get an insert as well.
    const std::string piano = piano_xml(task, "<Resources><Resource><UID>1</UID><Name>R</Name></Resource></Resources>"
                                              "<Assignments><Assignment><TaskUID>1</TaskUID><ResourceUID>1</ResourceUID>"
                                              "</Assignment></Assignments>");
    // The action and table at which each child dies. The last is an update of the project row, not
    // an insert.
    const std::pair<int, const char*> momenti[] = {
        {SQLITE_INSERT, "project"},        {SQLITE_INSERT, "wbs"},           {SQLITE_INSERT, "task"},
        {SQLITE_INSERT, "dependency"},     {SQLITE_INSERT, "resource"},      {SQLITE_INSERT, "assignment"},
        {SQLITE_INSERT, "status_snapshot"}, {SQLITE_INSERT, "snapshot_task"}, {SQLITE_INSERT, "baseline"},
        {SQLITE_INSERT, "baseline_task"},  {SQLITE_INSERT, "baseline_timephased"}, {SQLITE_INSERT, "source_sync"},
        {SQLITE_INSERT, "import_log"},     {SQLITE_UPDATE, "project"},
    };
    CartellaTemporanea dir;
    const auto origine = test::scrivi_piano(dir, "piano.xml", piano);
    const auto destinazione = dir.percorso("ucciso.orvanta");
    for (const auto& [azione, tabella] : momenti) {
        // Each import runs in a child process, because the fault kills the process it strikes and
        // the test must outlive it.
        const pid_t figlio = ::fork();
        ASSERT_GE(figlio, 0);
        // The child must not go on with the parent's loop. If the fault does not fire it leaves
        // through _exit, which runs no exit handlers or static destructors of the test program,
        // and the parent sees a normal end.
        if (figlio == 0) {
            test::GuastoSqlite morte(azione, tabella, test::Guasto::Morte);
            chiama_comando("commit_plan_import", Json{{"origine", origine},
                                                      {"destinazione", destinazione},
                                                      {"nome", "U"},
                                                      {"opzioni", Json::object()}}
                                                     .dump());
            ::_exit(0);
        }
        int stato = 0;
        // Waiting comes before looking at the folder: until the child is dead its files may still
        // change.
        ASSERT_EQ(::waitpid(figlio, &stato, 0), figlio);
        // Only death by a signal shows that the fault struck. A child that ended by itself,
        // whether the import worked or was refused, fails here with the table's name.
        EXPECT_TRUE(WIFSIGNALED(stato)) << tabella;
        // The same destination serves every round, so a project published by one of them would
        // also get in the way of the next.
        EXPECT_FALSE(std::filesystem::exists(destinazione)) << tabella;
    }
    // What the killed commits left, aged past the sweep's grace; beside it a
    // temporary file another commit is writing right now and a file of the
    // user's that only looks alike.
    EXPECT_GT(contenuto(dir).size(), 1u);
    // Kept alive to the end of the test, so its file is in use while the import below cleans the
    // folder.
    const FileTemporaneo vivo(dir.percorso("altro.orvanta"));
    std::ofstream(dir.percorso("ucciso.orvanta.tmp-appunti")) << "mio";
    // Every entry is aged by the same hour, the live temporary file and the user's file included,
    // so those two must be spared for a reason other than their age.
    for (const auto& voce : std::filesystem::directory_iterator(dir.radice()))
        std::filesystem::last_write_time(voce.path(), std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
    // The import that succeeds is also the one that clears the leftovers of the killed ones.
    importa(origine, destinazione);
    EXPECT_EQ(righe(destinazione, "SELECT count(*) FROM task"), Json::parse("[[30]]"));
    // The name is picked at run time, so its place among the others is unknown and the expected
    // list is sorted like the folder's.
    const std::string nome_vivo = std::filesystem::path(vivo.percorso()).filename();
    std::vector<std::string> attesi = {nome_vivo, "piano.xml", "ucciso.orvanta", "ucciso.orvanta.tmp-appunti"};
    std::sort(attesi.begin(), attesi.end());
    // An exact list: the killed imports' files are gone, and the live one, the user's own and the
    // new project remain.
    EXPECT_EQ(contenuto(dir), attesi);
}

// A plan spanning centuries would write a planned value for every day of
// them: beyond two hundred years it is refused before any file is made.
TEST(CommitPiano, PianoDiSecoliRifiutato) {
    CartellaTemporanea dir;
    // Year 0024 reads as a valid date, so neither task is wrong taken alone; only the span between
    // them, two thousand years, gives the slip away.
    const auto origine = test::scrivi_piano(
        dir, "piano.xml",
        piano_xml({task_xml("1", "<Start>0024-03-04T08:00:00</Start><Finish>0024-03-08T17:00:00</Finish>"),
                   task_xml("2", "<Start>2024-03-04T08:00:00</Start><Finish>2024-03-08T17:00:00</Finish>")}));
    EXPECT_EQ(esito_errore("commit_plan_import", {{"origine", origine},
                                                  {"destinazione", dir.percorso("p.orvanta")},
                                                  {"nome", "P"},
                                                  {"opzioni", Json::object()}}),
              "le date dei task coprono più di 200 anni (dal 0024-03-04 al 2024-03-08): correggi le date nel file");
    EXPECT_EQ(contenuto(dir), std::vector<std::string>{"piano.xml"});

    // The bound falls on the same day two centuries on.
    const auto arco = [](const char* da, const char* a) {
        // The first day comes from one task's planned start and the last from another's actual
        // finish, so the check has to look across tasks and at actual dates too.
        PianoImportato p;
        p.task.push_back({.uid = "1", .inizio = da});
        p.task.push_back({.uid = "2", .fine_effettiva = a});
        return p;
    };
    // Exactly two hundred years pass and one day more is refused. The first and third spans are
    // both two hundred calendar years, though they differ in days: 73049 and 73048.
    EXPECT_NO_THROW(controlla_arco_del_piano(arco("1900-03-01", "2100-03-01")));
    EXPECT_THROW(controlla_arco_del_piano(arco("1900-03-01", "2100-03-02")), ErroreComando);
    EXPECT_NO_THROW(controlla_arco_del_piano(arco("0001-01-01", "0201-01-01")));
}

TEST(CommitPiano, WbsDaiCodiciDeiTask) {
    CartellaTemporanea dir;
    // Task 1 names a node whose ancestors no task names, tasks 2 and 4 share a code, and task 3
    // has none.
    const auto origine = test::scrivi_piano(
        dir, "piano.xml",
        piano_xml({task_xml("1", "<WBS>1.2.3</WBS>"), task_xml("2", "<WBS>2</WBS>"), task_xml("3"),
                   task_xml("4", "<WBS>2</WBS>")}));
    const auto p = dir.percorso("p.orvanta");
    importa(origine, p);
    // Read by id, the rows show the order of writing: the shallow codes 1 and 2, then 1.2, then
    // 1.2.3, each parent before its child. Ancestors missing from the file take their code as
    // name. Where two tasks share a code the later one names the node, hence "Task 4".
    EXPECT_EQ(righe(p, "SELECT w.code, w.name, padre.code, w.global_uid IS NOT NULL FROM wbs w "
                       "LEFT JOIN wbs padre ON padre.id = w.parent_id ORDER BY w.id")
                  .dump(),
              R"([["1","1",null,1],["2","Task 4",null,1],["1.2","1.2","1",1],["1.2.3","Task 1","1.2",1]])");
    // The outer join keeps task 3, which is imported without a node.
    EXPECT_EQ(righe(p, "SELECT t.uid_source, w.code FROM task t LEFT JOIN wbs w ON w.id = t.wbs_id ORDER BY t.id").dump(),
              R"([["1","1.2.3"],["2","2"],["3",null],["4","2"]])");

    const auto senza = dir.percorso("senza.orvanta");
    // No codes in the file, no nodes: no root is made up to hold the task.
    importa(test::scrivi_piano(dir, "senza.xml", piano_xml({task_xml("1")})), senza);
    EXPECT_EQ(righe(senza, "SELECT count(*) FROM wbs"), Json::parse("[[0]]"));

    // Codes with empty segments, leading ones included: every task still
    // finds its own node, under the parent its code names.
    const auto vuoti = dir.percorso("vuoti.orvanta");
    // A parent's code is what stands before the last dot. ".5" therefore hangs from an empty code,
    // and "1..2" from "1.", which hangs from "1".
    importa(test::scrivi_piano(dir, "vuoti.xml",
                               piano_xml({task_xml("1", "<WBS>.5</WBS>"), task_xml("2", "<WBS>1..2</WBS>")})),
            vuoti);
    EXPECT_EQ(righe(vuoti, "SELECT w.code, w.name, padre.code FROM wbs w LEFT JOIN wbs padre ON padre.id = w.parent_id "
                           "ORDER BY w.id")
                  .dump(),
              R"([["","",null],["1","1",null],[".5","Task 1",""],["1.","1.","1"],["1..2","Task 2","1."]])");
    EXPECT_EQ(righe(vuoti, "SELECT t.uid_source, w.code FROM task t JOIN wbs w ON w.id = t.wbs_id ORDER BY t.id").dump(),
              R"([["1",".5"],["2","1..2"]])");
}

// Project, parameters, calendar, tasks, links, resources and assignments as
// written, with the warnings both answered and logged.
TEST(CommitPiano, RigheEAvvisi) {
    CartellaTemporanea dir;
    // The file mixes good rows with ones to drop: a link to the absent UID 99, a second link from
    // 5 to 6, a resource UID used twice and an assignment to the absent resource 4.
    const auto origine = test::scrivi_piano(
        dir, "Piano lotto.xml",
        piano_xml({task_xml("5", "<Summary>1</Summary><Critical>1</Critical><Start>2025-03-03T08:00:00</Start>"
                                 "<Finish>2025-03-14T17:00:00</Finish><Duration>PT80H0M0S</Duration>"
                                 "<TotalSlack>4800</TotalSlack>"
                                 "<PredecessorLink><PredecessorUID>99</PredecessorUID></PredecessorLink>"),
                   task_xml("6", "<Milestone>1</Milestone><Start>2025-02-28T08:00:00</Start>"
                                 "<PredecessorLink><PredecessorUID>5</PredecessorUID><Type>3</Type>"
                                 "<LinkLag>4800</LinkLag></PredecessorLink>"
                                 "<PredecessorLink><PredecessorUID>5</PredecessorUID></PredecessorLink>")},
                  "<Resources><Resource><UID>3</UID><Name>Gru</Name><StandardRate>50</StandardRate></Resource>"
                  "<Resource><UID>3</UID><Name>Doppione</Name></Resource></Resources>"
                  "<Assignments><Assignment><TaskUID>6</TaskUID><ResourceUID>3</ResourceUID><Units>0.5</Units></Assignment>"
                  "<Assignment><TaskUID>6</TaskUID><ResourceUID>4</ResourceUID></Assignment></Assignments>"));
    const auto p = dir.percorso("p.orvanta");
    const Json esito = importa(origine, p);
    // Only references to something absent are warned about. The repeated link and the repeated
    // resource are dropped without a word.
    const Json avvisi = Json::array({"task 5: predecessore UID 99 non presente nel file",
                                     "assegnazione task 6 / risorsa 4 non collegabile"});
    // The dates are the earliest start and the latest finish of the tasks: the milestone gives 28
    // February, task 5 gives 14 March. No task reports progress, so the status date is null.
    EXPECT_EQ(esito.dump(), Json({{"progetto",
                                   {{"percorso", p},
                                    {"nome", "Impianto"},
                                    {"origine", "xml_mspdi"},
                                    {"dataInizio", "2025-02-28"},
                                    {"dataFinePrevista", "2025-03-14"},
                                    {"dataDiStato", nullptr}}},
                                  {"avvisi", avvisi}})
                                .dump());
    // The last column compares two import times: the project row and its source_sync row must
    // carry the same one. Only the file's name is kept, not its folder.
    EXPECT_EQ(righe(p, "SELECT name, source_type, source_file, schema_version, imported_at = "
                       "(SELECT imported_at FROM source_sync) FROM project")
                  .dump(),
              R"([["Impianto","xml_mspdi","Piano lotto.xml",39,1]])");
    EXPECT_EQ(righe(p, "SELECT start_date, planned_end_date, green_threshold, yellow_threshold, overhead_pct "
                       "FROM project_params")
                  .dump(),
              R"([["2025-02-28","2025-03-14",95.0,85.0,0.0]])");
    // The mask 31 has its five lowest bits set, for a week of five working days.
    EXPECT_EQ(righe(p, "SELECT name, is_default, working_days_mask FROM calendar").dump(), R"([["Standard",1,31]])");
    // Eighty hours become 10 days of eight hours. Slack is in tenths of a minute: 4800 is 480
    // minutes, one day. What the file leaves out stays null, except the critical flag, which
    // becomes 0. The identifier is checked by its length, not its value.
    EXPECT_EQ(righe(p, "SELECT uid_source, name, is_summary, is_milestone, start_planned, finish_planned, "
                       "duration_planned_days, float_days, is_critical, uid_import, parent_task_id, "
                       "length(global_uid) FROM task ORDER BY id")
                  .dump(),
              R"([["5","Task 5",1,0,"2025-03-03","2025-03-14",10.0,1.0,1,null,null,36],)"
              R"(["6","Task 6",0,1,"2025-02-28",null,null,null,0,null,null,36]])");
    // One row for the two links from 5 to 6: the first wins, with type 3 read as SS and its lag of
    // 4800 tenths written as 480 minutes.
    EXPECT_EQ(righe(p, "SELECT p.uid_source, s.uid_source, d.type, d.lag_minutes FROM dependency d "
                       "JOIN task p ON p.id = d.pred_id JOIN task s ON s.id = d.succ_id")
                  .dump(),
              R"([["5","6","SS",480]])");
    // The first resource with UID 3 is kept, so "Doppione" does not appear. The rate from the file
    // is marked as imported, and the real hourly cost stays null.
    EXPECT_EQ(righe(p, "SELECT r.name, r.std_rate, r.rate_source, r.real_hourly_cost, a.units, t.uid_source "
                       "FROM resource r LEFT JOIN assignment a ON a.resource_id = r.id LEFT JOIN task t ON t.id = a.task_id")
                  .dump(),
              R"([["Gru",50.0,"importata",null,0.5,"6"]])");
    EXPECT_EQ(righe(p, "SELECT source_file, length(file_hash), file_mtime, task_count FROM source_sync").dump(),
              R"([["Piano lotto.xml",64,null,2]])");
    // The log keeps the warnings as JSON text, the same array the command answered.
    EXPECT_EQ(righe(p, "SELECT kind, file, warnings_json FROM import_log").dump(),
              Json::array({Json::array({"piano_xml", "Piano lotto.xml", avvisi.dump()})}).dump());
    // Nothing journalled, and the project opens like any other.
    EXPECT_EQ(righe(p, "SELECT (SELECT count(*) FROM dirty_entity) + (SELECT count(*) FROM audit_log)"), Json::parse("[[0]]"));
    // Neither task has a code, so the list of nodes is empty.
    EXPECT_EQ(esito_ok("wbs_elenco", {{"percorso", p}}), Json::array());
    // Opening the project again must give the same object the import answered, field by field.
    EXPECT_EQ(esito_ok("apri_progetto", {{"percorso", p}}), esito.at("progetto"));
}

// Links that would close a cycle are dropped with a warning, in file order.
TEST(CommitPiano, CicliScartati) {
    const auto legame = [](const std::string& uid) {
        return "<PredecessorLink><PredecessorUID>" + uid + "</PredecessorUID></PredecessorLink>";
    };
    CartellaTemporanea dir;
    // Task 1 follows itself. Links 4>2 and 2>3 are already in when 3>4 arrives, so 3>4 would close
    // a ring. Likewise 6>5 is in before 5>6.
    const auto origine = test::scrivi_piano(
        dir, "piano.xml",
        piano_xml({task_xml("1", legame("1")), task_xml("2", legame("1") + legame("4")), task_xml("3", legame("2")),
                   task_xml("4", legame("3")), task_xml("5", legame("4") + legame("6")), task_xml("6", legame("5"))}));
    const auto p = dir.percorso("p.orvanta");
    EXPECT_EQ(importa(origine, p).at("avvisi").dump(),
              Json::array({"task 1: predecessore UID 1 crea un ciclo di dipendenze, collegamento scartato",
                           "task 4: predecessore UID 3 crea un ciclo di dipendenze, collegamento scartato",
                           "task 6: predecessore UID 5 crea un ciclo di dipendenze, collegamento scartato"})
                  .dump());
    // The link read first stays and the one that closes the ring goes: 4>2 and 6>5 survive
    // although each is part of a cycle in the file.
    EXPECT_EQ(righe(p, "SELECT p.uid_source || '>' || s.uid_source FROM dependency d JOIN task p ON p.id = d.pred_id "
                       "JOIN task s ON s.id = d.succ_id ORDER BY s.id, p.id")
                  .dump(),
              R"([["1>2"],["4>2"],["2>3"],["4>5"],["6>5"]])");
}

TEST(CommitPiano, PrimoSnapshot) {
    CartellaTemporanea dir;
    // Task 3 reports no progress, the others one kind or more: a percentage, an actual start, or a
    // summary with its finish.
    const auto origine = test::scrivi_piano(
        dir, "piano.xml",
        piano_xml({task_xml("1", "<PercentComplete>40</PercentComplete>"),
                   task_xml("2", "<ActualStart>2025-03-04T08:00:00</ActualStart>"), task_xml("3"),
                   task_xml("4", "<Summary>1</Summary><PercentComplete>100</PercentComplete>"
                                 "<ActualFinish>2025-03-05T17:00:00</ActualFinish>")}));
    // The first date is day first and must come out in ISO form. The null stands for no date
    // given, where today's UTC date is expected.
    const struct {
        Json data;
        std::string attesa;
    } casi[] = {{"31/12/2025", "2025-12-31"}, {"2026-01-15", "2026-01-15"}, {nullptr, leggi_data_oggi_utc()}};
    int n = 0;
    for (const auto& c : casi) {
        const auto p = dir.percorso("p" + std::to_string(++n) + ".orvanta");
        Json opzioni = Json::object();
        // For the null case the key is left out altogether, not sent as null.
        if (!c.data.is_null()) opzioni["statusDate"] = c.data;
        EXPECT_EQ(importa(origine, p, opzioni).at("progetto").at("dataDiStato"), c.attesa);
        EXPECT_EQ(righe(p, "SELECT status_date, label, source, state FROM status_snapshot").dump(),
                  Json::array({Json::array({c.attesa, "Import piano", "import_piano", "provvisorio"})}).dump());
        // Task 3 has no row, while the summary does. Percentages become fractions, 40 giving 0.4,
        // and what a task did not report stays null, not 0.
        EXPECT_EQ(righe(p, "SELECT t.uid_source, s.actual_start, s.actual_finish, s.pct_complete, s.ac_cost "
                           "FROM snapshot_task s JOIN task t ON t.id = s.task_id ORDER BY t.id")
                      .dump(),
                  R"([["1",null,null,0.4,null],["2","2025-03-04",null,null,null],["4",null,"2025-03-05",1.0,null]])");
    }
    // Without progress in the plan no snapshot is made, and today's date is not used in its place.
    const auto senza = dir.percorso("senza.orvanta");
    EXPECT_EQ(importa(test::scrivi_piano(dir, "senza.xml", piano_xml({task_xml("1")})), senza)
                  .at("progetto")
                  .at("dataDiStato"),
              nullptr);
    EXPECT_EQ(righe(senza, "SELECT count(*) FROM status_snapshot"), Json::parse("[[0]]"));
}

// Direct cost from the leaves, then overhead and contingency as asked.
TEST(CommitPiano, ImportiDellaBaseline) {
    // A baseline is made only when the plan has dates, so every task here carries them.
    const std::string date = "<Start>2025-03-03T08:00:00</Start><Finish>2025-03-03T17:00:00</Finish>";
    // Costs in this format are in hundredths: 100000 is 1000. The summary repeats the 1500 of its
    // two leaves, so counting it as well would give 3000. Task 4 has no cost and adds nothing.
    const std::string con_costi =
        piano_xml({task_xml("1", "<Summary>1</Summary><Cost>150000</Cost>" + date),
                   task_xml("2", "<Cost>100000</Cost>" + date), task_xml("3", "<Cost>50000</Cost>" + date),
                   task_xml("4", date)});
    const auto bac = [](double o, bool so, double c, bool sc) {
        return Json{{"overheadPct", o}, {"applyOverhead", so}, {"contingencyPct", c}, {"applyContingency", sc}};
    };
    // Contingency is taken on direct cost plus overhead: 10% of 1500 is 150, then 5% of 1650 is
    // 82.5, total 1732.5. With overhead off it is 5% of 1500, 75. A plan without costs gives nulls
    // even with percentages asked for, so that unknown is not confused with zero.
    const struct {
        std::string piano;
        Json opzioni;
        const char* importi;
    } casi[] = {
        {con_costi, {{"bac", bac(10, true, 5, true)}}, R"([[1500.0,150.0,82.5,1732.5]])"},
        {con_costi, {{"bac", bac(10, false, 5, true)}}, R"([[1500.0,0.0,75.0,1575.0]])"},
        {con_costi, Json::object(), R"([[1500.0,0.0,0.0,1500.0]])"},
        {piano_xml({task_xml("1", date)}), {{"bac", bac(10, true, 5, true)}}, R"([[null,null,null,null]])"},
    };
    for (const auto& c : casi) {
        CartellaTemporanea dir;
        const auto p = dir.percorso("p.orvanta");
        importa(test::scrivi_piano(dir, "piano.xml", c.piano), p, c.opzioni);
        EXPECT_EQ(righe(p, "SELECT bac_direct, bac_indirect, bac_contingency, bac_total FROM baseline").dump(), c.importi)
            << c.opzioni.dump();
    }
}

TEST(CommitPiano, TipoEBloccoDellaBaseline) {
    // The kind is "startup" unless given, and the name is the kind with a capital. The baseline
    // stays unlocked unless asked. No actor is passed to an import, so created_by is null.
    const struct {
        Json opzioni;
        const char* riga;
    } casi[] = {
        {Json::object(), R"([["Startup","startup",0,0,null]])"},
        {Json{{"baselineKind", "stima"}}, R"([["Stima","stima",0,0,null]])"},
        {Json{{"baselineKind", "altra"}, {"lockBaseline", true}}, R"([["Altra","altra",1,0,null]])"},
    };
    for (const auto& c : casi) {
        CartellaTemporanea dir;
        const auto p = dir.percorso("p.orvanta");
        // A start alone, with no finish and no cost, is enough for a baseline.
        importa(test::scrivi_piano(dir, "piano.xml", piano_xml({task_xml("1", "<Start>2025-03-03T08:00:00</Start>")})),
                p, c.opzioni);
        EXPECT_EQ(righe(p, "SELECT name, kind, locked, archiviata, created_by FROM baseline").dump(), c.riga)
            << c.opzioni.dump();
    }
    CartellaTemporanea dir;
    const auto p = dir.percorso("p.orvanta");
    // The opposite case: a cost but no dates. No baseline and no baseline task is written, and the
    // project's own dates stay null.
    importa(test::scrivi_piano(dir, "piano.xml", piano_xml({task_xml("1", "<Cost>100</Cost>")})), p);
    EXPECT_EQ(righe(p, "SELECT (SELECT count(*) FROM baseline) + (SELECT count(*) FROM baseline_task), start_date, "
                       "planned_end_date FROM project_params")
                  .dump(),
              R"([[0,null,null]])");
}

// Each cost spread evenly over the weekdays of its task, summaries included.
TEST(CommitPiano, ValorePianificatoLineare) {
    CartellaTemporanea dir;
    const auto p = dir.percorso("p.orvanta");
    // Tasks 1 and 2 run from Friday to Monday, task 3 lies wholly in a weekend and task 4 has no
    // cost.
    const Json esito = importa(
        test::scrivi_piano(
            dir, "piano.xml",
            piano_xml({task_xml("1", "<Summary>1</Summary><Start>2025-03-07T08:00:00</Start>"
                                     "<Finish>2025-03-10T17:00:00</Finish><Cost>30000</Cost>"),
                       task_xml("2", "<Start>2025-03-07T08:00:00</Start><Finish>2025-03-10T17:00:00</Finish>"
                                     "<Cost>10000</Cost><Work>PT16H0M0S</Work><Duration>PT16H0M0S</Duration>"),
                       task_xml("3", "<Start>2025-03-08T08:00:00</Start><Finish>2025-03-09T17:00:00</Finish>"
                                     "<Cost>20000</Cost>"),
                       task_xml("4", "<Start>2025-03-07T08:00:00</Start><Finish>2025-03-07T17:00:00</Finish>")})),
        p);
    // The count is of tasks actually spread: task 3 has a cost but no weekday to put it on, so it
    // is not among the 2.
    EXPECT_EQ(esito.at("avvisi").dump(),
              R"x(["PLAN_LINEAR_PV: costo distribuito linearmente sui giorni lavorativi per 2 task (nessun dato time-phased nel file)"])x");
    // All four tasks have a baseline row, spread or not. The weekend task's 200 is kept here
    // although no day carries it. Sixteen hours give 2 days of duration and 16 hours of work.
    EXPECT_EQ(righe(p, "SELECT t.uid_source, b.start, b.finish, b.duration, b.work, b.cost FROM baseline_task b "
                       "JOIN task t ON t.id = b.task_id ORDER BY t.id")
                  .dump(),
              R"([["1","2025-03-07","2025-03-10",null,null,300.0],["2","2025-03-07","2025-03-10",2.0,16.0,100.0],)"
              R"(["3","2025-03-08","2025-03-09",null,null,200.0],["4","2025-03-07","2025-03-07",null,null,null]])");
    // Two weekdays each: 300 gives 150 a day and 100 gives 50. Only cost is spread: task 2 has 16
    // hours of work, yet the daily work stays null.
    EXPECT_EQ(righe(p, "SELECT t.uid_source, b.period_start, b.cost, b.work, b.resource_id, length(b.global_uid) "
                       "FROM baseline_timephased b JOIN task t ON t.id = b.task_id ORDER BY b.id")
                  .dump(),
              R"([["1","2025-03-07",150.0,null,null,36],["1","2025-03-10",150.0,null,null,36],)"
              R"(["2","2025-03-07",50.0,null,null,36],["2","2025-03-10",50.0,null,null,36]])");
}

// Paths as users type them, and the three plan formats.
TEST(CommitPiano, DestinazioniEFormati) {
    CartellaTemporanea dir;
    const auto xml = test::scrivi_piano(dir, "piano.xml", piano_xml({task_xml("1", "<WBS>1</WBS>")}));
    // Here the cost is in whole units, not hundredths as in the XML: 200 must arrive as 200.0.
    const auto csv = test::scrivi_piano(dir, "piano.csv", "UID;Nome;WBS;Inizio;Fine;Costo\n1;Scavo;1;2025-03-03;2025-03-04;200\n");
    // Spaces, an accent and a missing extension: the name is used as given, with nothing added,
    // since the project is then opened under that very name.
    const std::pair<std::string, std::string> casi[] = {
        {xml, "con spazi e àccenti.orvanta"}, {xml, "senza-estensione"}, {csv, "da csv.orvanta"}};
    for (const auto& [origine, nome] : casi) {
        const auto p = dir.percorso(nome);
        importa(origine, p);
        EXPECT_EQ(esito_ok("apri_progetto", {{"percorso", p}}).at("nome"), "Impianto") << nome;
        // Both sources give their only task code 1, so one node is expected whatever the format.
        EXPECT_EQ(esito_ok("wbs_elenco", {{"percorso", p}}).size(), 1u) << nome;
    }
    // The three tables are joined without a condition, which gives one row only because each of
    // them holds exactly one.
    EXPECT_EQ(righe(dir.percorso("da csv.orvanta"), "SELECT p.source_type, l.kind, b.bac_direct FROM project p, import_log l, baseline b")
                  .dump(),
              R"([["csv","piano_csv",200.0]])");
}

TEST(CommitPiano, PianoRealeDiPlanner) {
    CartellaTemporanea dir;
    const auto origine = std::string(ORVANTA_TESTS_DIR) + "/import/piano_planner.xml";
    const auto p = dir.percorso("planner.orvanta");
    const Json esito = importa(origine, p, {{"statusDate", "2024-04-30"}});
    EXPECT_EQ(esito.at("progetto").at("origine"), "xml_mspdi");
    const auto conta = righe(p, "SELECT (SELECT count(*) FROM task), (SELECT count(*) FROM source_sync), "
                                "(SELECT task_count FROM source_sync)")[0];
    // No fixed number of tasks is asked of this file: there must be some, and the count noted in
    // source_sync must match the rows written.
    EXPECT_GT(conta[0].get<int64_t>(), 0);
    EXPECT_EQ(conta[0], conta[2]);
    // Only success matters here: the answers are not looked at.
    for (const char* comando : {"snapshot_elenco", "baseline_elenco", "wbs_elenco", "dashboard"})
        esito_ok(comando, {{"percorso", p}});
}

// Workbooks saved by a spreadsheet program, in either language, make projects that open, list and re-sync.
TEST(CommitPiano, PianiSalvatiDaUnFoglioDiCalcolo) {
    CartellaTemporanea dir;
    const std::string fogli = std::string(ORVANTA_TESTS_DIR) + "/import/fogli_reali/";
    for (const char* nome : {"piano_it.xlsx", "piano_en.xlsm", "piano_it.xls"}) {
        // Names the workbook in failures reported from inside the helpers, which do not know it.
        SCOPED_TRACE(nome);
        const auto p = dir.percorso(std::string(nome) + ".orvanta");
        EXPECT_EQ(importa(fogli + nome, p).at("progetto").at("origine"), "excel");
        // The three workbooks hold the same number of tasks, whatever their language or format.
        EXPECT_EQ(righe(p, "SELECT count(*) FROM task").dump(), "[[5]]");
        for (const char* comando : {"snapshot_elenco", "baseline_elenco", "wbs_elenco", "dashboard"})
            esito_ok(comando, {{"percorso", p}});
        // All three projects are re-synced from the English workbook, the Italian ones included.
        // The count below must still be five: tasks added a second time would make it grow.
        esito_ok("resync_plan", {{"percorso", p}, {"origine", fogli + "piano_en.xlsx"}});
        EXPECT_EQ(righe(p, "SELECT count(*) FROM task").dump(), "[[5]]");
    }
}

}  // namespace
}  // namespace orvanta
