#pragma once
// The one kind of failure a command can have: a text shown to the user as it
// stands. Back-end code throws it; the dispatcher turns it into the answer.
#include <stdexcept>
#include <string>

namespace orvanta {

struct ErroreComando : std::runtime_error {
    explicit ErroreComando(const std::string& testo) : std::runtime_error(testo) {}
};

}  // namespace orvanta
