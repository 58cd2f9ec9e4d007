#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace orvanta {

/// The length of the well-formed UTF-8 sequence that starts at testo[pos]
/// (1 to 4 bytes), or 0 when the bytes there form none. Strict UTF-8: no
/// overlong forms, no surrogates, nothing above U+10FFFF.
std::size_t sequenza_utf8(std::string_view testo, std::size_t pos);

/// How many leading bytes of `testo` are well-formed UTF-8: the position of
/// the first bad byte, or the whole size.
std::size_t prefisso_utf8_valido(std::string_view testo);

/// Strict UTF-8 throughout.
bool utf8_valido(std::string_view testo);

/// Appends a character of the Basic Multilingual Plane (what 8-bit code
/// pages and UTF-16 units of the readers give) as UTF-8.
void aggiungi_utf8(std::string& fuori, char32_t c);

}  // namespace orvanta
