/*
 * Looks a field up in a fixed table and returns its whole group as a view over constants, which
 * stays valid after the call.
 */
#include "sync/campi_insieme.hpp"

#include <algorithm>
#include <array>

namespace orvanta {
namespace {

struct Gruppo {
    std::string_view entita;
    std::span<const std::string_view> campi;  // the one a conflict is named after first
};

constexpr std::array<std::string_view, 4> kChiusura = {"state", "closed_at", "verified_by", "verified_at"};
constexpr std::array<std::string_view, 2> kDecisione = {"state", "note"};

constexpr std::array<Gruppo, 3> kGruppi = {Gruppo{"punch_item", kChiusura}, Gruppo{"open_point", kChiusura},
                                           Gruppo{"progress_entry", kDecisione}};

}  // namespace

std::span<const std::string_view> campi_insieme(std::string_view entita, std::string_view campo) {
    // Entity and field must both match: "note" leads to a group for a progress_entry but to none
    // for a punch_item.
    for (const Gruppo& g : kGruppi)
        if (g.entita == entita && std::find(g.campi.begin(), g.campi.end(), campo) != g.campi.end()) return g.campi;
    return {};
}

}  // namespace orvanta
