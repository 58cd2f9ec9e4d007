#pragma once
#include <string>
#include <string_view>

namespace orvanta {

/// `testo` without leading and trailing white space, Unicode's White_Space
/// included (no-break and ideographic spaces and the like): what users type
/// as names and codes is stored and compared this way.
std::string rifila(std::string_view testo);

}  // namespace orvanta
