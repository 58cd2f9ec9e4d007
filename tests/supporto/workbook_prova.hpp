#pragma once
// Workbook files for the reader's tests: written by libxlsxwriter as a
// spreadsheet program would save them, or packed from raw XML parts where
// a test needs what no writer produces (a 1904 workbook, a DTD, a stray far
// cell).
#include <xlsxwriter.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace orvanta::test {

class WorkbookProva {
public:
    explicit WorkbookProva(const std::string& percorso);
    ~WorkbookProva();
    WorkbookProva(const WorkbookProva&) = delete;
    WorkbookProva& operator=(const WorkbookProva&) = delete;

    /// Adds a sheet; the cells below go to it.
    WorkbookProva& foglio(const std::string& nome);
    WorkbookProva& testo(const char* cella, const std::string& t);
    WorkbookProva& numero(const char* cella, double x);
    /// A serial shown with a date format.
    WorkbookProva& data(const char* cella, double seriale);
    /// A number shown as a percentage.
    WorkbookProva& percento(const char* cella, double x);
    WorkbookProva& booleano(const char* cella, bool b);
    /// A formula with its cached result.
    WorkbookProva& formula(const char* cella, const std::string& f, double risultato);
    /// A row of header texts from `cella` rightwards.
    WorkbookProva& riga(const char* cella, const std::vector<std::string>& testi);
    void chiudi();

private:
    lxw_workbook* w_ = nullptr;
    lxw_worksheet* f_ = nullptr;
    lxw_format* data_ = nullptr;
    lxw_format* percento_ = nullptr;
};

/// An xlsx package of raw parts; the names are those inside the archive.
void scrivi_pacchetto(const std::string& percorso, const std::vector<std::pair<std::string, std::string>>& parti);

/// Rewrites one part of a saved package, as another program would have saved it.
void riscrivi_parte(const std::string& percorso, const char* nome, const std::function<void(std::string&)>& modifica);

/// A package with one sheet per (name, sheetData rows XML) pair, inline
/// strings only; `workbook_pr` goes inside <workbookPr ...>.
void scrivi_xlsx_grezzo(const std::string& percorso, const std::vector<std::pair<std::string, std::string>>& fogli,
                        const std::string& workbook_pr = "", const std::string& stili = "");

}  // namespace orvanta::test
