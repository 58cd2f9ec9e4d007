#pragma once
// Which project file a call has changed, so that every window showing that
// project can reload what it shows.
#include <optional>
#include <string>
#include <string_view>

#include "app/comandi/dispatcher.hpp"

namespace orvanta {

/// The `percorso` of a call of `nome` that succeeded and is declared to write
/// its project file; nullopt for a read, a failure or a name that is not a
/// command.
std::optional<std::string> progetto_cambiato(std::string_view nome, const Json& corpo, const EsitoComando& esito);

}  // namespace orvanta
