// Workbook plans: small workbooks written with libxlsxwriter inside the test,
// read back through the loader and the inspection.
#include <gtest/gtest.h>
#include <xlsxwriter.h>
#include <zip.h>

#include <fstream>
#include <functional>

#include "formati/fogli/foglio_calcolo.hpp"
#include "formati/piani/leggi_piano.hpp"
#include "formati/piani/tabular/carica_foglio.hpp"
#include "tests/supporto/cartella_temporanea.hpp"
#include "tests/supporto/chiamata.hpp"
#include "tests/supporto/database_di_prova.hpp"
#include "tests/supporto/griglia_prova.hpp"
#include "tests/supporto/workbook_prova.hpp"

namespace orvanta {
namespace {

using test::CartellaTemporanea;
using test::riscrivi_parte;

struct Cartella {
    lxw_workbook* libro;
    lxw_worksheet* foglio;
    explicit Cartella(const std::string& percorso) {
        libro = workbook_new(percorso.c_str());
        foglio = workbook_add_worksheet(libro, "Piano");
    }
    void chiudi() { ASSERT_EQ(workbook_close(libro), LXW_NO_ERROR); }
};

// This libxlsxwriter writes only the 1900 system: the workbook part is
// rewritten as a Mac spreadsheet program would save it.
void passa_al_1904(const std::string& percorso) {
    riscrivi_parte(percorso, "xl/workbook.xml", [](std::string& xml) {
        const auto pr = xml.find("<workbookPr");
        ASSERT_NE(pr, std::string::npos);
        xml.insert(pr + 11, " date1904=\"1\"");
    });
}

TEST(CaricaFoglio, CelleDallAreaUsata) {
    CartellaTemporanea dir;
    const auto percorso = dir.percorso("PIANO.XLSX");
    Cartella c(percorso);
    lxw_format* data = workbook_add_format(c.libro);
    format_set_num_format(data, "dd/mm/yyyy");
    lxw_format* percento = workbook_add_format(c.libro);
    format_set_num_format(percento, "0%");
    // Data from B3: the grid starts there.
    worksheet_write_string(c.foglio, 2, 1, "ID", nullptr);
    worksheet_write_string(c.foglio, 2, 2, "Nome", nullptr);
    worksheet_write_number(c.foglio, 3, 1, 42.0, nullptr);
    worksheet_write_number(c.foglio, 3, 2, 42.5, nullptr);
    worksheet_write_boolean(c.foglio, 3, 3, 1, nullptr);
    lxw_datetime giorno = {2024, 3, 4, 0, 0, 0};
    worksheet_write_datetime(c.foglio, 3, 4, &giorno, data);
    worksheet_write_number(c.foglio, 3, 5, 0.5, percento);
    worksheet_write_number(c.foglio, 3, 6, 0.0000001, nullptr);
    worksheet_write_formula_num(c.foglio, 3, 7, "=B4*2", nullptr, 84);
    worksheet_write_string(c.foglio, 4, 2, "Città _x0041_", nullptr);
    c.chiudi();

    const Griglia g = carica_foglio(percorso);
    ASSERT_EQ(g.righe.size(), 3u);
    EXPECT_EQ(test::testi_riga(g.righe[0]), (std::vector<std::string>{"ID", "Nome"}));
    EXPECT_EQ(test::testi_riga(g.righe[1]),
              (std::vector<std::string>{"42", "42.5", "true", "2024-03-04", "50%", "0.0000001", "84"}));
    // The writer leaves the text as given; spreadsheet programs read the escape as A.
    EXPECT_EQ(test::testi_riga(g.righe[2]), (std::vector<std::string>{"", "Città A"}));
}

TEST(CaricaFoglio, Sistema1904ECellaLontana) {
    CartellaTemporanea dir;
    const auto percorso = dir.percorso("mac.xlsx");
    Cartella c(percorso);
    lxw_format* data = workbook_add_format(c.libro);
    format_set_num_format(data, "yyyy-mm-dd");
    // 2024-03-04 counted from 1904-01-01.
    worksheet_write_number(c.foglio, 0, 0, 43893, data);
    // A stray value in the last cell costs one row, not the whole rectangle.
    worksheet_write_string(c.foglio, 1048575, 16383, "x", nullptr);
    c.chiudi();
    passa_al_1904(percorso);
    const Griglia g = carica_foglio(percorso);
    ASSERT_EQ(g.righe.size(), 1048576u);
    EXPECT_EQ(test::testi_riga(g.righe[0]), (std::vector<std::string>{"2024-03-04"}));
    EXPECT_TRUE(g.righe[1].empty());
    EXPECT_EQ(g.righe.back().size(), 16384u);
    EXPECT_EQ(g.righe.back().back(), "x");
}

// An xls date is read from its serial in the sheet's records, counted from
// the workbook's own date system, for a plan and for a whole workbook alike.
TEST(CaricaFoglio, DataXlsDalSerialeNelSistema1904) {
    const std::string percorso = std::string(ORVANTA_TESTS_DIR) + "/import/valori_scartati/mac.xls";
    EXPECT_EQ(test::testi_riga(carica_foglio(percorso).righe[0]), (std::vector<std::string>{"2024-03-04"}));
    const LibroLetto libro = leggi_libro(percorso, [](const std::string&) { return true; });
    EXPECT_TRUE(libro.data_1904);
    ASSERT_TRUE(libro.fogli.at(0).has_value());
    const Cella* cella = libro.fogli[0]->cella(0, 0);
    ASSERT_NE(cella, nullptr);
    EXPECT_EQ(cella->tipo, Cella::Tipo::numero);
    EXPECT_TRUE(cella->data);
    EXPECT_EQ(cella->numero, 43893);
}

TEST(CaricaFoglio, FileNonLeggibili) {
    CartellaTemporanea dir;
    const auto scrivi = [&](const std::string& nome, const std::string& dati) {
        std::ofstream(dir.percorso(nome), std::ios::binary) << dati;
        return dir.percorso(nome);
    };
    // The libraries' own texts are English: the cause is told in Italian.
    EXPECT_EQ(test::errore_di([&] { carica_foglio(scrivi("rotto.xlsx", "PK\x03\x04 rotto")); }),
              "Excel non leggibile: il file non è un archivio zip");
    EXPECT_EQ(test::errore_di([&] { carica_foglio(scrivi("rotto.xls", "non OLE")); }),
              "Excel non leggibile: il file è troncato o non si lascia leggere");
    EXPECT_EQ(test::errore_di([&] { carica_foglio(scrivi("testo.XLSB", "ciao")); }),
              "Excel non leggibile: il file non è un workbook xlsx, xlsm o xls");
}

// A sheet part that is not well-formed XML: the message says where and why,
// in words of the application, not of the parser.
TEST(CaricaFoglio, FoglioMalformatoDiceDoveEPerche) {
    CartellaTemporanea dir;
    const auto percorso = dir.percorso("rotto.xlsx");
    Cartella c(percorso);
    worksheet_write_string(c.foglio, 0, 0, "ID", nullptr);
    c.chiudi();
    riscrivi_parte(percorso, "xl/worksheets/sheet1.xml", [](std::string& xml) {
        const auto fine = xml.find("</row>");
        ASSERT_NE(fine, std::string::npos);
        xml.replace(fine, 6, "\n\n</riga>");
    });
    const std::string errore = test::errore_di([&] { carica_foglio(percorso); });
    EXPECT_EQ(errore, "foglio «Piano» non leggibile: XML non valido: elemento chiuso con un nome diverso alla riga 4");
}

TEST(CaricaFoglio, PianoDaWorkbookEIspezione) {
    CartellaTemporanea dir;
    const auto percorso = dir.percorso("piano.xlsm");
    Cartella c(percorso);
    lxw_format* percento = workbook_add_format(c.libro);
    format_set_num_format(percento, "0%");
    worksheet_write_string(c.foglio, 0, 0, "Piano lavori", nullptr);
    const char* intestazione[] = {"ID", "Nome attività", "% completamento", "Costo"};
    for (int k = 0; k < 4; ++k) worksheet_write_string(c.foglio, 2, static_cast<lxw_col_t>(k), intestazione[k], nullptr);
    for (int i = 1; i <= 20; ++i) {
        const auto r = static_cast<lxw_row_t>(2 + i);
        worksheet_write_number(c.foglio, r, 0, i, nullptr);
        worksheet_write_string(c.foglio, r, 1, ("Attività " + std::to_string(i)).c_str(), nullptr);
        worksheet_write_number(c.foglio, r, 2, 0.5, percento);
        worksheet_write_number(c.foglio, r, 3, 1000.5, nullptr);
    }
    c.chiudi();
    const auto piano = leggi_piano(percorso);
    EXPECT_EQ(piano.formato, "excel");
    EXPECT_EQ(piano.tipo_import, "piano_excel");
    ASSERT_EQ(piano.task.size(), 20u);
    EXPECT_EQ(piano.task[0].pct_completamento, 50.0);
    EXPECT_EQ(piano.task[0].costo, 1000.5);
    const auto esito = test::esito_ok("inspect_plan_file", {{"percorso", percorso}});
    EXPECT_EQ(esito["estimatedTaskCount"], 22);
    EXPECT_EQ(esito["detectedColumns"].dump(), R"(["ID","Nome attività","% completamento","Costo"])");
}

}  // namespace
}  // namespace orvanta
