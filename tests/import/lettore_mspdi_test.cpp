// The MS Project XML reader: small documents in, plan fields out, and the
// documents it refuses with their exact messages.
#include <gtest/gtest.h>
#include <libxml/parser.h>

#include <fstream>
#include <functional>
#include <regex>
#include <sstream>

#include "formati/piani/mspdi/lettore.hpp"
#include "tests/supporto/cartella_temporanea.hpp"
#include "tests/supporto/database_di_prova.hpp"
#include "tests/supporto/sostituisci.hpp"

namespace orvanta {
namespace {

using test::errore_di;
using test::sostituisci;

// XML text is handed straight to leggi_piano_mspdi, and the resulting plan, its warnings or the
// refusal message are checked. The small builders nest strings: link fields go inside a task,
// tasks inside Tasks, resources and assignments after it. Accepted documents form a table in which
// each entry has its own check, and refused ones are paired with their exact message. A saved
// sample plan is read in several textual forms that must give the same result. Expected line and
// column numbers depend on the header and element lengths the builders write, so changing a
// builder shifts them.
std::string progetto(const std::string& corpo) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
           "<Project xmlns=\"http://schemas.microsoft.com/project\">" +
           corpo + "</Project>";
}

// dopo is placed after Tasks and before the closing Project tag, which is where resources and
// assignments belong.
std::string con_task(const std::string& task, const std::string& dopo = "") {
    return progetto("<Tasks>" + task + "</Tasks>" + dopo);
}

// A task with a name, so that only the case's own warnings appear.
std::string task(const std::string& uid, const std::string& campi = "") {
    // The name derives from the UID, so task("7") is called T7. campi follows the name as direct
    // children of the task.
    return "<Task><UID>" + uid + "</UID><Name>T" + uid + "</Name>" + campi + "</Task>";
}

std::string collegamento(const std::string& campi) { return "<PredecessorLink>" + campi + "</PredecessorLink>"; }

// Returns a reference into p, valid only as long as p is. The check is an EXPECT because gtest's
// ASSERT macros need a function returning void, so execution goes on to front() and the plan must
// hold at least one task.
const TaskPiano& unico(const PianoImportato& p) {
    EXPECT_EQ(p.task.size(), 1u);
    return p.task.front();
}

// One accepted document with the check to run on its plan. nome appears in the failure trace, so
// it states the rule being tested.
struct Caso {
    const char* nome;
    std::string xml;
    // Returns void, so an ASSERT inside it leaves only this check and the loop continues with the
    // next case.
    std::function<void(const PianoImportato&)> verifica;
};

TEST(LettoreMspdi, DocumentiInCampiDelPiano) {
    const Caso casi[] = {
        {"byte-order mark, duration, work and slack in hours and tenths of a minute",
         "\xEF\xBB\xBF" + con_task("<Task><UID>1</UID><Name>A</Name><Duration>PT16H0M0S</Duration>"
                                   "<Work>PT24H0M0S</Work><TotalSlack>4800</TotalSlack></Task>"),
         [](const PianoImportato& p) {
             const auto& t = unico(p);
             EXPECT_EQ(t.uid, "1");
             EXPECT_EQ(t.nome, "A");
             // No MinutesPerDay is given, so a day has 8 hours: 16 / 8 = 2.
             EXPECT_EQ(t.durata_giorni, 2.0);
             EXPECT_EQ(t.lavoro_ore, 24.0);
             // 4800 tenths of a minute are 480 minutes, one working day.
             EXPECT_EQ(t.margine_totale_giorni, 1.0);
             EXPECT_TRUE(p.avvisi.empty());
         }},
        {"the project's own row (UID 0), a task without UID and a blank row are no tasks",
         con_task(task("0") + "<Task><Name>senza UID</Name></Task>" + task("7", "<IsNull>1</IsNull>") + task("8") +
                  task("9", "<IsNull>0</IsNull>")),
         [](const PianoImportato& p) {
             // Five task elements go in and only 8 and 9 remain. The size is asserted because the
             // lines below index the list.
             ASSERT_EQ(p.task.size(), 2u);
             EXPECT_EQ(p.task[0].uid, "8");
             EXPECT_EQ(p.task[1].uid, "9");
             // Rows that are no tasks disappear silently; a warning is kept for tasks that are
             // imported with something lacking.
             EXPECT_TRUE(p.avvisi.empty());
         }},
        {"a task without a name, or with a name only in CDATA or empty, is kept with a warning",
         con_task("<Task><UID>3</UID></Task><Task><UID>4</UID><Name><![CDATA[Nascosto]]></Name></Task>"
                  "<Task><UID>5</UID><Name/></Task><Task><UID>6</UID><Name> </Name></Task>"),
         [](const PianoImportato& p) {
             ASSERT_EQ(p.task.size(), 4u);
             EXPECT_EQ(p.task[0].nome, "");
             // Text in a CDATA section is not taken as the name, so this task counts as nameless.
             EXPECT_EQ(p.task[1].nome, "");
             // A single blank is a name and is kept as it is, which is why four tasks give only
             // three warnings.
             EXPECT_EQ(p.task[3].nome, " ");
             EXPECT_EQ(p.avvisi, (std::vector<std::string>{"task UID 3 senza nome: importato comunque",
                                                           "task UID 4 senza nome: importato comunque",
                                                           "task UID 5 senza nome: importato comunque"}));
         }},
        {"link types by their one-character code, FS otherwise",
         con_task(task("9", collegamento("<PredecessorUID>1</PredecessorUID><Type>0</Type>") +
                                collegamento("<PredecessorUID>2</PredecessorUID><Type>1</Type>") +
                                collegamento("<PredecessorUID>3</PredecessorUID><Type>2</Type>") +
                                collegamento("<PredecessorUID>4</PredecessorUID><Type>3</Type>") +
                                collegamento("<PredecessorUID>5</PredecessorUID>") +
                                collegamento("<PredecessorUID>6</PredecessorUID><Type>03</Type>") +
                                collegamento("<Type>3</Type>"))),
         [](const PianoImportato& p) {
             std::vector<std::pair<std::string, std::string>> letti;
             for (const auto& c : unico(p).predecessori) letti.emplace_back(c.uid, c.tipo);
             // Seven links are written and six read, because the last has no PredecessorUID. Code
             // "03" is not the single character 3, so it falls back to FS just like the missing
             // type of link 5.
             EXPECT_EQ(letti, (std::vector<std::pair<std::string, std::string>>{
                                  {"1", "FF"}, {"2", "FS"}, {"3", "SF"}, {"4", "SS"}, {"5", "FS"}, {"6", "FS"}}));
         }},
        {"lags in tenths of a minute, halves rounded away from zero",
         con_task(task("9", collegamento("<PredecessorUID>3</PredecessorUID><Type>3</Type><LinkLag>4800</LinkLag>") +
                                collegamento("<PredecessorUID>4</PredecessorUID><LinkLag>-2400</LinkLag>") +
                                collegamento("<PredecessorUID>5</PredecessorUID><LinkLag>15</LinkLag>") +
                                collegamento("<PredecessorUID>6</PredecessorUID><LinkLag>-15</LinkLag>") +
                                collegamento("<PredecessorUID>7</PredecessorUID><LinkLag>x</LinkLag>") +
                                collegamento("<PredecessorUID>8</PredecessorUID><LinkLag>1e300</LinkLag>"))),
         [](const PianoImportato& p) {
             std::vector<int64_t> ritardi;
             for (const auto& c : unico(p).predecessori) ritardi.push_back(c.ritardo_minuti);
             // Values are divided by ten: 4800 gives 480, while 15 gives 1.5 and rounds to 2, and
             // -15 rounds to -2. Text that is no number gives 0. 1e300 is a finite double but far
             // too large for int64_t, so it stops at the maximum instead of overflowing in the
             // conversion.
             EXPECT_EQ(ritardi,
                       (std::vector<int64_t>{480, -240, 2, -2, 0, std::numeric_limits<int64_t>::max()}));
             EXPECT_EQ(unico(p).predecessori[0].tipo, "SS");
         }},
        {"assignments: units 1 when absent, placeholder resources and task 0 dropped",
         con_task(task("1"), "<Assignments>"
                             "<Assignment><TaskUID>1</TaskUID><ResourceUID>2</ResourceUID></Assignment>"
                             "<Assignment><TaskUID>1</TaskUID><ResourceUID>3</ResourceUID><Units>0.5</Units></Assignment>"
                             "<Assignment><TaskUID>1</TaskUID><ResourceUID>65535</ResourceUID></Assignment>"
                             "<Assignment><TaskUID>1</TaskUID><ResourceUID>-65535</ResourceUID></Assignment>"
                             "<Assignment><TaskUID>0</TaskUID><ResourceUID>2</ResourceUID></Assignment>"
                             "<Assignment><ResourceUID>2</ResourceUID></Assignment>"
                             "<Assignment><TaskUID>1</TaskUID></Assignment>"
                             "<Assignment><TaskUID>1</TaskUID><ResourceUID>4</ResourceUID><Units>x</Units></Assignment>"
                             "</Assignments>"),
         [](const PianoImportato& p) {
             // Of eight assignments, five are dropped: two placeholder resources, task 0, one
             // without a task and one without a resource. The document declares no resources at
             // all, so the reader does not require an assignment's resource to exist.
             ASSERT_EQ(p.assegnazioni.size(), 3u);
             EXPECT_EQ(p.assegnazioni[0].risorsa_uid, "2");
             EXPECT_EQ(p.assegnazioni[0].unita, 1.0);
             EXPECT_EQ(p.assegnazioni[1].unita, 0.5);
             EXPECT_EQ(p.assegnazioni[2].risorsa_uid, "4");
             // Units that cannot be read count as absent, and so become 1 and not 0.
             EXPECT_EQ(p.assegnazioni[2].unita, 1.0);
         }},
        {"resource types, rates per hour, cost per use in hundredths, UID 0 dropped",
         con_task(task("1"), "<Resources>"
                             "<Resource><UID>0</UID><Name>vuota</Name></Resource>"
                             "<Resource><UID>1</UID><Name>Cemento</Name><Type>0</Type></Resource>"
                             "<Resource><UID>2</UID><Name>Tecnico</Name><Type>1</Type><StandardRate>10</StandardRate>"
                             "<OvertimeRate>15</OvertimeRate><CostPerUse>3000</CostPerUse></Resource>"
                             "<Resource><UID>3</UID><Type>01</Type></Resource>"
                             "<Resource><UID>4</UID><Name>Oneri</Name><Type>2</Type></Resource>"
                             "<Resource><UID>5</UID></Resource>"
                             "<Resource><Name>senza UID</Name></Resource>"
                             "</Resources>"),
         [](const PianoImportato& p) {
             // Seven resources go in. UID 0 and the one without a UID are dropped, while those
             // lacking only a name stay.
             ASSERT_EQ(p.risorse.size(), 5u);
             std::vector<std::string> tipi;
             for (const auto& r : p.risorse) tipi.push_back(r.tipo);
             // Only the exact codes 0 and 2 give material and cost. The code "01" and a missing
             // type both end up as work.
             EXPECT_EQ(tipi, (std::vector<std::string>{"materiale", "lavoro", "lavoro", "costo", "lavoro"}));
             const auto& tecnico = p.risorse[1];
             EXPECT_EQ(tecnico.nome, "Tecnico");
             // Rates are taken as written, in whole currency per hour.
             EXPECT_EQ(tecnico.tariffa, 10.0);
             EXPECT_EQ(tecnico.tariffa_straordinario, 15.0);
             // Unlike the rates, this amount is in hundredths: 3000 / 100 = 30.
             EXPECT_EQ(tecnico.costo_per_uso, 30.0);
             EXPECT_EQ(p.risorse[2].nome, "");
             // A missing rate stays absent, so later code can tell it from a rate of zero.
             EXPECT_EQ(p.risorse[2].tariffa, std::nullopt);
         }},
        {"prefixed names are read like plain ones",
         "<?xml version=\"1.0\"?><msp:Project xmlns:msp=\"http://schemas.microsoft.com/project\"><msp:Tasks>"
         "<msp:Task><msp:UID>1</msp:UID><msp:Name>Prefissato</msp:Name><msp:Summary>1</msp:Summary></msp:Task>"
         "</msp:Tasks></msp:Project>",
         [](const PianoImportato& p) {
             // Matching goes by the local part of the name, so msp:Task and Task are the same
             // element.
             EXPECT_EQ(unico(p).nome, "Prefissato");
             EXPECT_TRUE(unico(p).riepilogo);
         }},
        {"predefined entities and character references, non-ASCII text, pieces joined",
         con_task("<Task><UID>1</UID><Name>A&amp;B &lt;&#233;&#x20AC;&gt; Attività<!-- nota --> ½</Name></Task>"),
         [](const PianoImportato& p) { EXPECT_EQ(unico(p).nome, "A&B <é€> Attività ½"); }},
        {"a Task inside an open task is no task of its own; deeper values are not the task's",
         con_task("<Task><UID>1</UID><Name>Esterno</Name><Baseline><Cost>999</Cost><Start>2020-01-01</Start>"
                  "</Baseline><Tasks><Task><UID>2</UID><Name>Interno</Name></Task></Tasks></Task>"),
         [](const PianoImportato& p) {
             // The inner task neither adds a second entry nor overwrites the UID and name of the
             // one around it.
             EXPECT_EQ(unico(p).uid, "1");
             // Cost and Start sit inside Baseline, one level too deep. If depth were ignored, the
             // task would wrongly cost 9.99 and start in 2020.
             EXPECT_EQ(unico(p).costo, std::nullopt);
             EXPECT_EQ(unico(p).inizio, std::nullopt);
         }},
        {"flags are true only as 1",
         con_task(task("1", "<Summary>true</Summary><Milestone>1</Milestone><Critical> 1</Critical>") +
                  task("2", "<Summary>1</Summary><Critical>1</Critical>")),
         [](const PianoImportato& p) {
             ASSERT_EQ(p.task.size(), 2u);
             // The word "true" does not count as 1, so this task is no summary.
             EXPECT_FALSE(p.task[0].riepilogo);
             EXPECT_TRUE(p.task[0].milestone);
             // The blank before the 1 is enough to make the flag false, since the text is compared
             // untrimmed.
             EXPECT_FALSE(p.task[0].critico);
             EXPECT_TRUE(p.task[1].riepilogo);
             EXPECT_TRUE(p.task[1].critico);
         }},
        {"keys are exact text, numbers have no blanks",
         con_task("<Task><UID> 1 </UID><Name>A</Name><Cost> 5</Cost><PercentComplete>12.5</PercentComplete></Task>"),
         [](const PianoImportato& p) {
             // The blanks stay part of the key, so a link or assignment has to spell the UID in
             // the same way to match it.
             EXPECT_EQ(unico(p).uid, " 1 ");
             // A number with a leading blank is not read at all, so the cost is absent and not
             // 0.05.
             EXPECT_EQ(unico(p).costo, std::nullopt);
             EXPECT_EQ(unico(p).pct_completamento, 12.5);
         }},
        {"dates keep their date part; impossible ones are absent",
         con_task(task("1", "<Start>2024-03-04T08:00:00</Start><Finish>2024-02-30T17:00:00</Finish>"
                            "<ActualStart>2024-03-05T08:00:00</ActualStart><ActualFinish>ieri</ActualFinish>")),
         [](const PianoImportato& p) {
             EXPECT_EQ(unico(p).inizio, "2024-03-04");
             // 30 February has the right shape but is no calendar day, so the date is dropped and
             // not moved to 1 March.
             EXPECT_EQ(unico(p).fine, std::nullopt);
             EXPECT_EQ(unico(p).inizio_effettivo, "2024-03-05");
             EXPECT_EQ(unico(p).fine_effettiva, std::nullopt);
         }},
        {"a declared encoding other than UTF-8 does not change how the bytes read",
         "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><Project><Tasks><Task><UID>1</UID><Name>Città</Name>"
         "</Task></Tasks></Project>",
         [](const PianoImportato& p) { EXPECT_EQ(unico(p).nome, "Città"); }},
        {"no namespace, another root, a document type without entities",
         "<!DOCTYPE Piano><Piano><Tasks><Task><UID>1</UID><Name>A</Name></Task></Tasks></Piano>",
         [](const PianoImportato& p) { EXPECT_EQ(unico(p).nome, "A"); }},

        // Currency in hundredths.
        {"Cost and CostPerUse are hundredths of the currency, StandardRate is per hour",
         con_task(task("1", "<Work>PT40H0M0S</Work><Cost>43000</Cost>"),
                  "<Resources><Resource><UID>1</UID><StandardRate>10</StandardRate><CostPerUse>3000</CostPerUse>"
                  "</Resource></Resources>"),
         [](const PianoImportato& p) {
             // 43000 / 100 = 430, which agrees with the rest of the document: 40 hours × 10 plus
             // 30 for one use.
             EXPECT_EQ(unico(p).costo, 430.0);
             EXPECT_EQ(p.risorse[0].tariffa, 10.0);
             EXPECT_EQ(p.risorse[0].costo_per_uso, 30.0);
         }},
        // Time in the file's units.
        {"durations, slack and lags count the file's day of MinutesPerDay",
         progetto("<MinutesPerDay>450</MinutesPerDay><Tasks>" +
                  task("1", "<Duration>PT15H0M0S</Duration><Work>PT15H0M0S</Work><TotalSlack>9000</TotalSlack>" +
                                collegamento("<PredecessorUID>2</PredecessorUID><LinkLag>4500</LinkLag>"
                                             "<LagFormat>7</LagFormat>")) +
                  "</Tasks>"),
         [](const PianoImportato& p) {
             const auto& t = unico(p);
             // The file's day has 450 minutes, or 7.5 hours, so 15 hours make 2 days. With the
             // usual 480 it would be 1.875.
             EXPECT_EQ(t.durata_giorni, 2.0);
             // Work is in hours and does not depend on the length of the day.
             EXPECT_EQ(t.lavoro_ore, 15.0);
             // 9000 tenths are 900 minutes, and 900 / 450 = 2 days.
             EXPECT_EQ(t.margine_totale_giorni, 2.0);
             // 4500 tenths are 450 minutes, one day of this file. The plan stores lags on a day of
             // 480 minutes, so one day becomes 480 and the raw 450 is not kept.
             EXPECT_EQ(t.predecessori[0].ritardo_minuti, 480);
         }},
        {"an elapsed duration or lag counts 24-hour days, each one working day",
         con_task(task("1", "<Duration>PT168H0M0S</Duration><DurationFormat>8</DurationFormat>"
                            "<TotalSlack>28800</TotalSlack>" +
                                collegamento("<PredecessorUID>2</PredecessorUID><LinkLag>28800</LinkLag>"
                                             "<LagFormat>8</LagFormat>") +
                                collegamento("<PredecessorUID>3</PredecessorUID><LinkLag>28800</LinkLag>"
                                             "<LagFormat>39</LagFormat>")) +
                  task("2", "<Duration>PT168H0M0S</Duration><DurationFormat>40</DurationFormat>") +
                  task("3", "<Duration>PT168H0M0S</Duration><DurationFormat>39</DurationFormat>")),
         [](const PianoImportato& p) {
             ASSERT_EQ(p.task.size(), 3u);
             // 168 elapsed hours are divided by 24, giving 7 days.
             EXPECT_EQ(p.task[0].durata_giorni, 7.0);
             // The slack follows the task's elapsed format as well: 28800 tenths are 2880 minutes,
             // and 2880 / 1440 = 2. Counted in working days it would be 6.
             EXPECT_EQ(p.task[0].margine_totale_giorni, 2.0);
             // Two elapsed days of 1440 minutes become two working days, 2 × 480 = 960.
             EXPECT_EQ(p.task[0].predecessori[0].ritardo_minuti, 960);
             // Format 39 is not an elapsed one, so the same 2880 minutes are kept. Formats 39 and
             // 40 differ by one and must not be treated alike, as tasks 2 and 3 show for
             // durations.
             EXPECT_EQ(p.task[0].predecessori[1].ritardo_minuti, 2880);
             EXPECT_EQ(p.task[1].durata_giorni, 7.0);
             // Format 39 counts working hours: 168 / 8 = 21 days, against 7 for the same text
             // under format 40.
             EXPECT_EQ(p.task[2].durata_giorni, 21.0);
         }},
        {"a percentage lag is not carried and warns; a zero one is simply none",
         con_task(task("5", collegamento("<PredecessorUID>2</PredecessorUID><LinkLag>500</LinkLag>"
                                         "<LagFormat>19</LagFormat>") +
                                collegamento("<PredecessorUID>3</PredecessorUID><LinkLag>0</LinkLag>"
                                             "<LagFormat>20</LagFormat>")) +
                  "<Task><UID>6</UID>" +
                  collegamento("<PredecessorUID>5</PredecessorUID><LinkLag>-250</LinkLag><LagFormat>52</LagFormat>") +
                  "</Task>"),
         [](const PianoImportato& p) {
             // Only the lag is lost. The link itself stays, with a delay of zero.
             EXPECT_EQ(p.task[0].predecessori[0].ritardo_minuti, 0);
             EXPECT_EQ(p.task[1].predecessori[0].ritardo_minuti, 0);
             // The link to predecessor 3 also has a percentage format, but its lag is 0, so
             // nothing is lost and no warning appears. For task 6 the lag is reported before the
             // missing name.
             EXPECT_EQ(p.avvisi, (std::vector<std::string>{
                                     "task 5: ritardo percentuale dal predecessore 2 non importato",
                                     "task 6: ritardo percentuale dal predecessore 5 non importato",
                                     "task UID 6 senza nome: importato comunque"}));
         }},
        {"MinutesPerDay that cannot be a day counts as 480",
         progetto("<MinutesPerDay>0</MinutesPerDay><Tasks>" + task("1", "<Duration>PT16H0M0S</Duration>") +
                  "</Tasks><MinutesPerDay>450</MinutesPerDay>"),
         [](const PianoImportato& p) { EXPECT_EQ(unico(p).durata_giorni, 2.0); }},
        // Numbers beyond the range of a double.
        {"a number that overflows counts as absent",
         con_task(task("1", "<Cost>1e400</Cost><PercentComplete>-1e999</PercentComplete><TotalSlack>1e309</TotalSlack>"),
                  "<Assignments><Assignment><TaskUID>1</TaskUID><ResourceUID>2</ResourceUID><Units>1e400</Units>"
                  "</Assignment></Assignments>"),
         [](const PianoImportato& p) {
             // 1e400 is beyond the largest double, about 1.8e308. Treating it as absent keeps
             // infinity out of the sums made from the plan.
             EXPECT_EQ(unico(p).costo, std::nullopt);
             EXPECT_EQ(unico(p).pct_completamento, std::nullopt);
             EXPECT_EQ(unico(p).margine_totale_giorni, std::nullopt);
             // An overflowing Units value takes the same default as a missing one.
             EXPECT_EQ(p.assegnazioni[0].unita, 1.0);
         }},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        // A document refused by mistake is recorded as a failure of its own case. Without the
        // catch, the exception would end the test and hide the results of the cases after it.
        try {
            c.verifica(leggi_piano_mspdi(c.xml));
        } catch (const ErroreComando& e) {
            ADD_FAILURE() << e.what();
        }
    }
}

// Reads a sample from the source tree by absolute folder, so the working directory does not
// matter. If the file cannot be opened the result is an empty string, and the failure then shows
// up as the reader's refusal of an empty document.
std::string file_campione(const std::string& nome) {
    // Binary mode preserves the line ends and the byte-order mark, both of which matter to the
    // variants built from this text.
    std::ifstream file(std::string(ORVANTA_TESTS_DIR) + "/import/" + nome, std::ios::binary);
    std::ostringstream testo;
    testo << file.rdbuf();
    return testo.str();
}

// A plan as a desktop planner saves it: namespace, byte-order mark, header,
// calendars, extended attributes, baselines, time-phased data, notes in
// CDATA, a blank row, placeholder resources; the same plan with CRLF line
// ends, on one long line and with prefixed names.
TEST(LettoreMspdi, PianoSalvatoDaUnPlanner) {
    const std::string salvato = file_campione("piano_planner.xml");
    // The last variant turns the default namespace into the prefix p and adds p: to the tag names.
    // The regular expression wants a letter after "<" or "</", so the XML declaration, comments
    // and CDATA openings are left as they are. The third removes tabs along with line ends.
    const std::string varianti[] = {
        salvato,
        sostituisci(salvato, "\n", "\r\n"),
        sostituisci(sostituisci(salvato, "\n", ""), "\t", ""),
        std::regex_replace(sostituisci(salvato, "xmlns=", "xmlns:p="), std::regex("<(/?)([A-Za-z])"), "<$1p:$2"),
    };
    // The documents are too long to print, so the trace names each variant by its index: 0 as
    // saved, 1 with CRLF, 2 on one line, 3 prefixed.
    for (std::size_t v = 0; v < std::size(varianti); ++v) {
        SCOPED_TRACE("variante " + std::to_string(v));
        const auto p = leggi_piano_mspdi(varianti[v]);
        // Asserted before the indexing below. A failure here ends the whole test, so later
        // variants are then not tried.
        ASSERT_EQ(p.task.size(), 4u);
        EXPECT_EQ(p.task[0].nome, "Progettazione & permessi");
        EXPECT_EQ(p.task[0].wbs, "1");
        EXPECT_TRUE(p.task[0].riepilogo);
        EXPECT_EQ(p.task[0].costo, 3410.0);
        EXPECT_EQ(p.task[0].durata_giorni, 10.0);
        EXPECT_EQ(p.task[0].pct_completamento, 50.0);

        const auto& rilievo = p.task[1];
        EXPECT_EQ(rilievo.nome, "Rilievo dell'area");
        EXPECT_EQ(rilievo.inizio, "2024-03-04");
        EXPECT_EQ(rilievo.fine, "2024-03-08");
        EXPECT_EQ(rilievo.inizio_effettivo, "2024-03-04");
        EXPECT_EQ(rilievo.fine_effettiva, "2024-03-08");
        EXPECT_EQ(rilievo.costo, 430.0);
        EXPECT_EQ(rilievo.durata_giorni, 5.0);
        EXPECT_EQ(rilievo.lavoro_ore, 40.0);
        EXPECT_TRUE(rilievo.critico);

        EXPECT_EQ(p.task[2].nome, "Progetto esecutivo – Città");
        ASSERT_EQ(p.task[2].predecessori.size(), 1u);
        // Links hold the UID of the predecessor as text, not its position in the list.
        EXPECT_EQ(p.task[2].predecessori[0].uid, "2");

        const auto& permesso = p.task[3];
        // The fourth task has UID 5: positions and UIDs drift apart, so one must not be used for
        // the other.
        EXPECT_EQ(permesso.uid, "5");
        EXPECT_TRUE(permesso.milestone);
        // A milestone's duration of zero is a value that was read, unlike its cost below, which is
        // absent.
        EXPECT_EQ(permesso.durata_giorni, 0.0);
        EXPECT_EQ(permesso.margine_totale_giorni, 5.0);
        EXPECT_EQ(permesso.costo, std::nullopt);
        ASSERT_EQ(permesso.predecessori.size(), 2u);
        // Two working days of 480 minutes.
        EXPECT_EQ(permesso.predecessori[0].ritardo_minuti, 960);
        EXPECT_EQ(permesso.predecessori[1].tipo, "SS");
        // A negative lag is a lead: this link lets the task start one working day before its
        // predecessor does.
        EXPECT_EQ(permesso.predecessori[1].ritardo_minuti, -480);

        ASSERT_EQ(p.risorse.size(), 3u);
        EXPECT_EQ(p.risorse[0].nome, "Geometra Bianchi");
        EXPECT_EQ(p.risorse[0].costo_per_uso, 30.0);
        EXPECT_EQ(p.risorse[2].tipo, "costo");
        ASSERT_EQ(p.assegnazioni.size(), 3u);
        EXPECT_EQ(p.assegnazioni[1].unita, 0.5);
        EXPECT_EQ(p.assegnazioni[2].risorsa_uid, "3");
        // The blank row and the placeholder resources of the sample are dropped without a word, so
        // an ordinary saved plan imports with no warnings.
        EXPECT_TRUE(p.avvisi.empty());
    }
}

// Counts every attempt of the parser to load something from outside.
int caricamenti_esterni = 0;
// Returning null gives the parser nothing to read, so even a request that gets this far opens no
// file or connection. libxml2 takes a plain function pointer here, hence the counter at namespace
// level and not a captured local.
xmlParserInputPtr carica_e_conta(const char*, const char*, xmlParserCtxtPtr) {
    ++caricamenti_esterni;
    return nullptr;
}

std::string con_dtd(const std::string& dtd, const std::string& corpo) {
    return "<?xml version=\"1.0\"?>\n<!DOCTYPE Project " + dtd + ">\n" + corpo;
}

// Nine levels of ten references each: a billion copies if ever expanded.
std::string bomba_di_entita(const std::string& corpo) {
    std::string dtd = "[<!ENTITY a0 \"ha\">";
    for (int i = 1; i <= 9; ++i) {
        dtd += "<!ENTITY a" + std::to_string(i) + " \"";
        // Each level refers ten times to the one below, so a1 stands for 10 copies of a0, a2 for
        // 100, and a9 for 10 to the ninth. The document itself stays tiny.
        for (int k = 0; k < 10; ++k) dtd += "&a" + std::to_string(i - 1) + ";";
        dtd += "\">";
    }
    return con_dtd(dtd + "]", corpo);
}

// `n` distinct attributes, namespace declarations among them.
std::string attributi(int n) {
    std::string a;
    // Even numbers give plain attributes and odd ones namespace declarations, as in a0="0"
    // xmlns:n1="1". The number in the name keeps them distinct, since XML forbids repeating an
    // attribute on one element.
    for (int i = 0; i < n; ++i) a += (i % 2 ? " xmlns:n" : " a") + std::to_string(i) + "=\"" + std::to_string(i) + "\"";
    return a;
}

// The bound sits on the element, not the file: many elements each within it,
// and markup-like text in comments, CDATA and values, are read as usual.
TEST(LettoreMspdi, AttributiEntroIlLimite) {
    std::string tasks;
    // 300 elements with 8 attributes each make 2400, well over the bound in total but far below it
    // for each element.
    for (int i = 1; i <= 300; ++i) tasks += task(std::to_string(i), "<X" + attributi(8) + "/>");
    // Project has exactly 256 attributes, the highest number accepted; 257 is among the refused
    // files. The comment and the CDATA section hold text that looks like a tag with 300, and the
    // quoted value contains ">", so a count that mistook any of these for markup would refuse the
    // document.
    const std::string xml = "<Project" + attributi(256) + "><!-- <a" + attributi(300) +
                            "> --><Name a=\"x=y > b c=d\"><![CDATA[<c" + attributi(300) + ">]]></Name><Tasks>" +
                            tasks + "</Tasks></Project>";
    EXPECT_EQ(leggi_piano_mspdi(xml).task.size(), 300u);
}

// Every document must be refused with one exact message, and none may make the parser load
// anything from outside. The cases cover encoding, broken markup, entities, the attribute bound
// and well-formed XML without a usable task.
TEST(LettoreMspdi, FileRifiutati) {
    test::CartellaTemporanea dir;
    // A file that really exists, so an external entity pointing at it would have something to read
    // if the parser ever followed it.
    const std::string segreto = dir.percorso("segreto.txt");
    { std::ofstream(segreto) << "contenuto riservato"; }

    // Shared by the cases whose XML is well formed but yields no task.
    const std::string nessun_task = "nessun task trovato nel file XML: è un export di MS Project?";
    // Columns point just past the offending text. For &nbsp; the Project tag takes 54 characters,
    // Tasks 7, the task up to its name 33 and Notes 7, so the entity ends at 107 and the message
    // says 108.
    const struct {
        const char* nome;
        // A std::string with an explicit length is needed for the UTF-16 cases, whose zero bytes
        // would cut a C string after its first character.
        std::string xml;
        std::string messaggio;
    } casi[] = {
        {"Latin-1", con_task(task("1", "<Notes>citt\xE0</Notes>")), "file XML non UTF-8"},
        {"UTF-16 with byte-order mark", std::string("\xFF\xFE<\0P\0/\0>\0", 10), "file XML non UTF-8"},
        {"UTF-16 without byte-order mark", std::string("<\0P\0/\0>\0", 8), "file XML non UTF-8"},
        {"truncated inside a tag", "<Project><Tasks><Task><UID>1</UI",
         "XML non valido: expected '>' (riga 1, colonna 33)"},
        {"truncated between elements", "<Project>\n<Tasks>\n<Task><UID>1</UID><Name>T1</Name>\n",
         "XML non valido: il file finisce prima della chiusura di <Project> (riga 3, colonna 34)"},
        {"mismatched end tag", con_task("<Task><UID>1</UID></Tsak>"),
         "XML non valido: Opening and ending tag mismatch: Task line 2 and Tsak (riga 2, colonna 87)"},
        {"empty file", "", "XML non valido: il file non contiene alcun elemento (riga 1, colonna 1)"},
        {"internal entity",
         con_dtd("[<!ENTITY ditta \"ACME\">]", "<Project><Tasks>" + task("1", "<Notes>&ditta;</Notes>") + "</Tasks></Project>"),
         "entità XML non valida: &ditta;"},
        {"undeclared entity", con_task(task("1", "<Notes>&nbsp;</Notes>")),
         "entità XML non valida: Entity 'nbsp' not defined (riga 2, colonna 108)"},
        {"entity bomb in text", bomba_di_entita("<Project><Tasks><Task><UID>1</UID><Name>&a9;</Name></Task></Tasks></Project>"),
         "entità XML non valida: Detected an entity reference loop (riga 1, colonna 5)"},
        {"entity bomb in an attribute", bomba_di_entita("<Project a=\"&a9;\"><Tasks/></Project>"),
         "entità XML non valida: Detected an entity reference loop (riga 3, colonna 17)"},
        {"external entity from a file",
         con_dtd("[<!ENTITY e SYSTEM \"file://" + segreto + "\">]",
                 "<Project><Tasks>" + task("1", "<Notes>&e;</Notes>") + "</Tasks></Project>"),
         "entità XML non valida: &e;"},
        {"external entity from the network",
         con_dtd("[<!ENTITY e SYSTEM \"http://127.0.0.1:9/piano\">]",
                 "<Project><Tasks><Task><UID>1</UID><Name>&e;</Name></Task></Tasks></Project>"),
         "entità XML non valida: &e;"},
        {"external document type and parameter entity",
         con_dtd("SYSTEM \"http://127.0.0.1:9/p.dtd\" [<!ENTITY % p SYSTEM \"file://" + segreto + "\"> %p;]",
                 "<Project><Tasks><Task><UID>1</UID><Name>&x;</Name></Task></Tasks></Project>"),
         "entità XML non valida: Entity 'x' not defined (riga 3, colonna 44)"},
        {"character reference to NUL", con_task(task("1", "<Notes>&#0;</Notes>")),
         "testo XML non valido: xmlParseCharRef: invalid xmlChar value 0 (riga 2, colonna 106)"},
        {"reference without semicolon", con_task(task("1", "<Notes>a &amp b</Notes>")),
         "testo XML non valido: EntityRef: expecting ';' (riga 2, colonna 108)"},
        {"an element with more attributes than any plan needs",
         "<Project" + attributi(257) + "><Tasks>" + task("1") + "</Tasks></Project>",
         "XML non valido: un elemento XML ha più di 256 attributi"},
        {"no Tasks", progetto("<Resources/>"), nessun_task},
        {"only the project's own row", con_task(task("0")), nessun_task},
        {"tasks without UID", con_task("<Task><Name>A</Name></Task><Task><Name>B</Name></Task>"), nessun_task},
        {"Task outside Tasks", progetto("<Task><UID>1</UID></Task>"), nessun_task},
        {"another schedule format",
         "<APIBusinessObjects><Project><Activity><Id>A1000</Id><Name>Scavi</Name></Activity></Project>"
         "</APIBusinessObjects>",
         nessun_task},
    };
    caricamenti_esterni = 0;
    // The loader is global to the process, so the current one is kept to be put back afterwards.
    const auto precedente = xmlGetExternalEntityLoader();
    xmlSetExternalEntityLoader(carica_e_conta);
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        // An EXPECT and not an ASSERT: returning early from the loop would leave the counting
        // loader installed for the tests that follow.
        EXPECT_EQ(errore_di([&] { leggi_piano_mspdi(c.xml); }), c.messaggio);
    }
    xmlSetExternalEntityLoader(precedente);
    // The messages alone cannot show this, because a document could be refused after the parser
    // had already tried to open the file or the address.
    EXPECT_EQ(caricamenti_esterni, 0);
}

}  // namespace
}  // namespace orvanta
