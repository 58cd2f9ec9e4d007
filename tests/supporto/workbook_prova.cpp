/*
 * Makes workbooks by two routes. WorkbookProva drives libxlsxwriter: a sheet has to be added
 * before any cell is written, since cells go to the last sheet added, and the file is packed only
 * on closing. The free functions work on the zip archive with libzip, and the raw xlsx builder
 * assembles its XML parts and hands them to the packer. A failed gtest assertion here leaves only
 * the function it is in, so the calling test goes on.
 */
#include "tests/supporto/workbook_prova.hpp"

#include <gtest/gtest.h>
#include <zip.h>

#include <stdexcept>

namespace orvanta::test {

// The workbook owns both formats and frees them when it is closed, so nothing here releases them.
WorkbookProva::WorkbookProva(const std::string& percorso) {
    w_ = workbook_new(percorso.c_str());
    if (!w_) throw std::runtime_error("workbook di prova non creato: " + percorso);
    data_ = workbook_add_format(w_);
    format_set_num_format(data_, "dd/mm/yyyy");
    percento_ = workbook_add_format(w_);
    format_set_num_format(percento_, "0%");
}

// Closes a workbook the test left open; after chiudi w_ is null and this does nothing.
WorkbookProva::~WorkbookProva() {
    if (w_) chiudi();
}

WorkbookProva& WorkbookProva::foglio(const std::string& nome) {
    f_ = workbook_add_worksheet(w_, nome.c_str());
    // libxlsxwriter answers null for a name it refuses, such as a duplicate or one over 31
    // characters.
    if (!f_) throw std::runtime_error("foglio di prova non aggiunto: " + nome);
    return *this;
}

WorkbookProva& WorkbookProva::testo(const char* cella, const std::string& t) {
    // CELL expands to two arguments, the zero-based row and column: "B3" becomes 2, 1.
    worksheet_write_string(f_, CELL(cella), t.c_str(), nullptr);
    return *this;
}

WorkbookProva& WorkbookProva::numero(const char* cella, double x) {
    worksheet_write_number(f_, CELL(cella), x, nullptr);
    return *this;
}

WorkbookProva& WorkbookProva::data(const char* cella, double seriale) {
    // 45292 shows as 01/01/2024: the cell holds a plain number and only the format makes it a
    // date.
    worksheet_write_number(f_, CELL(cella), seriale, data_);
    return *this;
}

WorkbookProva& WorkbookProva::percento(const char* cella, double x) {
    worksheet_write_number(f_, CELL(cella), x, percento_);
    return *this;
}

WorkbookProva& WorkbookProva::booleano(const char* cella, bool b) {
    worksheet_write_boolean(f_, CELL(cella), b ? 1 : 0, nullptr);
    return *this;
}

WorkbookProva& WorkbookProva::formula(const char* cella, const std::string& f, double risultato) {
    worksheet_write_formula_num(f_, CELL(cella), f.c_str(), nullptr, risultato);
    return *this;
}

WorkbookProva& WorkbookProva::riga(const char* cella, const std::vector<std::string>& testi) {
    // From "B1", three texts keep row 0 and take columns 1, 2 and 3: B1, C1, D1.
    const lxw_row_t r = lxw_name_to_row(cella);
    lxw_col_t c = lxw_name_to_col(cella);
    for (const auto& t : testi) worksheet_write_string(f_, r, c++, t.c_str(), nullptr);
    return *this;
}

void WorkbookProva::chiudi() {
    lxw_workbook* w = w_;
    // Cleared first, because workbook_close frees the workbook even when it fails and the
    // destructor must not close it again.
    w_ = nullptr;
    ASSERT_EQ(workbook_close(w), LXW_NO_ERROR);
}

void scrivi_pacchetto(const std::string& percorso, const std::vector<std::pair<std::string, std::string>>& parti) {
    int errore = 0;
    zip_t* zip = zip_open(percorso.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &errore);
    ASSERT_NE(zip, nullptr);
    for (const auto& [nome, testo] : parti) {
        // The final 0 leaves the bytes with the caller: libzip does not free them, so parti has to
        // live until zip_close.
        zip_source_t* sorgente = zip_source_buffer(zip, testo.data(), testo.size(), 0);
        ASSERT_NE(sorgente, nullptr);
        ASSERT_GE(zip_file_add(zip, nome.c_str(), sorgente, ZIP_FL_OVERWRITE), 0);
    }
    ASSERT_EQ(zip_close(zip), 0);
}

void riscrivi_parte(const std::string& percorso, const char* nome, const std::function<void(std::string&)>& modifica) {
    int codice = 0;
    zip_t* zip = zip_open(percorso.c_str(), 0, &codice);
    ASSERT_NE(zip, nullptr);
    zip_stat_t info;
    ASSERT_EQ(zip_stat(zip, nome, 0, &info), 0);
    // zip_stat gives the uncompressed size, so one read takes the whole part; modifica may then
    // change its length.
    std::string xml(info.size, '\0');
    zip_file_t* f = zip_fopen(zip, nome, 0);
    ASSERT_EQ(zip_fread(f, xml.data(), info.size), static_cast<zip_int64_t>(info.size));
    zip_fclose(f);
    modifica(xml);
    // libzip reads the buffer when the archive is closed.
    zip_source_t* sorgente = zip_source_buffer(zip, xml.data(), xml.size(), 0);
    ASSERT_GE(zip_file_add(zip, nome, sorgente, ZIP_FL_OVERWRITE), 0);
    ASSERT_EQ(zip_close(zip), 0);
}

// Names, rows and attributes are pasted in unescaped, so callers pass text that is already valid
// XML.
void scrivi_xlsx_grezzo(const std::string& percorso, const std::vector<std::pair<std::string, std::string>>& fogli,
                        const std::string& workbook_pr, const std::string& stili) {
    std::string libro =
        "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
        "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><workbookPr " +
        workbook_pr + "/><sheets>";
    std::string relazioni = "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
    std::vector<std::pair<std::string, std::string>> parti;
    for (std::size_t i = 0; i < fogli.size(); ++i) {
        // The second sheet gets rId2 and sheet2.xml; relationship and part have to agree for a
        // reader to find its rows.
        const std::string n = std::to_string(i + 1);
        libro += "<sheet name=\"" + fogli[i].first + "\" sheetId=\"" + n + "\" r:id=\"rId" + n + "\"/>";
        relazioni += "<Relationship Id=\"rId" + n + "\" Type=\"x/worksheet\" Target=\"worksheets/sheet" + n + ".xml\"/>";
        parti.emplace_back("xl/worksheets/sheet" + n + ".xml",
                           "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>" +
                               fogli[i].second + "</sheetData></worksheet>");
    }
    // Without styles neither the part nor its relationship is written; rIdS cannot clash with the
    // numbered sheet ids.
    if (!stili.empty()) {
        relazioni += "<Relationship Id=\"rIdS\" Type=\"x/styles\" Target=\"styles.xml\"/>";
        parti.emplace_back("xl/styles.xml", stili);
    }
    parti.emplace_back("xl/workbook.xml", libro + "</sheets></workbook>");
    parti.emplace_back("xl/_rels/workbook.xml.rels", relazioni + "</Relationships>");
    scrivi_pacchetto(percorso, parti);
}

}  // namespace orvanta::test
