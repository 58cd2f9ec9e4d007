/*
 * Sends commands to the real dispatcher with their arguments as JSON text and turns each outcome
 * into test expectations. A successful answer is also compared with the form declared in the
 * command table, while an expected failure hands back its error text. The expectations do not stop
 * the test, so callers get a value even after one fails.
 */
#include "tests/supporto/chiamata.hpp"

#include <gtest/gtest.h>

#include "app/comandi/tabella_comandi.hpp"
#include "app/comandi/tabella_servizi.hpp"
#include "tests/supporto/risposta_dichiarata.hpp"

namespace orvanta::test {

Json esito_ok(const std::string& nome, const Json& argomenti) {
    const EsitoComando esito = chiama_comando(nome, argomenti.dump());
    EXPECT_TRUE(esito.riuscito) << nome << ": " << esito.errore;
    // An answer written as text is parsed first, so both kinds go through the same check.
    Json valore = esito.scritto.empty() ? esito.valore : Json::parse(esito.scritto);
    // Every answer a test sees is also held to what its command declares.
    if (const auto* def = trova_comando(nome); esito.riuscito && def != nullptr) {
        const auto diff = difformita(valore, def->risposta.forma);
        std::string elenco;
        // Lists at most ten differences; the message still gives the full count.
        for (std::size_t i = 0; i < diff.size() && i < 10; ++i) elenco += "\n  " + diff[i];
        EXPECT_TRUE(diff.empty()) << nome << " answers unlike its declaration (" << diff.size() << "):" << elenco;
    }
    return valore;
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
