#include "formati/piani/tabular/valori.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "db/core/date.hpp"
#include "db/core/numero_testo.hpp"
#include "db/core/testo.hpp"
#include "formati/piani/date_piano.hpp"
#include "formati/piani/tabular/intestazione.hpp"

namespace orvanta {
namespace {

// "1.234", "12.345.678": every point followed by exactly three digits; the
// text holds one point at least.
bool solo_punti_di_migliaia(std::string_view numero) {
    for (std::size_t i = 0; i < numero.size(); ++i) {
        if (numero[i] != '.') continue;
        if (i == 0 || !cifra_decimale(numero[i - 1])) return false;
        std::size_t cifre = 0;
        while (i + 1 + cifre < numero.size() && cifra_decimale(numero[i + 1 + cifre])) ++cifre;
        if (cifre != 3) return false;
        const std::size_t dopo = i + 4;
        if (dopo < numero.size() && numero[dopo] != '.') return false;
    }
    return true;
}

// The text without every `c`, moved left in place; the new length.
std::size_t togli(char* testo, std::size_t n, char c) { return static_cast<std::size_t>(std::remove(testo, testo + n, c) - testo); }

enum class Unita { minuti, ore, giorni, settimane, mesi };

struct NomeUnita {
    std::string_view nome;
    Unita unita;
};

constexpr NomeUnita kNomiUnita[] = {
    {"m", Unita::minuti},       {"min", Unita::minuti},      {"mins", Unita::minuti},
    {"minuto", Unita::minuti},  {"minuti", Unita::minuti},   {"minute", Unita::minuti},
    {"minutes", Unita::minuti}, {"h", Unita::ore},           {"hr", Unita::ore},
    {"hrs", Unita::ore},        {"ore", Unita::ore},         {"o", Unita::ore},
    {"ora", Unita::ore},        {"hour", Unita::ore},        {"hours", Unita::ore},
    {"w", Unita::settimane},    {"wk", Unita::settimane},    {"wks", Unita::settimane},
    {"week", Unita::settimane}, {"weeks", Unita::settimane}, {"s", Unita::settimane},
    {"sett", Unita::settimane}, {"settimana", Unita::settimane}, {"settimane", Unita::settimane},
    {"mo", Unita::mesi},        {"mon", Unita::mesi},        {"mons", Unita::mesi},
    {"month", Unita::mesi},     {"months", Unita::mesi},     {"me", Unita::mesi},
    {"mese", Unita::mesi},      {"mesi", Unita::mesi},
};

std::optional<Unita> unita_nominata(std::string_view parola) {
    // Every unit's name starts with one of these; most words (g, gg, giorni)
    // end here. Then length and first letter before the whole name.
    switch (parola[0]) {
        case 'm': case 'h': case 'o': case 'w': case 's': break;
        default: return std::nullopt;
    }
    for (const auto& [nome, unita] : kNomiUnita)
        if (nome.size() == parola.size() && nome[0] == parola[0] && nome == parola) return unita;
    return std::nullopt;
}

Unita unita_di(std::string_view parola) {
    if (parola.empty()) return Unita::giorni;
    if (const auto u = unita_nominata(parola)) return *u;
    // Elapsed time ("2 ewks") counts like working time here.
    if (parola.size() > 1 && parola[0] == 'e')
        if (const auto u = unita_nominata(parola.substr(1))) return *u;
    return Unita::giorni;
}

// An ASCII letter, as isalpha reads one in any locale, or any byte of a
// character beyond ASCII.
bool lettera(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c >= 0x80; }

bool ascii(std::string_view testo) {
    return std::all_of(testo.begin(), testo.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The ASCII text lower-cased into `buffer` when it fits, as full lower-casing
// would give it; nothing when it is longer.
template <std::size_t N>
std::optional<std::string_view> minuscolo_ascii(std::string_view testo, char (&buffer)[N]) {
    if (testo.size() > N) return std::nullopt;
    for (std::size_t i = 0; i < testo.size(); ++i)
        buffer[i] = testo[i] >= 'A' && testo[i] <= 'Z' ? static_cast<char>(testo[i] - 'A' + 'a') : testo[i];
    return std::string_view(buffer, testo.size());
}

// The duration of a lower-cased, trimmed text.
std::optional<double> durata_minuscola(std::string_view minuscolo, bool punto_migliaia) {
    // Cells are a few bytes: a plain scan beats a call to memchr.
    for (const char c : minuscolo)
        if (c == '%') return std::nullopt;
    std::size_t inizio_parola = 0;
    while (inizio_parola < minuscolo.size() && !lettera(static_cast<unsigned char>(minuscolo[inizio_parola])))
        ++inizio_parola;
    std::size_t fine_parola = inizio_parola;
    while (fine_parola < minuscolo.size() && lettera(static_cast<unsigned char>(minuscolo[fine_parola])))
        ++fine_parola;
    const auto numero = analizza_numero(minuscolo.substr(0, inizio_parola), punto_migliaia);
    if (!numero) return std::nullopt;
    double giorni = *numero;
    switch (unita_di(minuscolo.substr(inizio_parola, fine_parola - inizio_parola))) {
        case Unita::minuti: giorni /= 480.0; break;
        case Unita::ore: giorni /= 8.0; break;
        case Unita::settimane: giorni *= 5.0; break;
        case Unita::mesi: giorni *= 20.0; break;
        case Unita::giorni: break;
    }
    // Weeks or months of a number near the largest double overflow: no duration.
    if (!std::isfinite(giorni)) return std::nullopt;
    return giorni;
}

}  // namespace

std::optional<double> analizza_numero(std::string_view testo, bool punto_migliaia) {
    // The kept characters are never more than the text's: a cell's fit on
    // the stack, a longer text takes the heap once.
    char corto[64];
    std::string lungo;
    char* numero = corto;
    if (testo.size() > sizeof corto) {
        lungo.resize(testo.size());
        numero = lungo.data();
    }
    std::size_t n = 0;
    std::size_t virgola = std::string_view::npos;
    std::size_t punto = std::string_view::npos;
    for (const char c : testo) {
        if (c == ',') virgola = n;
        else if (c == '.') punto = n;
        else if (!cifra_decimale(c) && c != '-') continue;
        numero[n++] = c;
    }
    if (virgola != std::string_view::npos && punto != std::string_view::npos) {
        n = togli(numero, n, virgola > punto ? '.' : ',');
    } else if (punto_migliaia && virgola == std::string_view::npos && punto != std::string_view::npos &&
               solo_punti_di_migliaia(std::string_view(numero, n))) {
        n = togli(numero, n, '.');
    }
    std::replace(numero, numero + n, ',', '.');
    return leggi_numero_decimale(std::string_view(numero, n));
}

std::optional<double> durata_in_giorni(std::string_view testo, bool punto_migliaia) {
    // Cells are short and ASCII as a rule: lower-cased on the stack.
    const std::string_view rifilato = rifila_vista(testo);
    char buffer[32];
    if (ascii(rifilato))
        if (const auto minuscolo = minuscolo_ascii(rifilato, buffer)) return durata_minuscola(*minuscolo, punto_migliaia);
    return durata_minuscola(minuscolo_rifilato(testo), punto_migliaia);
}

bool analizza_si_no(std::string_view testo) {
    const std::string_view rifilato = rifila_vista(testo);
    // No yes word is longer than four letters; "sì" in any case lower-cases to itself.
    char buffer[4];
    if (ascii(rifilato)) {
        const auto t = minuscolo_ascii(rifilato, buffer);
        return t && (t == "1" || t == "x" || t == "si" || t == "yes" || t == "true" || t == "vero");
    }
    if (rifilato == "Sì" || rifilato == "sì" || rifilato == "SÌ" || rifilato == "sÌ") return true;
    const std::string t = minuscolo_rifilato(testo);
    return t == "1" || t == "x" || t == "si" || t == "sì" || t == "yes" || t == "true" || t == "vero";
}

namespace {

// The text without a leading word of letters (a weekday) and without a
// standalone AM or PM, which the date reader does not expect.
std::string senza_parole(std::string_view testo) {
    std::string t(testo);
    std::size_t i = 0;
    while (i < t.size() && std::isspace(static_cast<unsigned char>(t[i]))) ++i;
    std::size_t j = i;
    while (j < t.size() && lettera(static_cast<unsigned char>(t[j]))) ++j;
    if (j > i && j < t.size() && (t[j] == ',' || t[j] == '.')) ++j;
    if (j > i && j < t.size() && std::isspace(static_cast<unsigned char>(t[j]))) t.erase(0, j);
    std::string esito;
    std::size_t k = 0;
    while (k < t.size()) {
        std::size_t fine = k;
        while (fine < t.size() && !std::isspace(static_cast<unsigned char>(t[fine]))) ++fine;
        const std::string parola = minuscolo_rifilato(std::string_view(t).substr(k, fine - k));
        if (parola != "am" && parola != "pm" && parola != "a.m." && parola != "p.m.") esito += t.substr(k, fine - k);
        while (fine < t.size() && std::isspace(static_cast<unsigned char>(t[fine]))) esito += t[fine++];
        k = fine;
    }
    return esito;
}

struct DueNumeriPrima {
    int primo = 0;
    int secondo = 0;
    std::size_t fine = 0;  // index just after the second separator
};

// "a/b/..." with one or two digits each and the same separator twice.
std::optional<DueNumeriPrima> giorno_e_mese(std::string_view t) {
    std::size_t i = 0;
    const auto numero = [&](int& valore) {
        const std::size_t inizio = i;
        valore = 0;
        while (i < t.size() && cifra_decimale(t[i]) && i - inizio < 3) valore = valore * 10 + (t[i++] - '0');
        return i > inizio && i - inizio <= 2;
    };
    DueNumeriPrima d;
    if (!numero(d.primo) || i >= t.size()) return std::nullopt;
    const char sep = t[i];
    if (sep != '/' && sep != '.' && sep != '-') return std::nullopt;
    ++i;
    if (!numero(d.secondo) || i >= t.size() || t[i] != sep) return std::nullopt;
    ++i;
    if (i >= t.size() || !cifra_decimale(t[i])) return std::nullopt;
    d.fine = i;
    return d;
}

}  // namespace

OrdineData ordine_data(std::string_view testo) {
    const std::string t = rifila(senza_parole(testo));
    const auto d = giorno_e_mese(t);
    if (!d || d->primo == 0 || d->secondo == 0) return OrdineData::nessuno;
    const bool giorno_prima = d->primo <= 31 && d->secondo <= 12;
    const bool mese_prima = d->primo <= 12 && d->secondo <= 31;
    if (giorno_prima && mese_prima) return OrdineData::ambiguo;
    if (mese_prima) return OrdineData::soloMesePrima;
    if (giorno_prima) return OrdineData::soloGiornoPrima;
    return OrdineData::nessuno;
}

DataDigitata analizza_data(std::string_view testo, bool mese_prima) {
    std::string t = senza_parole(testo);
    if (mese_prima) {
        std::size_t inizio = 0;
        while (inizio < t.size() && std::isspace(static_cast<unsigned char>(t[inizio]))) ++inizio;
        if (const auto d = giorno_e_mese(std::string_view(t).substr(inizio))) {
            const char sep = t[inizio + d->fine - 1];
            t = std::to_string(d->secondo) + sep + std::to_string(d->primo) + sep + t.substr(inizio + d->fine);
        }
    }
    return leggi_data_del_piano(t);
}

}  // namespace orvanta
