/*
 * Writes a generated plan as a one-sheet workbook: title in row 0, header in row 2, one task per
 * row from row 3. A guard holds the thread's numeric locale at C throughout, because both the
 * texts formatted here and the library's own output depend on it. Resource names are gathered per
 * task before the rows are written. The workbook is built at a temporary path and published under
 * its final name only once closing it has succeeded.
 */
#include <locale.h>
#include <xlsxwriter.h>

#include <cmath>
#include <cstdio>

#include "bench/generatore/piano_esportato.hpp"
#include "bench/generatore/piano_tabellare.hpp"
#include "db/core/errore.hpp"
#include "db/core/file_sistema.hpp"

namespace orvanta::bench {
namespace {

// A title's position is its column number, and the row code below uses those numbers directly.
constexpr const char* kIntestazioniXlsx[] = {
    "Unique ID",  "Task Name",     "WBS",  "Duration", "Start",       "Finish",   "Predecessors", "Resource Names",
    "% Complete", "Actual Start", "Actual Finish", "Cost", "Work",     "Total Slack", "Summary", "Milestone",
    "Critical",
};

// libxlsxwriter writes numbers with printf: under a locale with a decimal
// comma it would write 1,5 into the XML, which no reader takes for 1.5.
class LocaleNumericoC {
public:
    // Starts from a copy of the global locale so that only the numeric category changes. When
    // newlocale succeeds it takes over that copy, leaving one handle to free.
    LocaleNumericoC() : c_(newlocale(LC_NUMERIC_MASK, "C", duplocale(LC_GLOBAL_LOCALE))) {
        if (!c_) throw ErroreComando("locale C non disponibile");
        // Applies to the calling thread alone and returns the handle to put back later.
        precedente_ = uselocale(c_);
    }
    ~LocaleNumericoC() {
        // The old locale goes back first: freeing one that is still in use is undefined.
        uselocale(precedente_);
        freelocale(c_);
    }
    // A copy would restore and free the same handle twice.
    LocaleNumericoC(const LocaleNumericoC&) = delete;
    LocaleNumericoC& operator=(const LocaleNumericoC&) = delete;

private:
    locale_t c_;
    locale_t precedente_ = nullptr;
};

// Numbers in the texts an English planner export shows: "4.5 days".
std::string decimale(double v) {
    // Ten significant digits without trailing zeros: 4.5 stays 4.5 and 10 stays 10.
    char testo[32];
    std::snprintf(testo, sizeof testo, "%.10g", v);
    return testo;
}

// Only exactly 1 is singular, so 0.5 reads "0.5 days".
std::string giorni(double v) { return decimale(v) + (v == 1 ? " day" : " days"); }

// Cuts by fixed position, so the text must start as YYYY-MM-DD; the time of day is left at
// midnight.
lxw_datetime giorno(const std::string& data) {
    return {std::stoi(data.substr(0, 4)), std::stoi(data.substr(5, 2)), std::stoi(data.substr(8, 2)), 0, 0, 0};
}

void controlla(lxw_error esito) {
    if (esito != LXW_NO_ERROR) throw ErroreComando(std::string("scrittura xlsx non riuscita: ") + lxw_strerror(esito));
}

}  // namespace

void scrivi_piano_xlsx(const std::string& progetto, const std::string& xlsx) {
    // Declared first and so destroyed last, which keeps the C locale in force through
    // workbook_close, where the sheet's XML is written.
    const LocaleNumericoC locale;
    const PianoEsportato piano = leggi_piano_esportato(progetto);
    std::vector<std::string> risorse(piano.task.size());
    for (const auto& a : piano.assegnazioni) {
        auto& cella = risorse[a.task];
        if (!cella.empty()) cella += ", ";
        cella += piano.risorse[a.risorsa].nome;
        if (a.unita != 1) cella += "[" + decimale(a.unita * 100) + "%]";
    }

    FileTemporaneo file(xlsx);
    lxw_workbook* libro = workbook_new(file.percorso().c_str());
    if (!libro) throw ErroreComando("scrittura xlsx non riuscita");
    lxw_worksheet* foglio = workbook_add_worksheet(libro, "Tasks");
    // Formats belong to the workbook and are released with it.
    lxw_format* data = workbook_add_format(libro);
    format_set_num_format(data, "d mmm yyyy");
    lxw_format* percento = workbook_add_format(libro);
    format_set_num_format(percento, "0%");
    lxw_format* importo = workbook_add_format(libro);
    format_set_num_format(importo, "€ #,##0.00");
    lxw_format* grassetto = workbook_add_format(libro);
    format_set_bold(grassetto);

    // A title and a blank row above the header, as exports laid out for print have.
    worksheet_write_string(foglio, 0, 0, piano.nome.c_str(), grassetto);
    for (lxw_col_t c = 0; c < std::size(kIntestazioniXlsx); ++c) worksheet_write_string(foglio, 2, c, kIntestazioniXlsx[c], grassetto);
    for (std::size_t i = 0; i < piano.task.size(); ++i) {
        const auto& t = piano.task[i];
        const auto r = static_cast<lxw_row_t>(3 + i);
        std::string predecessori;
        for (const auto& p : t.predecessori) {
            if (!predecessori.empty()) predecessori += ", ";
            predecessori += p.pred + p.tipo;
            // The sign is written separately, so the amount is made absolute: -480 minutes read
            // "-1 day" and 240 read "+0.5 days".
            if (p.ritardo != 0) predecessori += (p.ritardo > 0 ? "+" : "-") + giorni(std::abs(static_cast<double>(p.ritardo)) / 480);
        }
        const auto scrivi_data = [&](lxw_col_t c, const std::optional<std::string>& d) {
            // A missing date leaves the cell blank.
            if (!d) return;
            lxw_datetime g = giorno(*d);
            worksheet_write_datetime(foglio, r, c, &g, data);
        };
        // The uid goes in as a number, which holds because the generator numbers tasks with a
        // counter; stod throws on text that doesn't start with a number.
        worksheet_write_number(foglio, r, 0, std::stod(t.uid), nullptr);
        worksheet_write_string(foglio, r, 1, t.nome.c_str(), nullptr);
        worksheet_write_string(foglio, r, 2, t.wbs.c_str(), nullptr);
        worksheet_write_string(foglio, r, 3, giorni(t.durata).c_str(), nullptr);
        scrivi_data(4, t.inizio);
        scrivi_data(5, t.fine);
        if (!predecessori.empty()) worksheet_write_string(foglio, r, 6, predecessori.c_str(), nullptr);
        if (!risorse[i].empty()) worksheet_write_string(foglio, r, 7, risorse[i].c_str(), nullptr);
        // The percent format multiplies by 100 for display, so 45 is stored as 0.45.
        worksheet_write_number(foglio, r, 8, t.pct / 100, percento);
        if (t.pct > 0) scrivi_data(9, t.inizio);
        if (t.pct >= 100) scrivi_data(10, t.fine);
        worksheet_write_number(foglio, r, 11, t.costo, importo);
        // Work, like duration and slack, is text with its unit, while cost is a number with a
        // currency format.
        worksheet_write_string(foglio, r, 12, (decimale(t.lavoro) + " hrs").c_str(), nullptr);
        if (t.margine) worksheet_write_string(foglio, r, 13, giorni(*t.margine).c_str(), nullptr);
        worksheet_write_boolean(foglio, r, 14, t.riepilogo, nullptr);
        worksheet_write_boolean(foglio, r, 15, t.milestone, nullptr);
        worksheet_write_boolean(foglio, r, 16, t.critico, nullptr);
    }
    // Closing writes the file and frees the workbook, so write errors surface here, before
    // anything is published.
    controlla(workbook_close(libro));
    file.pubblica_senza_sostituire(xlsx, xlsx);
}

}  // namespace orvanta::bench
