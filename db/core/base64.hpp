#pragma once
// Standard Base64 (RFC 4648 alphabet, '=' padding required and canonical).
#include <string>
#include <string_view>

namespace orvanta {

/// Decodes `testo`; throws ErroreComando with the decoder's message
/// ("Invalid symbol {}, offset {}.", "Invalid last symbol {}, offset {}.",
/// "Invalid input length: {}", "Invalid padding").
std::string decodifica_base64(std::string_view testo);

/// The same decoder for texts that may leave their closing '=' out, as
/// data URLs written by other programs sometimes do.
std::string decodifica_base64_padding_facoltativo(std::string_view testo);

}  // namespace orvanta
