// Inspection and preview of a plan file through the real dispatcher.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/supporto/cartella_temporanea.hpp"
#include "tests/supporto/chiamata.hpp"

namespace orvanta {
namespace {

using test::CartellaTemporanea;
using test::esito_errore;
using test::esito_ok;

// Plan files are written to a temporary folder and their path goes to inspect_plan_file and
// preview_plan_import, whose JSON answers or error texts are compared exactly. scrivi puts the
// bytes on disk, and piano wraps task elements into a project document. Several tests hand the
// same file to both commands, because inspection gives a rough estimate while the preview reports
// what the plan really holds. Each test makes its own folder, so the tests share only constant
// text.
std::string scrivi(const CartellaTemporanea& dir, const std::string& nome, const std::string& contenuto) {
    const auto percorso = dir.percorso(nome);
    // The unnamed stream dies at the end of this statement, which flushes and closes the file
    // before a command opens it. Binary mode keeps the size on disk equal to contenuto.size(),
    // which the sizeBytes checks rely on.
    std::ofstream(percorso, std::ios::binary) << contenuto;
    return percorso;
}

// resto follows the closing Tasks tag, so resources and assignments become siblings of Tasks, not
// children.
std::string piano(const std::string& task, const std::string& resto = "") {
    return "<Project xmlns=\"http://schemas.microsoft.com/project\"><Tasks>" + task + "</Tasks>" + resto +
           "</Project>";
}

// Two leaves costing 100 and 250 under a summary costing 350.
const std::string kRiepilogoEFoglie =
    piano("<Task><UID>1</UID><Name>Fase</Name><Summary>1</Summary><Cost>35000</Cost></Task>"
          "<Task><UID>2</UID><Name>A</Name><Cost>10000</Cost></Task>"
          "<Task><UID>3</UID><Name>B</Name><Cost>25000</Cost></Task>"
          "<Task><UID>4</UID><Name>C</Name></Task>");

TEST(IspezionePiano, RispostaXml) {
    CartellaTemporanea dir;
    const auto p = scrivi(dir, "piano.xml", kRiepilogoEFoglie);
    // Comparing the dumped text pins the order of the keys as well as their values. All four task
    // elements count here, the summary included.
    EXPECT_EQ(esito_ok("inspect_plan_file", {{"percorso", p}}).dump(),
              R"({"format":"xml_mspdi","sizeBytes":)" + std::to_string(kRiepilogoEFoglie.size()) +
                  R"(,"estimatedTaskCount":4,"detectedColumns":[]})");
    // Costs are in hundredths: 10000 and 25000 give 100 + 250 = 350. Adding the summary's 35000
    // would double this to 700, and C, which has no cost, adds nothing.
    EXPECT_EQ(esito_ok("preview_plan_import", {{"percorso", p}}).dump(),
              R"({"taskCount":4,"resourceCount":0,"assignmentCount":0,"warnings":[],"bacEstimate":350.0,"refusal":null})");
}

TEST(AnteprimaPiano, BacNullSenzaFoglieConCosto) {
    CartellaTemporanea dir;
    const auto p = scrivi(dir, "piano.xml",
                          piano("<Task><UID>1</UID><Name>Fase</Name><Summary>1</Summary><Cost>35000</Cost></Task>"
                                "<Task><UID>2</UID><Name>A</Name></Task>"));
    // The only cost belongs to a summary, which the estimate leaves out, so the answer is null and
    // not 0 or 350.
    EXPECT_EQ(esito_ok("preview_plan_import", {{"percorso", p}}).at("bacEstimate"), nullptr);
}

// Costs written in hundredths of hundredths: after the reader's division
// they are still 100 times work × rate, so the cost-scale rule divides them
// and its warning comes after the reader's own.
TEST(AnteprimaPiano, AvvisiInOrdineERegolaDellaScalaUltima) {
    CartellaTemporanea dir;
    const auto p = scrivi(
        dir, "piano.xml",
        piano("<Task><UID>1</UID><Work>PT10H0M0S</Work><Cost>1000000</Cost></Task>"
              "<Task><UID>2</UID><Name>B</Name><Work>PT10H0M0S</Work><Cost>1000000</Cost>"
              "<PredecessorLink><PredecessorUID>1</PredecessorUID><LinkLag>500</LinkLag><LagFormat>19</LagFormat>"
              "</PredecessorLink></Task><Task><UID>3</UID></Task>",
              "<Resources><Resource><UID>1</UID><Name>R</Name><StandardRate>10</StandardRate></Resource></Resources>"
              "<Assignments><Assignment><TaskUID>1</TaskUID><ResourceUID>1</ResourceUID></Assignment>"
              "<Assignment><TaskUID>2</TaskUID><ResourceUID>1</ResourceUID></Assignment>"
              "<Assignment><TaskUID>3</TaskUID><ResourceUID>-65535</ResourceUID></Assignment></Assignments>"));
    const Json anteprima = esito_ok("preview_plan_import", {{"percorso", p}});
    // The reader's three warnings follow the order of the tasks in the document. The scale rule
    // compares costs with work and rates, which are complete only once the whole plan is read.
    EXPECT_EQ(anteprima.at("warnings"),
              Json({"task UID 1 senza nome: importato comunque",
                    "task 2: ritardo percentuale dal predecessore 1 non importato",
                    "task UID 3 senza nome: importato comunque",
                    "PLAN_COST_SCALE: i costi sembrano espressi in centesimi (rapporto ~100 con lavoro × tariffa): "
                    "divisi per 100"}));
    // Each cost goes 1000000 / 100 = 10000, against 10 hours × 10 = 100. The ratio of 100 triggers
    // the second division, leaving 100 per task and 200 for the two.
    EXPECT_EQ(anteprima.at("bacEstimate"), 200.0);
    EXPECT_EQ(anteprima.at("resourceCount"), 1);
    // Three assignments are written, but the one to resource -65535 is a placeholder and is
    // dropped.
    EXPECT_EQ(anteprima.at("assignmentCount"), 2);
}

// A year typed wrong (0024 for 2024) passes as a date: the preview names the
// tasks with dates before 1900 or after 2100, ten of them and the count of
// the rest.
TEST(AnteprimaPiano, DateFuoriDalSecoloNominate) {
    CartellaTemporanea dir;
    std::string task = "<Task><UID>1</UID><Name>Giusto</Name><Start>2024-03-04T08:00:00</Start></Task>";
    // Twelve tasks, UID 2 to 13, have a valid start and a finish in 0024 (even) or 2150 (odd), so
    // the finish alone must be enough to name them.
    for (int i = 2; i <= 13; ++i)
        task += "<Task><UID>" + std::to_string(i) + "</UID><Name>T" + std::to_string(i) + "</Name><Start>2024-03-04T08:00:00" +
                "</Start><Finish>" + (i % 2 ? "2150" : "0024") + "-03-08T17:00:00</Finish></Task>";
    const Json avvisi = esito_ok("preview_plan_import", {{"percorso", scrivi(dir, "piano.xml", piano(task))}})["warnings"];
    ASSERT_EQ(avvisi.size(), 1u);
    // UID 2 to 11 fill the ten places, and 12 and 13 become the "altri 2". Task 1 has a good date
    // and must not appear.
    EXPECT_EQ(avvisi[0],
              "date prima del 1900 o dopo il 2100 nei task UID 2 «T2» (0024-03-08), UID 3 «T3» (2150-03-08), "
              "UID 4 «T4» (0024-03-08), UID 5 «T5» (2150-03-08), UID 6 «T6» (0024-03-08), UID 7 «T7» (2150-03-08), "
              "UID 8 «T8» (0024-03-08), UID 9 «T9» (2150-03-08), UID 10 «T10» (0024-03-08), UID 11 «T11» (2150-03-08) "
              "e altri 2: verifica l'anno");
}

TEST(IspezionePiano, GriglieCsvEWorkbook) {
    CartellaTemporanea dir;
    // As a spreadsheet program saves it: the title and blank rows keep their separators.
    std::string testo = "Programma lavori;;;\n;;;\nID;Nome attività;% completamento;Nomi risorse\n";
    for (int i = 1; i <= 20; ++i) testo += std::to_string(i) + ";Attività " + std::to_string(i) + ";50;Gruista\n";
    const auto csv = scrivi(dir, "piano.csv", testo);
    // The estimate equals the number of lines less one: title, blank row, header and 20 rows make
    // 23, giving 22. The preview below finds the 20 real tasks.
    EXPECT_EQ(esito_ok("inspect_plan_file", {{"percorso", csv}}).dump(),
              R"({"format":"csv","sizeBytes":)" + std::to_string(testo.size()) +
                  R"(,"estimatedTaskCount":22,"detectedColumns":["ID","Nome attività","% completamento","Nomi risorse"]})");
    // The same resource name on all rows makes one resource with twenty assignments. Without a
    // cost column the estimate is null.
    EXPECT_EQ(esito_ok("preview_plan_import", {{"percorso", csv}}).dump(),
              R"({"taskCount":20,"resourceCount":1,"assignmentCount":20,"warnings":[],"bacEstimate":null,"refusal":null})");

    // With no recognisable header, inspection still answers, with an empty column list, while the
    // preview refuses the file.
    const auto senza = scrivi(dir, "senza.csv", "1;A\n2;B\n");
    EXPECT_EQ(esito_ok("inspect_plan_file", {{"percorso", senza}}).dump(),
              R"({"format":"csv","sizeBytes":8,"estimatedTaskCount":1,"detectedColumns":[]})");
    EXPECT_EQ(esito_errore("preview_plan_import", {{"percorso", senza}}),
              "intestazione non riconosciuta: servono almeno le colonne Nome e UID/ID");
}

TEST(IspezionePiano, ErroriDaEntrambiIComandi) {
    CartellaTemporanea dir;
    const std::string comandi[] = {"inspect_plan_file", "preview_plan_import"};
    // The content is a valid XML plan, so only the extension can cause the refusal.
    const auto txt = scrivi(dir, "plan.txt", kRiepilogoEFoglie);
    const auto senza_uid = scrivi(dir, "senza_uid.xml", piano("<Task><Name>A</Name></Task>"));
    const auto csv = scrivi(dir, "piano.csv", "UID;Nome\n1;\"A\n");
    const auto mancante = dir.percorso("mancante.xml");
    // Taken after the last file is written, so any difference at the end comes from the commands.
    // The {} is a default-constructed directory_iterator, which is the end iterator.
    const auto prima = std::distance(std::filesystem::directory_iterator(dir.radice()), {});
    for (const auto& comando : comandi) {
        SCOPED_TRACE(comando);
        EXPECT_EQ(esito_errore(comando, {{"percorso", txt}}), "formato non supportato: .txt");
        EXPECT_EQ(esito_errore(comando, {{"percorso", mancante}}),
                  "lettura del file: file o cartella inesistente (os error 2)");
        EXPECT_EQ(esito_errore(comando, {{"percorso", senza_uid}}),
                  "nessun task trovato nel file XML: è un export di MS Project?");
        EXPECT_EQ(esito_errore(comando, {{"percorso", csv}}), "CSV non valido: virgolette aperte alla riga 2 e mai chiuse");
        EXPECT_EQ(esito_errore(comando, {{"percorso", dir.percorso("mancante.csv")}}),
                  "lettura del file: file o cartella inesistente (os error 2)");
    }
    // Neither command leaves anything behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.radice()), {}), prima);
}

}  // namespace
}  // namespace orvanta
