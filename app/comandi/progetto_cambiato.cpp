/*
 * Takes the path straight from the call's body after a success; any effect other than Lettura
 * counts as a change, even if the command happened to alter nothing.
 */
#include "app/comandi/progetto_cambiato.hpp"

#include "app/comandi/tabella_comandi.hpp"

namespace orvanta {

std::optional<std::string> progetto_cambiato(std::string_view nome, const Json& corpo, const EsitoComando& esito) {
    if (!esito.riuscito) return std::nullopt;
    const DefinizioneComando* def = trova_comando(nome);
    if (def == nullptr || def->effetto == Effetto::Lettura || !corpo.is_object()) return std::nullopt;
    const auto percorso = corpo.find("percorso");
    if (percorso == corpo.end() || !percorso->is_string()) return std::nullopt;
    return percorso->get<std::string>();
}

}  // namespace orvanta
