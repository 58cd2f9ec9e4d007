#include "db/core/date.hpp"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

#include "db/core/errore.hpp"
#include "db/core/numero_testo.hpp"
#include "db/core/testo.hpp"

namespace orvanta {
namespace {

// Days from 0000-03-01 to 1970-01-01: the civil-date formulas count from
// 0000-03-01 so that the leap day falls at the end of the computed year.
constexpr std::int64_t kGiorniDa0000_03_01 = 719468;
constexpr std::int64_t kGiorniIn400Anni = 146097;
constexpr std::int64_t kSecondiAlGiorno = 86400;

std::int64_t dividi_per_difetto(std::int64_t a, std::int64_t b) {
    return (a >= 0 ? a : a - (b - 1)) / b;
}

/// Byte length of the Unicode white-space character that starts at `i`, or 0.
/// The set is Unicode's White_Space property, so the byte-order mark U+FEFF
/// is not white space.
std::size_t spazio_in(std::string_view t, std::size_t i) {
    const auto b = [&](std::size_t k) { return i + k < t.size() ? static_cast<unsigned char>(t[i + k]) : 0u; };
    const unsigned c = b(0);
    if (c == ' ' || (c >= '\t' && c <= '\r')) return 1;
    if (c == 0xC2 && (b(1) == 0x85 || b(1) == 0xA0)) return 2;                            // U+0085, U+00A0
    if (c == 0xE1 && b(1) == 0x9A && b(2) == 0x80) return 3;                              // U+1680
    if (c == 0xE2 && b(1) == 0x80) {                                                      // U+2000-200A, 2028, 2029, 202F
        const unsigned d = b(2);
        if ((d >= 0x80 && d <= 0x8A) || d == 0xA8 || d == 0xA9 || d == 0xAF) return 3;
    }
    if (c == 0xE2 && b(1) == 0x81 && b(2) == 0x9F) return 3;                              // U+205F
    if (c == 0xE3 && b(1) == 0x80 && b(2) == 0x80) return 3;                              // U+3000
    return 0;
}

/// The words of a text, split at runs of white space; none is empty.
std::vector<std::string_view> parole(std::string_view t) {
    std::vector<std::string_view> risultato;
    std::size_t inizio = 0;
    std::size_t i = 0;
    while (i < t.size()) {
        if (const auto n = spazio_in(t, i)) {
            if (i > inizio) risultato.push_back(t.substr(inizio, i - inizio));
            i += n;
            inizio = i;
        } else {
            ++i;
        }
    }
    if (i > inizio) risultato.push_back(t.substr(inizio));
    return risultato;
}

std::string_view togli_spazi_ai_lati(std::string_view t) {
    const auto p = parole(t);
    if (p.empty()) return {};
    const auto inizio = p.front().data() - t.data();
    const auto fine = p.back().data() + p.back().size() - t.data();
    return t.substr(inizio, fine - inizio);
}

bool solo_cifre(std::string_view t) {
    if (t.empty()) return false;
    for (const char c : t)
        if (c < '0' || c > '9') return false;
    return true;
}

std::optional<std::int64_t> leggi_intero(std::string_view t) {
    if (!solo_cifre(t)) return std::nullopt;
    std::int64_t valore = 0;
    const auto [fine, errore] = std::from_chars(t.data(), t.data() + t.size(), valore);
    if (errore != std::errc{} || fine != t.data() + t.size()) return std::nullopt;
    return valore;
}

std::string scrivi_data(std::int64_t anno, std::int64_t mese, std::int64_t giorno) {
    // The common case by hand: scheduling writes tens of thousands of dates at a time.
    if (anno >= 0 && anno <= 9999) {
        std::string testo = "0000-00-00";
        for (int i = 3; i >= 0; --i, anno /= 10) testo[i] = static_cast<char>('0' + anno % 10);
        testo[5] = static_cast<char>('0' + mese / 10);
        testo[6] = static_cast<char>('0' + mese % 10);
        testo[8] = static_cast<char>('0' + giorno / 10);
        testo[9] = static_cast<char>('0' + giorno % 10);
        return testo;
    }
    char testo[48];
    std::snprintf(testo, sizeof testo, "%04lld-%02lld-%02lld", static_cast<long long>(anno),
                  static_cast<long long>(mese), static_cast<long long>(giorno));
    return testo;
}

/// The date text of year, month and day when that date exists.
std::optional<std::string> data_esistente(std::int64_t anno, std::int64_t mese, std::int64_t giorno) {
    if (anno < 0 || anno > 9999 || mese < 1 || mese > 12 || giorno < 1 || giorno > 31) return std::nullopt;
    // An impossible day such as 02-30 counts on into the next month.
    const auto civile = calcola_data_civile(calcola_numero_giorno(anno, mese, giorno));
    if (civile.anno != anno || civile.mese != mese || civile.giorno != giorno) return std::nullopt;
    return scrivi_data(anno, mese, giorno);
}

struct GiornoScritto {
    std::int64_t anno, mese, giorno;
};

/// A run of digits as a number; one too long for 64 bits counts as the
/// largest, which names no day either.
std::int64_t numero_di_cifre(std::string_view cifre) {
    return leggi_intero(cifre).value_or(std::numeric_limits<std::int64_t>::max());
}

/// Year, month and day as a text writes them in one of the date forms,
/// whether or not that day exists.
std::optional<GiornoScritto> giorno_scritto(std::string_view testo) {
    // A time after a capital T is dropped, and so is every word holding a
    // colon (10:30), wherever it stands. Splitting into words also trims.
    std::vector<std::string_view> senza_orari;
    for (const auto parola : parole(testo.substr(0, testo.find('T'))))
        if (parola.find(':') == std::string_view::npos) senza_orari.push_back(parola);

    if (senza_orari.size() == 1 && senza_orari[0].size() == 8 && solo_cifre(senza_orari[0])) {
        const auto t = senza_orari[0];
        return GiornoScritto{*leggi_intero(t.substr(0, 4)), *leggi_intero(t.substr(4, 2)),
                             *leggi_intero(t.substr(6, 2))};
    }

    std::vector<std::string_view> pezzi;
    for (const auto parola : senza_orari) {
        std::size_t inizio = 0;
        for (std::size_t i = 0; i <= parola.size(); ++i) {
            if (i < parola.size() && parola[i] != '-' && parola[i] != '/' && parola[i] != '.') continue;
            if (i > inizio) pezzi.push_back(parola.substr(inizio, i - inizio));
            inizio = i + 1;
        }
    }
    if (pezzi.size() != 3) return std::nullopt;
    for (const auto pezzo : pezzi)
        if (!solo_cifre(pezzo)) return std::nullopt;
    const auto numero = [&](int i) { return numero_di_cifre(pezzi[i]); };

    // Year first; a year of five digits or more is past every calendar day.
    if (pezzi[0].size() >= 4) return GiornoScritto{numero(0), numero(1), numero(2)};
    // Day first. A two-digit year is 2000 + YY, with no century window.
    if (pezzi[0].size() > 2 || pezzi[1].size() > 2) return std::nullopt;
    if (pezzi[2].size() == 4) return GiornoScritto{numero(2), numero(1), numero(0)};
    if (pezzi[2].size() == 2) return GiornoScritto{2000 + numero(2), numero(1), numero(0)};
    return std::nullopt;
}

}  // namespace

DataDigitata analizza_data_digitata(std::string_view testo) {
    const auto scritto = giorno_scritto(testo);
    if (!scritto) return {};
    auto data = data_esistente(scritto->anno, scritto->mese, scritto->giorno);
    const bool fuori_calendario = !data;
    return {std::move(data), fuori_calendario};
}

std::optional<std::string> normalizza_data(std::string_view testo) { return analizza_data_digitata(testo).data; }

std::optional<NumeroGiorno> converti_data_in_giorno(std::string_view testo) {
    // A stored date is already YYYY-MM-DD: read it without normalising it first.
    if (testo.size() == 10 && testo[4] == '-' && testo[7] == '-') {
        const auto anno = leggi_intero(testo.substr(0, 4));
        const auto mese = leggi_intero(testo.substr(5, 2));
        const auto giorno = leggi_intero(testo.substr(8, 2));
        if (anno && mese && giorno && *mese >= 1 && *mese <= 12 && *giorno >= 1 && *giorno <= 31) {
            const NumeroGiorno numero = calcola_numero_giorno(*anno, *mese, *giorno);
            const auto civile = calcola_data_civile(numero);
            if (civile.mese == *mese && civile.giorno == *giorno) return numero;
            return std::nullopt;
        }
    }
    const auto data = normalizza_data(testo);
    if (!data) return std::nullopt;
    const std::string_view t = *data;
    return calcola_numero_giorno(*leggi_intero(t.substr(0, 4)), *leggi_intero(t.substr(5, 2)),
                                 *leggi_intero(t.substr(8, 2)));
}

std::string converti_giorno_in_data(NumeroGiorno giorno) {
    const auto civile = calcola_data_civile(giorno);
    return scrivi_data(civile.anno, civile.mese, civile.giorno);
}

NumeroGiorno calcola_numero_giorno(std::int64_t anno, std::int64_t mese, std::int64_t giorno) {
    if (mese <= 2) --anno;
    const auto era = dividi_per_difetto(anno, 400);
    const auto anno_dell_era = anno - era * 400;
    const auto giorno_dell_anno = (153 * (mese > 2 ? mese - 3 : mese + 9) + 2) / 5 + giorno - 1;
    const auto giorno_dell_era = anno_dell_era * 365 + anno_dell_era / 4 - anno_dell_era / 100 + giorno_dell_anno;
    return era * kGiorniIn400Anni + giorno_dell_era - kGiorniDa0000_03_01;
}

DataCivile calcola_data_civile(NumeroGiorno giorno) {
    const auto z = giorno + kGiorniDa0000_03_01;
    const auto era = dividi_per_difetto(z, kGiorniIn400Anni);
    const auto giorno_dell_era = z - era * kGiorniIn400Anni;
    const auto anno_dell_era =
        (giorno_dell_era - giorno_dell_era / 1460 + giorno_dell_era / 36524 - giorno_dell_era / 146096) / 365;
    const auto giorno_dell_anno = giorno_dell_era - (365 * anno_dell_era + anno_dell_era / 4 - anno_dell_era / 100);
    const auto m = (5 * giorno_dell_anno + 2) / 153;
    const auto mese = static_cast<int>(m < 10 ? m + 3 : m - 9);
    return {anno_dell_era + era * 400 + (mese <= 2 ? 1 : 0), mese,
            static_cast<int>(giorno_dell_anno - (153 * m + 2) / 5 + 1)};
}

int indice_giorno_settimana(NumeroGiorno giorno) {
    const auto resto = (giorno + 3) % 7;
    return static_cast<int>(resto < 0 ? resto + 7 : resto);
}

std::string scrivi_ora_utc(std::chrono::system_clock::time_point istante) {
    const auto secondi =
        std::max<std::int64_t>(0, std::chrono::floor<std::chrono::seconds>(istante.time_since_epoch()).count());
    const auto civile = calcola_data_civile(secondi / kSecondiAlGiorno);
    const auto del_giorno = secondi % kSecondiAlGiorno;
    char testo[64];
    std::snprintf(testo, sizeof testo, "%sT%02lld:%02lld:%02lldZ",
                  scrivi_data(civile.anno, civile.mese, civile.giorno).c_str(),
                  static_cast<long long>(del_giorno / 3600), static_cast<long long>(del_giorno % 3600 / 60),
                  static_cast<long long>(del_giorno % 60));
    return testo;
}

namespace {

// The fixed moment in the system clock's ticks; kOrologioDiSistema when none.
constexpr auto kOrologioDiSistema = std::numeric_limits<std::chrono::system_clock::rep>::min();
std::atomic<std::chrono::system_clock::rep> ora_fissata{kOrologioDiSistema};

std::chrono::system_clock::time_point adesso() {
    const auto fissata = ora_fissata.load(std::memory_order_relaxed);
    if (fissata == kOrologioDiSistema) return std::chrono::system_clock::now();
    return std::chrono::system_clock::time_point(std::chrono::system_clock::duration(fissata));
}

}  // namespace

void fissa_ora_utc(std::optional<std::chrono::system_clock::time_point> istante) {
    ora_fissata.store(istante ? istante->time_since_epoch().count() : kOrologioDiSistema,
                      std::memory_order_relaxed);
}

std::string leggi_ora_utc() { return scrivi_ora_utc(adesso()); }

std::string leggi_data_oggi_utc() { return leggi_ora_utc().substr(0, 10); }

std::string richiedi_data(std::string_view testo) {
    auto data = normalizza_data(testo);
    if (!data) throw ErroreComando("data non valida: " + cita(testo));
    return std::move(*data);
}

std::optional<double> converti_durata_iso_in_ore(std::string_view testo) {
    testo = togli_spazi_ai_lati(testo);
    const bool negativa = testo.starts_with('-');
    if (negativa) testo.remove_prefix(1);
    if (!testo.starts_with("PT")) return std::nullopt;
    double ore = 0;
    std::size_t inizio = 2;
    for (std::size_t i = 2; i < testo.size(); ++i) {
        const char c = testo[i];
        if (c != 'H' && c != 'M' && c != 'S') continue;
        const auto numero = leggi_numero_decimale(testo.substr(inizio, i - inizio));
        if (!numero) return std::nullopt;
        ore += c == 'H' ? *numero : c == 'M' ? *numero / 60 : *numero / 3600;
        inizio = i + 1;
    }
    // What follows the last designator (the 30 of PT8H30) is ignored.
    if (!std::isfinite(ore)) return std::nullopt;
    // 0.0 - ore: -PT0H is zero, not a negative zero.
    return negativa ? 0.0 - ore : ore;
}

std::optional<std::string> converti_seriale_excel(double seriale) {
    // Serial 2958466 would be 10000-01-01, which no four-digit year writes.
    if (!std::isfinite(seriale) || seriale < 1 || seriale >= 2958466) return std::nullopt;
    auto giorni = static_cast<std::int64_t>(std::floor(seriale));
    // The 1900 system counts a 1900-02-29 that never existed.
    if (giorni == 60) return std::nullopt;
    if (giorni > 60) --giorni;
    // Serial 0 stands for 1899-12-31, 693900 days after 0000-03-01.
    return converti_giorno_in_data(giorni + 693900 - kGiorniDa0000_03_01);
}

}  // namespace orvanta
