#pragma once
// The logo a document carries inline: a PNG or JPEG image as a Base64 data
// URL, checked by its bytes, since a renamed GIF or any text under an image
// prefix would be stored and break the printed files later.
#include <cstddef>
#include <string_view>

namespace orvanta {

/// The largest logo data URL stored, prefix included, in bytes.
inline constexpr std::size_t kLogoMassimo = 1'400'000;

/// Refuses a logo that is not "data:image/png;base64," or
/// "data:image/jpeg;base64," followed by standard Base64 (padding optional)
/// of bytes opening with that format's signature, or one longer than
/// kLogoMassimo, with the register's messages.
void controlla_logo(std::string_view data_url);

}  // namespace orvanta
