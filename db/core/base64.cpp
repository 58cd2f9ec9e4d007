/*
 * Turns Base64 text into bytes, accepting only one spelling for each byte sequence. The strict
 * decoder strips the padding, checks symbols, length and padding in that order, then gathers 6
 * bits per symbol and emits a byte whenever 8 are ready. The lenient entry only completes missing
 * padding and leaves every check to the strict one.
 */
#include "db/core/base64.hpp"

#include <array>
#include <cstdint>

#include "db/core/errore.hpp"

namespace orvanta {
namespace {

constexpr std::array<int, 256> kValori = [] {
    std::array<int, 256> t{};
    // -1 marks a byte outside the alphabet; '=' stays -1 too, so one found before the closing run
    // is an invalid symbol.
    t.fill(-1);
    const char* alfabeto = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (int i = 0; i < 64; ++i) t[static_cast<unsigned char>(alfabeto[i])] = i;
    return t;
}();

[[noreturn]] void simbolo_non_valido(unsigned char c, std::size_t pos) {
    throw ErroreComando("Invalid symbol " + std::to_string(c) + ", offset " + std::to_string(pos) + ".");
}

}  // namespace

std::string decodifica_base64(std::string_view testo) {
    // Symbols end where the padding starts; padding may only close the text.
    std::size_t simboli = testo.size();
    while (simboli > 0 && testo[simboli - 1] == '=') --simboli;
    for (std::size_t i = 0; i < simboli; ++i) {
        auto c = static_cast<unsigned char>(testo[i]);
        if (kValori[c] < 0) simbolo_non_valido(c, i);
    }
    const std::size_t resto = simboli % 4;
    // A lone last symbol carries 6 bits, too few for a byte.
    if (resto == 1) throw ErroreComando("Invalid input length: " + std::to_string(simboli));
    const std::size_t padding = testo.size() - simboli;
    // Two symbols over need "==", three need "=".
    const std::size_t padding_atteso = resto == 0 ? 0 : 4 - resto;
    if (padding != padding_atteso) throw ErroreComando("Invalid padding");

    std::string uscita;
    uscita.reserve(simboli / 4 * 3 + 2);
    uint32_t accumulo = 0;
    int bit = 0;
    for (std::size_t i = 0; i < simboli; ++i) {
        // Old bits run off the top of the 32-bit value harmlessly, as at most 12 pending bits are
        // ever read. "TWE=" gives 19, 22, 4: 18 bits, so 'M', 'a' and two zero bits left. "TWF="
        // leaves 01 and is refused below.
        accumulo = (accumulo << 6) | static_cast<uint32_t>(kValori[static_cast<unsigned char>(testo[i])]);
        bit += 6;
        if (bit >= 8) {
            bit -= 8;
            uscita.push_back(static_cast<char>((accumulo >> bit) & 0xFF));
        }
    }
    // The bits left over after the last byte must be zero in a canonical text.
    if (bit > 0 && (accumulo & ((1u << bit) - 1)) != 0) {
        auto c = static_cast<unsigned char>(testo[simboli - 1]);
        throw ErroreComando("Invalid last symbol " + std::to_string(c) + ", offset " + std::to_string(simboli - 1) +
                            ".");
    }
    return uscita;
}

std::string decodifica_base64_padding_facoltativo(std::string_view testo) {
    std::size_t simboli = testo.size();
    while (simboli > 0 && testo[simboli - 1] == '=') --simboli;
    // A text that brings its padding is held to it; one without gets it.
    if (simboli != testo.size() || simboli % 4 == 0) return decodifica_base64(testo);
    std::string completo(testo);
    // "TWE" gets one '='. Five symbols get three, and the strict decoder then refuses the length.
    completo.append(4 - simboli % 4, '=');
    return decodifica_base64(completo);
}

}  // namespace orvanta
