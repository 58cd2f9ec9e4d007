#pragma once
// Calling commands in tests exactly as the page does: through the real dispatcher.
#include <string>

#include "app/comandi/dispatcher.hpp"

namespace orvanta::test {

/// The command's result; fails the test with the error text when it fails.
Json esito_ok(const std::string& nome, const Json& argomenti);

/// The command's error text; fails the test when the command succeeds.
std::string esito_errore(const std::string& nome, const Json& argomenti);

/// The save dialog answering `percorso`, as a user who chose it (and agreed
/// to replace a file there) would: the next write there may replace it.
void scelto_nel_dialogo(const std::string& percorso);

}  // namespace orvanta::test
