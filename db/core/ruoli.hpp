#pragma once
// Actions reserved to roles. The back end keeps no signed-in user: the page
// sends the acting user's id as `attoreId` and these checks look it up.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "db/core/connessione.hpp"

namespace orvanta {

inline constexpr std::string_view kRuoli[] = {"project_engineer", "supervisore", "coordinatore_piano",
                                              "amministratore"};

/// The acting user's display name when they hold any of `ruoli`.
std::string richiedi_ruoli(Connessione& conn, std::optional<int64_t> attore_id,
                           const std::vector<std::string_view>& ruoli);

/// The acting user's display name when they are the plan coordinator.
std::string richiedi_coordinatore_piano(Connessione& conn, std::optional<int64_t> attore_id);

}  // namespace orvanta
