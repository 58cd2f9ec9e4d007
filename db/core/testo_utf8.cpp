/*
 * Checks UTF-8 by decoding it, and writes code points back as UTF-8. sequenza_utf8 judges one
 * character; prefisso_utf8_valido walks a text with it, passing over ASCII by itself, and
 * utf8_valido asks whether that walk reached the end, so an empty text is valid. Nothing is kept
 * between calls.
 */
#include "db/core/testo_utf8.hpp"

#include <bit>
#include <cstdint>
#include <cstring>

namespace orvanta {

std::size_t sequenza_utf8(std::string_view testo, std::size_t pos) {
    // pos must be below testo.size(): the first byte is read without a check.
    const auto* p = reinterpret_cast<const unsigned char*>(testo.data()) + pos;
    const std::size_t resto = testo.size() - pos;
    const unsigned char c = *p;
    if (c < 0x80) return 1;
    std::size_t seguiti;
    uint32_t punto;
    uint32_t minimo;
    if ((c & 0xE0) == 0xC0) {
        seguiti = 1, punto = c & 0x1F, minimo = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
        seguiti = 2, punto = c & 0x0F, minimo = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
        seguiti = 3, punto = c & 0x07, minimo = 0x10000;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is refused before its missing bytes are read.
    if (resto <= seguiti) return 0;
    for (std::size_t i = 1; i <= seguiti; ++i) {
        if ((p[i] & 0xC0) != 0x80) return 0;
        punto = (punto << 6) | (p[i] & 0x3F);
    }
    // The smallest value each length may carry bars overlong forms: C0 80 decodes to 0, below
    // 0x80. E2 82 AC gives 2, then 130, then 8364 (U+20AC), and passes.
    if (punto < minimo || punto > 0x10FFFF || (punto >= 0xD800 && punto <= 0xDFFF)) return 0;
    return seguiti + 1;
}

std::size_t prefisso_utf8_valido(std::string_view testo) {
    std::size_t pos = 0;
    while (pos < testo.size()) {
        // Most text is ASCII: eight bytes at a time while none has its high
        // bit, and straight to the first byte that has it.
        std::uint64_t otto;
        if (testo.size() - pos >= sizeof otto) {
            std::memcpy(&otto, testo.data() + pos, sizeof otto);
            // If byte 3 is the first with its high bit set, that is bit 31, and 31 / 8 moves pos
            // on by 3.
            const std::uint64_t alti = otto & 0x8080808080808080ULL;
            if (alti == 0) {
                pos += sizeof otto;
                continue;
            }
            // Read little-endian, the lowest high bit is the first such byte's.
            if constexpr (std::endian::native == std::endian::little)
                pos += static_cast<std::size_t>(std::countr_zero(alti)) / 8;
        }
        const auto c = static_cast<unsigned char>(testo[pos]);
        if (c < 0x80) {
            ++pos;
            continue;
        }
        const std::size_t n = sequenza_utf8(testo, pos);
        if (n == 0) break;
        pos += n;
    }
    return pos;
}

bool utf8_valido(std::string_view testo) { return prefisso_utf8_valido(testo) == testo.size(); }

void aggiungi_utf8(std::string& fuori, char32_t c) {
    if (c < 0x80) {
        fuori += static_cast<char>(c);
    } else if (c < 0x800) {
        // 0xE9 gives 0xC0 | 3 and 0x80 | 0x29, the bytes C3 A9.
        fuori += static_cast<char>(0xC0 | (c >> 6));
        fuori += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        fuori += static_cast<char>(0xE0 | (c >> 12));
        fuori += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        fuori += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace orvanta
