// The sync status and the hub's revision record.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <string>
#include <vector>

#include "db/core/apertura.hpp"
#include "db/core/giornale.hpp"
#include "db/versioni/impostazioni.hpp"
#include "sync/hub.hpp"
#include "tests/supporto/cartella_temporanea.hpp"
#include "tests/supporto/chiamata.hpp"
#include "tests/supporto/database_di_prova.hpp"
#include "tests/supporto/orologio_fisso.hpp"
#include "tests/supporto/progetto_prova.hpp"

namespace orvanta {
namespace {

using test::esito_ok;

// The temporary stream truncates the file and closes at the end of the statement, so the text is
// on disk before the next call reads it. A failed open goes unnoticed.
void scrivi(const std::string& percorso, const std::string& testo) { std::ofstream(percorso) << testo; }

TEST(StatoSync, SenzaHubNeStoria) {
    test::ProgettoProva p;
    // The whole text is compared, so names and order of the members count too: counters start at
    // 0, while what is not known yet is null.
    EXPECT_EQ(esito_ok("sync_stato", p.argomenti()).dump(),
              R"({"hubConfigurato":false,"cartella":null,"commitLocaliInAttesa":0,"modificheNonSalvate":0,)"
              R"("revisioneNota":null,"revisioneHub":null,"ultimoPush":null,"ultimoPull":null,"hubDiAltroProgetto":false,)"
              R"("revisioneMancante":null,"pacchettoFuoriNome":null})");
}

// Without a folder the local counts and what was known of an earlier hub
// still show; a push then a pull each stamp only their own time.
TEST(StatoSync, ConteggiETempiSenzaCartella) {
    test::ProgettoProva p;
    {
        auto conn = apri_database(p.percorso(), Creazione::Vietata);
        registra_commit(*conn, "locale", "wbs", 1, "crea", std::nullopt, Json{{"a", 1}});
        registra_commit(*conn, "locale", "wbs", 2, "crea", std::nullopt, Json{{"a", 2}});
        segna_modifica(*conn, "wbs", 3);
        const std::string fp = leggi_sync_fingerprint(*conn);
        test::OrologioFisso orologio("2026-03-01T10:00:00Z");
        // The two flags choose the stamp: this call sets the push time with revision 4, the next
        // one only the pull time with revision 6. The status must then show the last revision, 6,
        // beside the first push time.
        aggiorna_stato_sync(*conn, fp, 4, true, false);
        orologio.imposta("2026-03-02T11:00:00Z");
        aggiorna_stato_sync(*conn, fp, 6, false, true);
    }
    const Json stato = esito_ok("sync_stato", p.argomenti());
    EXPECT_EQ(stato["commitLocaliInAttesa"], 2);
    EXPECT_EQ(stato["modificheNonSalvate"], 1);
    EXPECT_EQ(stato["revisioneNota"], 6);
    // The revision known from before is 6, but with no folder there is no hub to read, so this one
    // stays null.
    EXPECT_EQ(stato["revisioneHub"], nullptr);
    EXPECT_EQ(stato["ultimoPush"], "2026-03-01T10:00:00Z");
    EXPECT_EQ(stato["ultimoPull"], "2026-03-02T11:00:00Z");
}

TEST(StatoSync, RevisioneDellHub) {
    test::ProgettoProva p;
    test::CartellaTemporanea dir;
    const std::string cartella = dir.percorso("hub condiviso");
    esito_ok("sync_configura_hub", p.argomenti({{"cartella", cartella}}));
    const std::string file = cartella + "/hub_state.json";
    struct Caso {
        const char* nome;
        std::function<void()> prepara;
        Json revisione;
        Json mancante;  // the hub names a revision its applied/ does not hold
    };
    // The cases share one folder and run in this order. The first needs a hub with no state file
    // yet, and the link comes last because a later write would have to open through it.
    const std::vector<Caso> casi = {
        {"nessun hub_state.json", [] {}, 0, nullptr},
        {"valido", [&] { scrivi(file, R"({"revision": 4, "updated_at": "2026-01-01T00:00:00Z", "x": 1})"); }, 4, 1},
        {"revisione come testo", [&] { scrivi(file, R"({"revision": "3", "updated_at": "t"})"); }, nullptr, nullptr},
        {"membro ripetuto", [&] { scrivi(file, R"({"revision": 3, "revision": 9, "updated_at": "t"})"); }, nullptr,
         nullptr},
        {"ciclo di collegamenti",
         [&] {
             std::filesystem::remove(file);
             // The target is relative to the link's own folder, so the link leads to itself. The
             // name must be free first, or creating the link throws.
             std::filesystem::create_symlink("hub_state.json", file);
         },
         nullptr, nullptr},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        c.prepara();
        const Json stato = esito_ok("sync_stato", p.argomenti());
        EXPECT_EQ(stato["hubConfigurato"], true);
        EXPECT_EQ(stato["cartella"], cartella);
        EXPECT_EQ(stato["revisioneHub"], c.revisione);
        // For the valid file the hub says 4, the project starts from 0 and applied/ holds no
        // package, so the first missing revision is 1.
        EXPECT_EQ(stato["revisioneMancante"], c.mancante);
    }
    // The hub side is told why; only a missing record means revision 0.
    EXPECT_EQ(test::errore_di([&] { leggi_stato_hub(cartella); }),
              file + " è un collegamento simbolico che non porta dentro la cartella dell'hub: l'hub non lo segue. "
                     "Metti al suo posto il file o la cartella vera");
    // This removes the link itself. Left in place, the write below would fail silently on the
    // loop.
    std::filesystem::remove(file);
    scrivi(file, R"({"revision": 3, "revision": 9, "updated_at": "t"})");
    // The status showed only null for this same content; the direct read throws and names the
    // repeated member.
    EXPECT_EQ(test::errore_di([&] { leggi_stato_hub(cartella); }), file + " non valido: duplicate field `revision`");
}

}  // namespace
}  // namespace orvanta
