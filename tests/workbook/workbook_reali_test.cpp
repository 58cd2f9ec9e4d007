// Our export as orvanta-cmd wrote it, and the same workbook saved again by
// LibreOffice Calc (xlsx, xlsm) and by Gnumeric: the files in
// workbook_reali/, made once by its rifai.sh. Each reads back to the same
// inputs without a finding; the programs that recalculated it add their
// cached totals.
#include <gtest/gtest.h>

#include "db/workbook/importa_workbook.hpp"
#include "tests/supporto/cartella_temporanea.hpp"
#include "tests/supporto/chiamata.hpp"

namespace orvanta {
namespace {

std::string fixture(const std::string& nome) {
    return std::string(ORVANTA_TESTS_DIR) + "/workbook/workbook_reali/" + nome;
}

Json inputs_letti(const DatiWorkbook& d) {
    Json j = in_json(d);
    for (const char* chiave : {"meta", "cache", "avvisi"}) j.erase(chiave);
    return j;
}

TEST(WorkbookReali, StessiInputDaOgniProgramma) {
    const DatiWorkbook nostro = anteprima_workbook(fixture("esportato.xlsx"));
    EXPECT_EQ(nostro.avvisi, Json::array());
    EXPECT_EQ(nostro.attivita.size(), 2u);
    EXPECT_EQ(nostro.attivita[1].attivita, "=Getto più armatura");
    EXPECT_EQ(nostro.parametri.inizio, "2025-03-03");
    EXPECT_EQ(nostro.checkpoint.size(), 2u);
    EXPECT_EQ(nostro.rischi.size(), 2u);
    for (const char* nome : {"calc.xlsx", "calc.xlsm", "gnumeric.xlsx"}) {
        SCOPED_TRACE(nome);
        const DatiWorkbook d = anteprima_workbook(fixture(nome));
        EXPECT_EQ(inputs_letti(d), inputs_letti(nostro));
        EXPECT_EQ(d.avvisi, Json::array());
        ASSERT_TRUE(d.meta);
        EXPECT_EQ(d.meta->schema_version, 2);
        EXPECT_EQ(d.meta->project_fingerprint, nostro.meta->project_fingerprint);
        EXPECT_NEAR(d.cache["totali"]["diretto"].get<double>(), 5056, 1e-9);
        EXPECT_NEAR(d.cache["totali"]["effort"].get<double>(), 26.0 / 3, 1e-9);
        EXPECT_EQ(d.cache["checkpoint"].size(), 2u);
    }
}

// A hand-filled template saved by Calc as xls, read through freexl: its
// dates come as texts, its percentages as their stored numbers.
TEST(WorkbookReali, TemplateXls) {
    const DatiWorkbook d = anteprima_workbook(fixture("template.xls"));
    EXPECT_EQ(d.parametri.overhead, 15);
    EXPECT_EQ(d.parametri.contingency, 5);
    EXPECT_EQ(d.parametri.inizio, "2025-03-01");
    ASSERT_EQ(d.attivita.size(), 2u);
    EXPECT_EQ(d.attivita[1].attivita, "Getto");
    std::vector<std::string> codici;
    for (const auto& a : d.avvisi) codici.push_back(a["codice"].get<std::string>() + "@" + a["cella"].get<std::string>());
    EXPECT_EQ(codici, (std::vector<std::string>{"XL_NO_META@", "XL_PCT_SCALE@B4", "XL_DATE_TEXT@B5", "XL_WBS_ORDER@D5"}));
}

TEST(WorkbookReali, ImportDaCalc) {
    test::CartellaTemporanea cartella;
    const std::string nuovo = cartella.percorso("calc.orvanta");
    const Json esito =
        test::esito_ok("importa_workbook", {{"origine", fixture("calc.xlsm")}, {"destinazione", nuovo}, {"nome", "Calc"}});
    EXPECT_EQ(esito["progetto"]["dataFinePrevista"], "2025-12-19");
    EXPECT_EQ(test::esito_ok("input_workbook", {{"percorso", nuovo}})["attivita"].size(), 2u);
}

}  // namespace
}  // namespace orvanta
