/*
 * Turns library-independent values into cells of an xlsxwriter workbook and turns library failures
 * into exceptions. The optional writers reduce a value to a plain text, a finite number or
 * nothing, then hand it to the shared text or number writer, where row conversion and the check of
 * the result happen. A formula cell picks between the formula and its stored number, so one caller
 * can serve both kinds of export. The formats come first: the workbook must exist before them, and
 * cells then borrow their pointers. Formula texts are built separately, by filling placeholders in
 * a template.
 */
#include "formati/workbook/celle_workbook.hpp"

#include <cmath>

#include "db/core/date.hpp"
#include "db/core/errore.hpp"

namespace orvanta {
namespace {

// Excel row 1 becomes library row 0. The row must be at least 1: 0 would become -1 and wrap to a
// huge unsigned row.
constexpr lxw_row_t riga_libreria(int riga) { return static_cast<lxw_row_t>(riga - 1); }

// A size of 0, an absent background or a null number format leaves the library's default for that
// property. The workbook owns the returned format and frees it when it is closed, so callers must
// not free it.
lxw_format* formato(lxw_workbook* workbook, bool grassetto, bool corsivo, double dimensione,
                    std::optional<lxw_color_t> sfondo, const char* numero) {
    lxw_format* f = workbook_add_format(workbook);
    if (f == nullptr) throw ErroreComando(testo_errore_xlsx(LXW_ERROR_MEMORY_MALLOC_FAILED));
    if (grassetto) format_set_bold(f);
    if (corsivo) format_set_italic(f);
    if (dimensione > 0) format_set_font_size(f, dimensione);
    if (sfondo) {
        format_set_pattern(f, LXW_PATTERN_SOLID);
        format_set_bg_color(f, *sfondo);
    }
    if (numero != nullptr) format_set_num_format(f, numero);
    return f;
}

constexpr lxw_color_t kIntestazione = 0xD9E1F2;
constexpr lxw_color_t kInput = 0xDDEBF7;
constexpr lxw_color_t kCalcolato = 0xEDEDED;
constexpr std::optional<lxw_color_t> kNessuno;
constexpr const char* kPercento = "0.0%";
constexpr const char* kData = "dd/mm/yyyy";
constexpr const char* kImporto = "#,##0.00";

}  // namespace

// The values fill FormatiWorkbook by position, read left to right and then down. All fields have
// the same pointer type, so a swapped pair would still compile and give cells the wrong look; a
// new format must take the same place here and in the struct.
FormatiWorkbook crea_formati(lxw_workbook* w) {
    return {
        formato(w, true, false, 13, kNessuno, nullptr),        formato(w, true, false, 0, kIntestazione, nullptr),
        formato(w, false, false, 0, kInput, nullptr),          formato(w, false, false, 0, kInput, kPercento),
        formato(w, false, false, 0, kInput, kData),            formato(w, false, false, 0, kInput, kImporto),
        formato(w, false, false, 0, kCalcolato, nullptr),      formato(w, false, false, 0, kCalcolato, kImporto),
        formato(w, false, false, 0, kCalcolato, kPercento),    formato(w, false, true, 0, kNessuno, nullptr),
    };
}

// Codes with the same remedy for the user share one text. A code without its own case still gives
// a message, with its number in it.
std::string testo_errore_xlsx(lxw_error esito) {
    switch (esito) {
        case LXW_ERROR_MEMORY_MALLOC_FAILED: return "memoria insufficiente per scrivere il workbook";
        case LXW_ERROR_CREATING_XLSX_FILE: return "il file del workbook non può essere creato";
        case LXW_ERROR_CREATING_TMPFILE:
        case LXW_ERROR_READING_TMPFILE:
            return "i file temporanei del workbook non possono essere scritti: controlla lo spazio libero nella "
                   "cartella temporanea";
        case LXW_ERROR_ZIP_FILE_OPERATION:
        case LXW_ERROR_ZIP_PARAMETER_ERROR:
        case LXW_ERROR_ZIP_BAD_ZIP_FILE:
        case LXW_ERROR_ZIP_INTERNAL_ERROR:
        case LXW_ERROR_ZIP_FILE_ADD:
        case LXW_ERROR_ZIP_CLOSE:
            return "il file del workbook non può essere completato: controlla lo spazio libero nella destinazione";
        case LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED: return "un testo supera i 32.767 caratteri di una cella di Excel";
        case LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE: return "una cella cade oltre i limiti del foglio di Excel";
        default: return "scrittura del workbook non riuscita (errore " + std::to_string(static_cast<int>(esito)) + " della libreria xlsx)";
    }
}

void verifica_xlsx(lxw_error esito) {
    if (esito != LXW_NO_ERROR) throw ErroreComando(testo_errore_xlsx(esito));
}

lxw_worksheet* aggiungi_foglio(lxw_workbook* workbook, const char* nome) {
    lxw_worksheet* foglio = workbook_add_worksheet(workbook, nome);
    if (foglio == nullptr) throw ErroreComando(testo_errore_xlsx(LXW_ERROR_MEMORY_MALLOC_FAILED));
    return foglio;
}

// The column is passed as both first and last of the library's range, so exactly one column
// changes width.
void imposta_larghezza(lxw_worksheet* foglio, lxw_col_t colonna, double larghezza) {
    verifica_xlsx(worksheet_set_column(foglio, colonna, colonna, larghezza, nullptr));
}

void scrivi_testo(lxw_worksheet* foglio, int riga, lxw_col_t colonna, std::string_view testo, lxw_format* formato) {
    if (testo.empty()) {
        verifica_xlsx(worksheet_write_blank(foglio, riga_libreria(riga), colonna, formato));
        return;
    }
    // The library takes a C string: a text holding a NUL would be cut there.
    const std::string copia(testo);
    verifica_xlsx(worksheet_write_string(foglio, riga_libreria(riga), colonna, copia.c_str(), formato));
}

void scrivi_testo_opzionale(lxw_worksheet* foglio, int riga, lxw_col_t colonna,
                            const std::optional<std::string>& testo, lxw_format* formato) {
    // Absent and empty text take the same path and both end as a blank cell.
    scrivi_testo(foglio, riga, colonna, testo ? std::string_view(*testo) : std::string_view(), formato);
}

void scrivi_numero_opzionale(lxw_worksheet* foglio, int riga, lxw_col_t colonna, std::optional<double> numero,
                             lxw_format* formato) {
    // The finite test comes before the library call, so a NaN from a calculation becomes a blank
    // cell and does not stop the export.
    if (numero && std::isfinite(*numero)) {
        verifica_xlsx(worksheet_write_number(foglio, riga_libreria(riga), colonna, *numero, formato));
    } else {
        verifica_xlsx(worksheet_write_blank(foglio, riga_libreria(riga), colonna, formato));
    }
}

void scrivi_data_opzionale(lxw_worksheet* foglio, int riga, lxw_col_t colonna,
                           const std::optional<std::string>& data, lxw_format* formato) {
    // Stays empty both for an absent date and for a text that cannot be converted, so the number
    // writer leaves a blank cell in both cases.
    std::optional<double> seriale;
    if (data) {
        if (const auto giorno = converti_data_in_giorno(*data))
            seriale = static_cast<double>(*giorno + kSerialeEpoca);
    }
    scrivi_numero_opzionale(foglio, riga, colonna, seriale, formato);
}

void scrivi_cella_formula(lxw_worksheet* foglio, int riga, lxw_col_t colonna, const std::string& formula,
                          std::optional<double> cache, lxw_format* formato, bool con_formule) {
    if (!con_formule) {
        scrivi_numero_opzionale(foglio, riga, colonna, cache, formato);
    } else if (cache && std::isfinite(*cache)) {
        verifica_xlsx(
            worksheet_write_formula_num(foglio, riga_libreria(riga), colonna, formula.c_str(), formato, *cache));
    } else {
        verifica_xlsx(
            worksheet_write_formula_str(foglio, riga_libreria(riga), colonna, formula.c_str(), formato, ""));
    }
}

// One left-to-right pass: with {r} standing for 5, "D{r}-F{r}" becomes "D5-F5". Inserted text is
// not scanned again, so a brace inside a replacement stays as it is. When several placeholders
// match at one position, the first in the list wins.
std::string componi(std::string_view modello,
                    std::initializer_list<std::pair<std::string_view, std::string_view>> sostituzioni) {
    std::string esito;
    esito.reserve(modello.size() + 32);
    std::size_t i = 0;
    while (i < modello.size()) {
        bool sostituito = false;
        // Placeholders are looked up only at an opening brace, so each must begin with one.
        if (modello[i] == '{') {
            for (const auto& [segnaposto, testo] : sostituzioni) {
                // Near the end of the template substr returns a shorter view, which simply fails
                // to match and is not read past the end.
                if (modello.substr(i, segnaposto.size()) == segnaposto) {
                    esito += testo;
                    i += segnaposto.size();
                    sostituito = true;
                    break;
                }
            }
        }
        // Copies ordinary characters, and also a brace that starts no known placeholder.
        if (!sostituito) esito += modello[i++];
    }
    return esito;
}

}  // namespace orvanta
