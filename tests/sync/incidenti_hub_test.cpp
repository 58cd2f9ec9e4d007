// Accidents to the hub folder between pushes: an old package copied into
// applied/ under a new revision, and a hub database put back from an older
// copy. Nothing is taken that should not be, and the revision line goes on.
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "db/core/apertura.hpp"
#include "sync/hub.hpp"
#include "sync/orchestrazione.hpp"
#include "sync/trasporto.hpp"
#include "tests/supporto/chiamata.hpp"
#include "tests/supporto/sync_prova.hpp"

namespace orvanta {
namespace {

namespace fs = std::filesystem;
using test::esito_errore;
using test::esito_ok;

Json argomenti(const std::string& copia) { return {{"percorso", copia}}; }

int64_t push(const std::string& copia) {
    return esito_ok("sync_push", argomenti(copia))["nuovaRevisione"].get<int64_t>();
}

std::string nome_wbs(const std::string& copia, const char* uid) {
    auto conn = apri_database(copia, Creazione::Vietata);
    return test::colonna(*conn, std::string("SELECT name FROM wbs WHERE global_uid = '") + uid + "'");
}

// The first package renamed W1 "Primo", the second "Secondo"; the first is
// then copied into applied/ under a later revision. The copy on the pull
// side would undo the second rename: both sides refuse it, naming the file,
// until it is taken out.
TEST(IncidentiHub, PackageVecchioCopiatoInAppliedRifiutato) {
    struct Caso {
        const char* nome;
        int64_t revisione;
        bool stesso_nome;
        std::string perche_push;  // why the hub cannot take it
    };
    for (const Caso& caso : {Caso{"revisione seguente, stesso nome", 3, true, "già applicato all'hub"},
                             Caso{"revisione più alta possibile, nome nuovo", std::numeric_limits<int64_t>::max(),
                                  false, "manca la revisione 3"}}) {
        SCOPED_TRACE(caso.nome);
        test::ReteSync rete(2);
        rete.modifica(0, "wbs", test::W1, "name = 'Primo'");
        ASSERT_EQ(push(rete.copie[0]), 1);
        rete.modifica(0, "wbs", test::W1, "name = 'Secondo'");
        ASSERT_EQ(push(rete.copie[0]), 2);

        const std::string applied = rete.cartella + "/applied/";
        const std::string primo = test::nomi_in(applied)[0];
        const std::string uid = primo.substr(21, primo.size() - 21 - 5);
        const std::string copia = nome_applicato(caso.revisione, caso.stesso_nome ? uid : "copiato");
        fs::copy_file(applied + primo, applied + copia);

        EXPECT_EQ(esito_errore("sync_pull", argomenti(rete.copie[1])),
                  copia + ": package " + uid + " già applicato alla revisione 1");
        EXPECT_EQ(esito_ok("sync_stato", argomenti(rete.copie[1]))["revisioneNota"], nullptr);
        rete.modifica(0, "wbs", test::W2, "name = 'Terzo'");
        const std::string rifiuto = esito_errore("sync_push", argomenti(rete.copie[0]));
        EXPECT_EQ(rifiuto.rfind("hub.orvanta è alla revisione 2 ma applied/ contiene " + copia, 0), 0u) << rifiuto;
        EXPECT_NE(rifiuto.find(caso.perche_push), std::string::npos) << rifiuto;

        fs::remove(applied + copia);
        EXPECT_EQ(push(rete.copie[0]), 3);
        EXPECT_EQ(esito_ok("sync_pull", argomenti(rete.copie[1]))["nuovaRevisione"], 3);
        EXPECT_EQ(nome_wbs(rete.copie[1], test::W1), "Secondo");
    }
}

// hub.orvanta put back from a copy taken at revision 1 while applied/ went
// on to 3: the next push first brings the database up to the last file,
// then takes the package as revision 4, so a colleague who later joins by
// copying hub.orvanta holds every row.
TEST(IncidentiHub, HubRipristinatoRecuperaDaApplied) {
    test::ReteSync rete(1);
    const std::string copia_hub = rete.dir.percorso("hub di ieri.orvanta");
    rete.modifica(0, "wbs", test::W1, "name = 'Primo'");
    ASSERT_EQ(push(rete.copie[0]), 1);
    fs::copy_file(rete.hub(), copia_hub);
    rete.modifica(0, "wbs", test::W1, "name = 'Secondo'");
    ASSERT_EQ(push(rete.copie[0]), 2);
    rete.modifica(0, "task", test::T1, "name = 'Terzo'");
    ASSERT_EQ(push(rete.copie[0]), 3);

    fs::copy_file(copia_hub, rete.hub(), fs::copy_options::overwrite_existing);
    rete.modifica(0, "task", test::T2, "name = 'Quarto'");
    EXPECT_EQ(push(rete.copie[0]), 4);
    EXPECT_EQ(leggi_stato_hub(rete.cartella).revision, 4);

    const std::string collega = rete.dir.percorso("collega.orvanta");
    fs::copy_file(rete.hub(), collega);
    esito_ok("sync_configura_hub", {{"percorso", collega}, {"cartella", rete.cartella}});
    EXPECT_EQ(esito_ok("sync_pull", argomenti(collega))["pacchettiApplicati"], 0);
    EXPECT_EQ(esito_ok("sync_stato", argomenti(collega))["revisioneNota"], 4);
    EXPECT_EQ(test::righe_sincronizzate(collega), test::righe_sincronizzate(rete.copie[0]));
}

}  // namespace
}  // namespace orvanta
