#pragma once
// The command frame: one call in, exactly one answer out.
#include <optional>
#include <string>
#include <string_view>

#include "db/core/json.hpp"

namespace orvanta {

struct EsitoComando {
    bool riuscito = false;
    Json valore;         // the result, when riuscito
    std::string errore;  // the error text otherwise
};

/// Runs the command `nome` on the argument body; nullopt when `nome` is not
/// one of the application's commands. Never throws. `corpo_binario` marks a
/// call that carried raw bytes, which no command accepts.
std::optional<EsitoComando> smista_comando(std::string_view nome, const Json& corpo, bool corpo_binario = false);

/// The argument body of a call as a transport sends it: a text that is not
/// JSON reads as no arguments at all.
Json leggi_corpo(std::string_view corpo_json);

/// What every transport answers: smista_comando on the body leggi_corpo
/// reads, with an unknown name answered "Command {} not found".
EsitoComando chiama_comando(std::string_view nome, std::string_view corpo_json);

}  // namespace orvanta
