/*
 * Turns workbook cells into texts, numbers, whole percentages and dates, and builds the keys under
 * which names are matched. The readers accept a null cell and answer nothing when the kind does
 * not fit. They build on one another: the percentage reader calls the input reader, which hands
 * whatever is not a non-blank text to the plain number reader, also the first step of the date
 * reader. Findings are appended to the caller's list, and the value returned does not depend on
 * them.
 */
#include "formati/workbook/celle_lette.hpp"

#include <glib.h>

#include <charconv>
#include <cmath>

#include "db/core/date.hpp"
#include "db/core/testo.hpp"

namespace orvanta {
namespace {

// The plain vowel of À-Ü and à-ü, or 0 for any other character.
char vocale_piana(gunichar c) {
    switch (c) {
        case U'À': case U'Á': case U'Â': case U'Ä': case U'à': case U'á': case U'â': case U'ä': return 'a';
        case U'È': case U'É': case U'Ê': case U'Ë': case U'è': case U'é': case U'ê': case U'ë': return 'e';
        case U'Ì': case U'Í': case U'Î': case U'Ï': case U'ì': case U'í': case U'î': case U'ï': return 'i';
        case U'Ò': case U'Ó': case U'Ô': case U'Ö': case U'ò': case U'ó': case U'ô': case U'ö': return 'o';
        case U'Ù': case U'Ú': case U'Û': case U'Ü': case U'ù': case U'ú': case U'û': case U'ü': return 'u';
        default: return 0;
    }
}

// The number in its shortest round-trip form: 15, 15.5.
std::string numero_breve(double x) {
    // The shortest form of a double takes at most 24 characters. `to_chars` writes no NUL, so the
    // end comes from its result.
    char buffer[64];
    const auto esito = std::to_chars(buffer, buffer + sizeof buffer, x);
    return std::string(buffer, esito.ptr);
}

bool testo_non_vuoto(const Cella* c) {
    return c && c->tipo == Cella::Tipo::testo && !rifila_vista(c->testo).empty();
}

}  // namespace

std::string normalizza_intestazione(std::string_view testo) {
    std::string chiave;
    const char* p = testo.data();
    const char* const fine = p + testo.size();
    while (p < fine) {
        const gunichar c = g_utf8_get_char_validated(p, fine - p);
        // glib answers -1 for an invalid sequence and -2 for one cut short. Moving one byte at a
        // time lets reading resume at the next valid character.
        if (c == static_cast<gunichar>(-1) || c == static_cast<gunichar>(-2)) {
            ++p;  // a byte that is no UTF-8 is no letter
            continue;
        }
        p = g_utf8_next_char(p);
        // Vowels are folded before the general letter test, which would keep their accents. An
        // accent written as a separate combining mark is neither letter nor digit and drops out,
        // so both spellings of "Attività" give "attivita".
        if (const char v = vocale_piana(c)) {
            chiave += v;
        } else if (c >= 'A' && c <= 'Z') {
            chiave += static_cast<char>(c - 'A' + 'a');
        } else if (g_unichar_isalnum(c)) {
            char buffer[6];
            chiave.append(buffer, static_cast<std::size_t>(g_unichar_to_utf8(c, buffer)));
        }
    }
    return chiave;
}

std::string formatta_numero(double x) {
    // The largest double has 309 integer digits; with sign, point and six decimals it still fits.
    char buffer[400];
    const auto esito = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::fixed, 6);
    std::string t(buffer, esito.ptr);
    // The point is checked first so that only decimals lose zeros: "15.000000" becomes "15." and
    // then "15", while "100.000000" keeps its integer zeros.
    if (t.find('.') != std::string::npos) {
        t.erase(t.find_last_not_of('0') + 1);
        if (t.ends_with('.')) t.pop_back();
    }
    // A tiny negative such as -0.0000001 rounds to "-0.000000" and is trimmed to "-0".
    return t == "-0" ? "0" : t;
}

std::string lettere_colonna(std::size_t colonna) {
    std::string lettere;
    // Letters have no zero digit, so 1 is taken off before each division. Column 27 starts as n =
    // 28: 27 % 26 gives B, 27 / 26 leaves 1, which gives A, hence "AB".
    for (std::size_t n = colonna + 1; n > 0; n = (n - 1) / 26)
        lettere.insert(lettere.begin(), static_cast<char>('A' + (n - 1) % 26));
    return lettere;
}

Json crea_avviso(std::string_view gravita, std::string_view foglio, std::string_view cella, std::string_view codice,
                 std::string_view messaggio, std::string_view suggerimento) {
    return Json{{"gravita", gravita}, {"foglio", foglio},         {"cella", cella},
                {"codice", codice},   {"messaggio", messaggio}, {"suggerimento", suggerimento}};
}

std::optional<std::string> leggi_testo_cella(const Cella* c) {
    if (!c) return std::nullopt;
    // A number flagged as a date falls through to the next test and gives no text, so its bare
    // serial is not taken for a name or code.
    if (c->tipo == Cella::Tipo::numero && !c->data) return formatta_numero(c->numero);
    if (c->tipo != Cella::Tipo::testo) return std::nullopt;
    std::string t = rifila(c->testo);
    if (t.empty()) return std::nullopt;
    return t;
}

std::optional<double> leggi_numero_cella(const Cella* c) {
    // The date flag is not consulted: a date cell gives its serial, which `leggi_data_cella`
    // relies on.
    if (!c || c->tipo != Cella::Tipo::numero || !std::isfinite(c->numero)) return std::nullopt;
    return c->numero;
}

std::optional<double> leggi_numero_input(const Cella* c, const PosizioneCella& dove, Json& avvisi) {
    // A blank text skips this branch and reads as absent without a finding, like an empty cell.
    if (testo_non_vuoto(c)) {
        avvisi.push_back(crea_avviso("avviso", dove.foglio, dove.cella, "XL_NUMBER_TEXT",
                                     "Valore «" + cita(rifila(c->testo)) + "» scritto come testo: non letto",
                                     "Scrivi il valore come numero (formato numerico)"));
        return std::nullopt;
    }
    return leggi_numero_cella(c);
}

std::optional<double> leggi_percentuale(const Cella* c, const PosizioneCella& dove, Json& avvisi) {
    const auto x = leggi_numero_input(c, dove, avvisi);
    if (!x) return std::nullopt;
    // Exactly 1 is a fraction and gives 100; 0.15 gives 15.
    if (*x <= 1) return std::round(*x * 100);
    // The finding quotes the number before rounding: 15.5 is shown as 15.5 and returned as 16.
    const std::string n = numero_breve(*x);
    avvisi.push_back(crea_avviso("info", dove.foglio, dove.cella, "XL_PCT_SCALE",
                                 "Valore " + n + " letto come percento intero (" + n + "%)",
                                 "Inserisci la percentuale come 15% o 0,15"));
    return std::round(*x);
}

std::optional<std::string> leggi_data_cella(const Cella* c, bool data_1904, const PosizioneCella& dove, Json& avvisi) {
    // Serials of a 1904 workbook are shifted first, so the conversion deals with a single epoch.
    if (const auto x = leggi_numero_cella(c)) return converti_seriale_excel(data_1904 ? *x + kScarto1904 : *x);
    if (!c || c->tipo != Cella::Tipo::testo) return std::nullopt;
    auto data = normalizza_data(rifila_vista(c->testo));
    // The finding is added only when the text did become a date; otherwise the cell reads as
    // absent with no finding.
    if (data)
        avvisi.push_back(crea_avviso("info", dove.foglio, dove.cella, "XL_DATE_TEXT",
                                     "Data scritta come testo: convertita in ISO",
                                     "Usa una data vera di Excel (formato data)"));
    return data;
}

}  // namespace orvanta
