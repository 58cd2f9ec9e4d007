#include "db/core/testo.hpp"

#include <cstdint>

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
    if (lunghezza != static_cast<std::size_t>(attesi) + 1) return 0xFFFF;
    for (int i = 1; i <= attesi; ++i) {
        const auto b = static_cast<unsigned char>(testo[inizio + i]);
        if (!continuazione(b)) return 0xFFFF;
        c = (c << 6) | (b & 0x3F);
    }
    constexpr char32_t kMinimo[] = {0, 0x80, 0x800, 0x10000};
    return c < kMinimo[attesi] ? 0xFFFF : c;  // an overlong form is no character
}

std::size_t lunghezza_sequenza(unsigned char b0) {
    if (b0 < 0x80) return 1;
    if ((b0 & 0xE0) == 0xC0) return 2;
    if ((b0 & 0xF0) == 0xE0) return 3;
    if ((b0 & 0xF8) == 0xF0) return 4;
    return 1;
}

}  // namespace

std::string rifila(std::string_view testo) {
    std::size_t inizio = 0;
    while (inizio < testo.size()) {
        const std::size_t n = lunghezza_sequenza(static_cast<unsigned char>(testo[inizio]));
        if (inizio + n > testo.size() || !spazio(decodifica(testo, inizio, n))) break;
        inizio += n;
    }
    std::size_t fine = testo.size();
    while (fine > inizio) {
        // Back to the first byte of the last character (at most three continuation bytes).
        std::size_t primo = fine - 1;
        while (primo > inizio && fine - primo < 4 && continuazione(static_cast<unsigned char>(testo[primo]))) --primo;
        if (!spazio(decodifica(testo, primo, fine - primo))) break;
        fine = primo;
    }
    return std::string(testo.substr(inizio, fine - inizio));
}

}  // namespace orvanta
