#pragma once
// Reading the cells of an analysis workbook back: the matching key of a
// name, the four cell readers and the findings they may add. A value of
// the wrong kind is read as absent.
#include <optional>
#include <string>
#include <string_view>

#include "db/core/json.hpp"
#include "formati/fogli/celle.hpp"

namespace orvanta {

/// The key under which sheet names, headers and labels are matched: the
/// accented vowels À-Ü (either case) folded to a e i o u, only Unicode
/// letters and digits kept, A-Z lower-cased. "_meta" gives "meta".
std::string normalizza_intestazione(std::string_view testo);

/// A real with six decimals, trailing zeros and point removed: 2.1234567
/// gives 2.123457, 15 gives 15.
std::string formatta_numero(double x);

/// The spreadsheet letters of a column counted from 0: 0 → A, 26 → AA.
std::string lettere_colonna(std::size_t colonna);

/// A finding of the workbook reader or checks, keys in the record's order.
Json crea_avviso(std::string_view gravita, std::string_view foglio, std::string_view cella, std::string_view codice,
                 std::string_view messaggio, std::string_view suggerimento);

/// Where a cell sits, for the findings its reading adds.
struct PosizioneCella {
    std::string_view foglio;  // as the code spells it
    std::string cella;  // e.g. B15
};

/// Rule 1: a number as formatta_numero writes it, a text trimmed; nothing
/// for a blank text or any other kind.
std::optional<std::string> leggi_testo_cella(const Cella* c);

/// Rule 2: the number of a number or date-time cell.
std::optional<double> leggi_numero_cella(const Cella* c);

/// Rule 2 for an input: a non-blank text is still absent, and adds
/// XL_NUMBER_TEXT so that a number typed as text is not lost silently.
std::optional<double> leggi_numero_input(const Cella* c, const PosizioneCella& dove, Json& avvisi);

/// Rule 3: a whole percent; a number up to 1 is a fraction, one above 1 is
/// taken as a whole percent with XL_PCT_SCALE. Rounded half away from zero.
std::optional<double> leggi_percentuale(const Cella* c, const PosizioneCella& dove, Json& avvisi);

/// Rule 4: a date from a serial (counted from 1904 when `data_1904`) or,
/// with XL_DATE_TEXT, from a text.
std::optional<std::string> leggi_data_cella(const Cella* c, bool data_1904, const PosizioneCella& dove, Json& avvisi);

}  // namespace orvanta
