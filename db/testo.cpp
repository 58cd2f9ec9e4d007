/*
 * Trims spaces, tabs and line breaks from both ends of a text into a new string; a text made only
 * of them becomes empty.
 */
#include "db/testo.hpp"

namespace orvanta {

std::string rifila(std::string_view testo) {
    constexpr std::string_view kSpazi = " \t\n\r\v\f";
    const auto inizio = testo.find_first_not_of(kSpazi);
    if (inizio == std::string_view::npos) return {};
    const auto fine = testo.find_last_not_of(kSpazi);
    return std::string(testo.substr(inizio, fine - inizio + 1));
}

}  // namespace orvanta
