#pragma once
#include <string>
#include <string_view>

namespace orvanta {

/// SHA-256 of the bytes as 64 lower-case hexadecimal digits.
std::string sha256_esadecimale(std::string_view dati);

}  // namespace orvanta
