#pragma once
// The one kind of failure a command can have: a text shown to the user as it
// stands. Back-end code throws it; the dispatcher turns it into the answer.
#include <stdexcept>
#include <string>

namespace orvanta {

struct ErroreComando : std::runtime_error {
    explicit ErroreComando(const std::string& testo) : std::runtime_error(testo) {}
};

/// A fault of the program, not of the call: code broke one of its own rules
/// (a command read an argument it does not declare, or a connection it does
/// not open). It is answered like any failure, "errore interno: …", so the
/// tests that drive the command see it; it never ends the process.
struct ErroreInterno : std::logic_error {
    explicit ErroreInterno(const std::string& testo) : std::logic_error("errore interno: " + testo) {}
};

}  // namespace orvanta
