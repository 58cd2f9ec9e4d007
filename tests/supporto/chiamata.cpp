#include "tests/supporto/chiamata.hpp"

#include <gtest/gtest.h>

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

}  // namespace orvanta::test
