#pragma once
#include <optional>
#include <string>

namespace orvanta::shell {

/// The desktop's colour-scheme preference, "dark" or "light", read from the
/// settings portal on the session bus; no value when the desktop has none
/// or cannot be asked.
std::optional<std::string> leggi_tema_desktop();

}  // namespace orvanta::shell
