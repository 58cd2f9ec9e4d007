#pragma once

namespace orvanta {

/// Builds the shell, opens the window `main` on the page and runs the GTK
/// main loop until the last window closes; then the process ends.
[[noreturn]] void avvia_applicazione();

}  // namespace orvanta
