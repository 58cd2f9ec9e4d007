#pragma once
// The workbook writer's cells: the ten formats, the cell-writing rules and
// the checked calls to the xlsx library. Rows are Excel row numbers (from 1),
// columns are indexes from 0 (A = 0). Every call of the library is checked:
// the first failure ends the export with its cause in Italian.
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include <xlsxwriter.h>

namespace orvanta {

struct FormatiWorkbook {
    lxw_format* titolo;
    lxw_format* intestazione;
    lxw_format* input;
    lxw_format* input_percento;
    lxw_format* input_data;
    lxw_format* input_importo;
    lxw_format* calcolato;
    lxw_format* calcolato_importo;
    lxw_format* calcolato_percento;
    lxw_format* nota;
};

FormatiWorkbook crea_formati(lxw_workbook* workbook);

/// The failure of a library call in the user's words.
std::string testo_errore_xlsx(lxw_error esito);

/// Throws ErroreComando with testo_errore_xlsx unless `esito` is success.
void verifica_xlsx(lxw_error esito);

lxw_worksheet* aggiungi_foglio(lxw_workbook* workbook, const char* nome);

void imposta_larghezza(lxw_worksheet* foglio, lxw_col_t colonna, double larghezza);

/// A text cell, also when the text starts with "=" or looks like a number.
/// An empty text gives a blank cell with the format (nothing without one).
void scrivi_testo(lxw_worksheet* foglio, int riga, lxw_col_t colonna, std::string_view testo, lxw_format* formato);

/// The text, or a blank cell with the format when it is absent.
void scrivi_testo_opzionale(lxw_worksheet* foglio, int riga, lxw_col_t colonna,
                            const std::optional<std::string>& testo, lxw_format* formato);

/// The number, or a blank cell with the format when it is absent or not
/// finite: the file format has no way to hold an infinity or a NaN.
void scrivi_numero_opzionale(lxw_worksheet* foglio, int riga, lxw_col_t colonna, std::optional<double> numero,
                             lxw_format* formato);

/// The Excel serial of a date text in any form `normalizza_data` reads, or
/// a blank cell with the format when it is absent or unreadable.
void scrivi_data_opzionale(lxw_worksheet* foglio, int riga, lxw_col_t colonna,
                           const std::optional<std::string>& data, lxw_format* formato);

/// A computed cell. With formulas: the formula, with the cached number as
/// its stored result, or with an empty text result when there is none (a
/// stored 0 would read back as a value the engine never gave). Without
/// formulas: the cached number alone, or a blank formatted cell.
void scrivi_cella_formula(lxw_worksheet* foglio, int riga, lxw_col_t colonna, const std::string& formula,
                          std::optional<double> cache, lxw_format* formato, bool con_formule);

/// `modello` with each placeholder replaced by its text.
std::string componi(std::string_view modello,
                    std::initializer_list<std::pair<std::string_view, std::string_view>> sostituzioni);

/// A whole percent as stored (15) as the fraction the sheets show (0.15).
inline std::optional<double> frazione_di_percento(const std::optional<double>& intero) {
    if (!intero) return std::nullopt;
    return *intero / 100;
}

/// The Excel serial of day 0 (1970-01-01) in the 1900 date system.
inline constexpr int64_t kSerialeEpoca = 25569;

}  // namespace orvanta
