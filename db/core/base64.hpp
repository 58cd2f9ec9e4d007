#pragma once
// Standard Base64 (RFC 4648 alphabet, '=' padding required and canonical).
#include <string>
#include <string_view>

namespace orvanta {

/// Decodes `testo`; throws ErroreComando with the decoder's message
/// ("Invalid symbol {}, offset {}.", "Invalid last symbol {}, offset {}.",
/// "Invalid input length: {}", "Invalid padding").
std::string decodifica_base64(std::string_view testo);

}  // namespace orvanta
