/*
 * Trims, checks and quotes UTF-8 text typed by users or taken from outside. The routines that
 * prepare names and free texts for storing trim first and then look for control characters, so a
 * trailing line break is dropped, not refused. The control scans and cita advance one whole
 * sequence at a time, as measured by sequenza_utf8, or one byte where it finds none; only cita
 * replaces malformed bytes. Trimming has its own small decoder and works inwards from both ends.
 */
#include "db/core/testo.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "db/core/errore.hpp"
#include "db/core/testo_utf8.hpp"

namespace orvanta {
namespace {

// The characters of Unicode's White_Space property.
bool spazio(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000;
}

bool continuazione(unsigned char b) { return (b & 0xC0) == 0x80; }

// The code point of the well-formed sequence testo[inizio, inizio + lunghezza),
// or U+FFFF (no white space) for anything else.
char32_t decodifica(std::string_view testo, std::size_t inizio, std::size_t lunghezza) {
    const auto b0 = static_cast<unsigned char>(testo[inizio]);
    int attesi = 0;
    char32_t c = 0;
    if (b0 < 0x80) return b0;
    if ((b0 & 0xE0) == 0xC0) {
        attesi = 1;
        c = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        attesi = 2;
        c = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        attesi = 3;
        c = b0 & 0x07;
    } else {
        return 0xFFFF;
    }
    // With the lengths equal, the loop below stays inside the given range.
    if (lunghezza != static_cast<std::size_t>(attesi) + 1) return 0xFFFF;
    for (int i = 1; i <= attesi; ++i) {
        const auto b = static_cast<unsigned char>(testo[inizio + i]);
        if (!continuazione(b)) return 0xFFFF;
        // For C2 A0: 0x02 << 6 | 0x20 = 0xA0, the no-break space.
        c = (c << 6) | (b & 0x3F);
    }
    // Indexed by the number of continuation bytes: C0 A0 would decode to 0x20, below 0x80, and so
    // is not taken for a blank.
    constexpr char32_t kMinimo[] = {0, 0x80, 0x800, 0x10000};
    return c < kMinimo[attesi] ? 0xFFFF : c;  // an overlong form is no character
}

// The length announced by the lead byte alone; a byte that cannot lead counts as 1, and decodifica
// then answers U+FFFF, which ends the trimming.
std::size_t lunghezza_sequenza(unsigned char b0) {
    if (b0 < 0x80) return 1;
    if ((b0 & 0xE0) == 0xC0) return 2;
    if ((b0 & 0xF0) == 0xE0) return 3;
    if ((b0 & 0xF8) == 0xF0) return 4;
    return 1;
}

// The control character that the well-formed sequence of `n` bytes at
// testo[pos] encodes, or -1: C0 and DEL take one byte, C1 two (C2 80..9F).
int controllo(std::string_view testo, std::size_t pos, std::size_t n) {
    const auto b0 = static_cast<unsigned char>(testo[pos]);
    if (n == 1) return b0 < 0x20 || b0 == 0x7F ? b0 : -1;
    if (n == 2 && b0 == 0xC2) {
        const auto b1 = static_cast<unsigned char>(testo[pos + 1]);
        // After C2 the second byte equals the code point: C2 85 is U+0085, and from A0 up nothing
        // is a control.
        if (b1 < 0xA0) return b1;
    }
    return -1;
}

std::string come_escape(int c) {
    switch (c) {
        case '\n': return "\\n";
        case '\r': return "\\r";
        case '\t': return "\\t";
        default: {
            char testo[16];
            std::snprintf(testo, sizeof testo, "\\u%04x", static_cast<unsigned>(c));
            return testo;
        }
    }
}

}  // namespace

namespace {

// Line breaks and tabs are how a multi-line text is written.
bool a_capo_o_tabulazione(int c) { return c == '\n' || c == '\r' || c == '\t'; }

void rifiuta_controlli(std::string_view testo, std::string_view etichetta, bool multi_riga) {
    for (std::size_t pos = 0; pos < testo.size();) {
        // sequenza_utf8 answers 0 for malformed bytes; counting them as 1 keeps the loop moving.
        const std::size_t n = std::max<std::size_t>(sequenza_utf8(testo, pos), 1);
        const int c = controllo(testo, pos, n);
        if (c >= 0 && !(multi_riga && a_capo_o_tabulazione(c)))
            throw ErroreComando(std::string(etichetta) + " non può contenere caratteri di controllo");
        pos += n;
    }
}

}  // namespace

void rifiuta_caratteri_di_controllo(std::string_view testo, std::string_view etichetta) {
    rifiuta_controlli(testo, etichetta, false);
}

void rifiuta_caratteri_di_controllo_tranne_a_capo(std::string_view testo, std::string_view etichetta) {
    rifiuta_controlli(testo, etichetta, true);
}

std::string senza_caratteri_di_controllo(std::string_view testo) {
    std::string pulito;
    pulito.reserve(testo.size());
    for (std::size_t pos = 0; pos < testo.size();) {
        const std::size_t n = std::max<std::size_t>(sequenza_utf8(testo, pos), 1);
        // One underscore per character, so a two-byte C1 control shrinks to one byte; malformed
        // bytes are copied unchanged.
        if (controllo(testo, pos, n) >= 0) pulito += '_';
        else pulito.append(testo.substr(pos, n));
        pos += n;
    }
    return pulito;
}

std::string testo_libero(std::string_view testo, std::string_view etichetta) {
    std::string pulito = rifila(testo);
    rifiuta_caratteri_di_controllo_tranne_a_capo(pulito, etichetta);
    return pulito;
}

std::string nome_o_codice(std::string_view testo, std::string_view etichetta) {
    std::string pulito = rifila(testo);
    rifiuta_caratteri_di_controllo(pulito, etichetta);
    return pulito;
}

std::string cita(std::string_view testo, std::size_t massimo) {
    std::string esito;
    std::size_t caratteri = 0;
    for (std::size_t pos = 0; pos < testo.size(); ++caratteri) {
        // Tested while text remains, so the mark appears only when something is cut: with massimo
        // 3, abc stays whole and abcd becomes abc….
        if (caratteri == massimo) {
            esito += "…";
            break;
        }
        const std::size_t n = sequenza_utf8(testo, pos);
        if (n == 0) {
            esito += "\xEF\xBF\xBD";
            ++pos;
            continue;
        }
        // An escape counts as one character of the input, so the result can be longer than
        // `massimo`.
        if (const int c = controllo(testo, pos, n); c >= 0) {
            esito += come_escape(c);
        } else {
            esito.append(testo.substr(pos, n));
        }
        pos += n;
    }
    return esito;
}

std::string rifila(std::string_view testo) { return std::string(rifila_vista(testo)); }

std::string_view rifila_vista(std::string_view testo) {
    // Most texts start and end with a letter or digit: nothing to decode.
    const auto ascii_pieno = [](char c) { return c > 0x20 && c < 0x7F; };
    if (testo.empty() || (ascii_pieno(testo.front()) && ascii_pieno(testo.back()))) return testo;
    std::size_t inizio = 0;
    while (inizio < testo.size()) {
        const std::size_t n = lunghezza_sequenza(static_cast<unsigned char>(testo[inizio]));
        // A sequence that would run past the end stops the trimming before decodifica reads beyond
        // the text.
        if (inizio + n > testo.size() || !spazio(decodifica(testo, inizio, n))) break;
        inizio += n;
    }
    std::size_t fine = testo.size();
    // `fine` never goes below `inizio`, so a text of blanks only ends as an empty view. For the
    // letter a followed by C2 A0, `primo` moves back from A0 to C2, the pair decodes to a no-break
    // space, and `fine` drops from 3 to 1.
    while (fine > inizio) {
        // Back to the first byte of the last character (at most three continuation bytes).
        std::size_t primo = fine - 1;
        while (primo > inizio && fine - primo < 4 && continuazione(static_cast<unsigned char>(testo[primo]))) --primo;
        if (!spazio(decodifica(testo, primo, fine - primo))) break;
        fine = primo;
    }
    return testo.substr(inizio, fine - inizio);
}

std::optional<std::string> testo_facoltativo(const std::optional<std::string>& testo) {
    if (!testo) return std::nullopt;
    std::string rifilato = rifila(*testo);
    if (rifilato.empty()) return std::nullopt;
    return rifilato;
}

// Compares exact bytes: case and blanks count.
bool tra_ammessi(std::string_view valore, std::span<const std::string_view> ammessi) {
    return std::find(ammessi.begin(), ammessi.end(), valore) != ammessi.end();
}

}  // namespace orvanta
