#pragma once
#include <optional>
#include <string_view>

namespace orvanta {

/// A number written in plain decimal notation: an optional sign, digits with
/// an optional point, an optional exponent; no blanks, no words such as inf
/// or nan, no hexadecimal. A value too large for a double gives no value, one
/// too small for it reads as zero.
std::optional<double> leggi_numero_decimale(std::string_view testo);

}  // namespace orvanta
