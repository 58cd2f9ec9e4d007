// Which project a call changed: what the other windows of the application
// are told to reload.
#include <gtest/gtest.h>

#include "app/comandi/progetto_cambiato.hpp"
#include "tests/supporto/progetto_prova.hpp"

namespace orvanta {
namespace {

std::optional<std::string> dopo(const std::string& nome, const Json& corpo) {
    return progetto_cambiato(nome, corpo, chiama_comando(nome, corpo.dump()));
}

TEST(ProgettoCambiato, SoloUnaScritturaRiuscitaNominaIlSuoProgetto) {
    test::ProgettoProva p;
    EXPECT_EQ(dopo("crea_wbs", p.argomenti({{"codice", "1"}, {"nome", "Scavi"}})), p.percorso());
    EXPECT_EQ(dopo("imposta_budget_wbs", p.argomenti({{"codice", "1"}, {"budget", 850000.0}})), p.percorso());
    // Reads, refused writes and names that are not commands change nothing.
    EXPECT_EQ(dopo("wbs_elenco", p.argomenti()), std::nullopt);
    EXPECT_EQ(dopo("crea_wbs", p.argomenti({{"codice", "1"}, {"nome", "Di nuovo"}})), std::nullopt);
    EXPECT_EQ(dopo("crea_wbs", p.argomenti({{"codice", 1}})), std::nullopt);
    EXPECT_EQ(dopo("crea_wbz", p.argomenti({{"codice", "2"}, {"nome", "Altro"}})), std::nullopt);
    EXPECT_EQ(progetto_cambiato("crea_wbs", nullptr, EsitoComando{true, nullptr, ""}), std::nullopt);
}

}  // namespace
}  // namespace orvanta
