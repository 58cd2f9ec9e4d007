#pragma once
#include <string_view>

namespace orvanta {

/// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool utf8_valido(std::string_view testo);

}  // namespace orvanta
