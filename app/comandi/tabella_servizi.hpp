#pragma once
// The shell's services the page calls beside the commands: file, message and
// question dialogs, windows, the URL opener. Declared once here; the desktop
// shell runs them with GTK, the test bridge answers them from a queue.
#include <functional>
#include <string_view>
#include <vector>

#include "app/comandi/dispatcher.hpp"

namespace orvanta {

enum class ServizioShell {
    DialogoApri,
    DialogoSalva,
    Messaggio,
    Domanda,
    ApriFinestra,
    ImpostaTitolo,
    ApriUrl,
    MostraInCartella,
    ChiudiFinestra,
    ConsegnaFinestra,
};

struct DefinizioneServizioShell {
    std::string_view nome;
    ServizioShell servizio;
    Json senza_risposta;  // the answer of a user who dismisses it: no file, "no"
};

const std::vector<DefinizioneServizioShell>& servizi_shell();

/// Runs the service `nome` through `esegui` and answers as a command does:
/// "servizio {} sconosciuto" for a name that is not a service, the error
/// text of whatever `esegui` throws. Never throws.
using EsecutoreServizio = std::function<Json(const DefinizioneServizioShell&, const Json& argomenti)>;
EsitoComando smista_servizio_shell(std::string_view nome, const Json& argomenti, const EsecutoreServizio& esegui);

}  // namespace orvanta
