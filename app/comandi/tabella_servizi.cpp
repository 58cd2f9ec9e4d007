/*
 * Holds the fixed table that ties each service name to its enum value and dismissal answer, and
 * runs a requested service through it. The name is matched exactly, the matching row and the
 * arguments go to the caller's executor, and esito_di turns the outcome into the reply. A path
 * from the save dialog is also recorded on the way out.
 */
#include "app/comandi/tabella_servizi.hpp"

#include "app/comandi/sostituzioni_confermate.hpp"
#include "db/core/testo.hpp"

namespace orvanta {

const std::vector<DefinizioneServizioShell>& servizi_shell() {
    using S = ServizioShell;
    static const std::vector<DefinizioneServizioShell> servizi = {
        {"dialogo_apri", S::DialogoApri, nullptr},
        {"dialogo_salva", S::DialogoSalva, nullptr},
        {"messaggio", S::Messaggio, nullptr},
        {"domanda", S::Domanda, false},
        {"apri_finestra", S::ApriFinestra, nullptr},
        {"imposta_titolo", S::ImpostaTitolo, nullptr},
        {"apri_url", S::ApriUrl, nullptr},
        {"mostra_in_cartella", S::MostraInCartella, nullptr},
        {"chiudi_finestra", S::ChiudiFinestra, nullptr},
        {"consegna_finestra", S::ConsegnaFinestra, nullptr},
    };
    return servizi;
}

EsitoComando smista_servizio_shell(std::string_view nome, const Json& argomenti, const EsecutoreServizio& esegui) {
    for (const auto& def : servizi_shell()) {
        if (def.nome != nome) continue;
        return esito_di([&] {
            Json esito = esegui(def, argomenti);
            // Runs only after esegui has returned, so a dialog that throws records nothing; a
            // dismissed one answers null, which is not a string.
            if (def.servizio == ServizioShell::DialogoSalva && esito.is_string())
                ricorda_sostituzione_confermata(esito.get<std::string>());
            return esito;
        });
    }
    return EsitoComando{false, nullptr, "servizio " + cita(nome) + " sconosciuto"};
}

}  // namespace orvanta
