#include "tests/supporto/chiamata.hpp"

#include <gtest/gtest.h>

#include "app/comandi/tabella_servizi.hpp"

namespace orvanta::test {

Json esito_ok(const std::string& nome, const Json& argomenti) {
    const EsitoComando esito = chiama_comando(nome, argomenti.dump());
    EXPECT_TRUE(esito.riuscito) << nome << ": " << esito.errore;
    return esito.scritto.empty() ? esito.valore : Json::parse(esito.scritto);
}

std::string esito_errore(const std::string& nome, const Json& argomenti) {
    const EsitoComando esito = chiama_comando(nome, argomenti.dump());
    EXPECT_FALSE(esito.riuscito) << nome << " succeeded with " << esito.valore.dump();
    return esito.errore;
}

void scelto_nel_dialogo(const std::string& percorso) {
    const EsitoComando esito = smista_servizio_shell(
        "dialogo_salva", Json::object(), [&](const DefinizioneServizioShell&, const Json&) { return Json(percorso); });
    EXPECT_TRUE(esito.riuscito) << esito.errore;
}

}  // namespace orvanta::test
