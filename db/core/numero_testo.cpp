#include "db/core/numero_testo.hpp"

#include <charconv>
#include <cmath>
#include <cstdint>

#include "db/core/testo.hpp"

namespace orvanta {
namespace {

/// Whether a decimal text that the double range cannot hold lies above it
/// (rather than below): its first significant digit stands at a positive
/// power of ten. `t` is already known to be well formed.
bool oltre_il_massimo(std::string_view t) {
    long long posizione = 0;  // power of ten of the first significant digit, plus one
    bool significativa = false;
    bool dopo_il_punto = false;
    std::size_t i = 0;
    for (; i < t.size() && t[i] != 'e' && t[i] != 'E'; ++i) {
        if (t[i] == '.') {
            dopo_il_punto = true;
        } else if (!significativa) {
            if (t[i] != '0') significativa = true, posizione += dopo_il_punto ? 0 : 1;
            else if (dopo_il_punto) --posizione;
        } else if (!dopo_il_punto) {
            ++posizione;
        }
    }
    long long esponente = 0;
    if (i < t.size()) {
        ++i;
        const bool negativo = t[i] == '-';
        if (t[i] == '+' || t[i] == '-') ++i;
        for (; i < t.size() && esponente < 1'000'000'000; ++i) esponente = esponente * 10 + (t[i] - '0');
        if (negativo) esponente = -esponente;
    }
    return posizione + esponente > 0;
}

constexpr double kPotenzeDiDieci[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

}  // namespace

std::optional<double> leggi_numero_decimale(std::string_view t) {
    bool negativo = false;
    if (!t.empty() && (t.front() == '+' || t.front() == '-')) {
        negativo = t.front() == '-';
        t.remove_prefix(1);
    }
    // Digits with an optional point, at least one digit, then an optional
    // exponent with at least one digit.
    // The digits are gathered on the way as a whole number: it wraps past
    // 19 digits, but is used only up to 15.
    std::size_t i = 0;
    std::size_t cifre = 0;
    std::size_t decimali = 0;
    std::uint64_t intero = 0;
    const auto leggi_cifre = [&] {
        std::size_t lette = 0;
        for (; i < t.size() && cifra_decimale(t[i]); ++i, ++lette)
            intero = intero * 10 + static_cast<std::uint64_t>(t[i] - '0');
        return lette;
    };
    cifre += leggi_cifre();
    if (i < t.size() && t[i] == '.') {
        ++i;
        decimali = leggi_cifre();
        cifre += decimali;
    }
    if (cifre == 0) return std::nullopt;
    // Up to 15 digits and no exponent, as cells hold numbers: the digits and
    // the power of ten are exact doubles, so their quotient is the double
    // nearest the text, as from_chars gives it, without its general path.
    if (i == t.size() && cifre <= 15) {
        const double valore = static_cast<double>(intero) / kPotenzeDiDieci[decimali];
        return negativo ? -valore : valore;
    }
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
        const std::size_t inizio = i;
        while (i < t.size() && cifra_decimale(t[i])) ++i;
        if (i == inizio) return std::nullopt;
    }
    if (i != t.size()) return std::nullopt;

    double valore = 0;
    const auto [fine, errore] = std::from_chars(t.data(), t.data() + t.size(), valore);
    if (errore == std::errc::result_out_of_range) {
        if (oltre_il_massimo(t)) return std::nullopt;
        valore = 0;
    } else if (errore != std::errc{} || fine != t.data() + t.size()) {
        return std::nullopt;
    }
    if (!std::isfinite(valore)) return std::nullopt;
    return negativo ? -valore : valore;
}

}  // namespace orvanta
