// Preparing and pushing a package: what leaves the workstation, what it
// records, and a push whose answer was lost.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "db/core/apertura.hpp"
#include "db/core/giornale.hpp"
#include "db/versioni/commit_log.hpp"
#include "sync/hub.hpp"
#include "sync/orchestrazione.hpp"
#include "sync/trasporto.hpp"
#include "tests/supporto/cartella_temporanea.hpp"
#include "tests/supporto/chiamata.hpp"
#include "tests/supporto/progetto_prova.hpp"
#include "tests/supporto/programmi.hpp"
#include "tests/supporto/sync_prova.hpp"

namespace orvanta {
namespace {

namespace fs = std::filesystem;
using test::esito_errore;
using test::esito_ok;
using test::nomi_in;

// Pushes from real project files into a hub folder, then checks the command's answer, the status,
// the applied folder and both databases. A test configures the folder, leaves a commit to send and
// pushes; esito_push builds the expected answer, whose revision is null when nothing was sent.
// salva_wbs leaves such a commit by itself, while a change made by plain SQL must be followed by
// segna_modifica and crea_versione, in that order, to be pushed. All state lives in the files, so
// each command and each connection sees what the previous ones wrote.
Json esito_push(bool inviato, Json revisione) { return {{"inviato", inviato}, {"nuovaRevisione", revisione}}; }

// The project file and the folder for hubs are separate, so one project can be pointed at several
// hubs, or two projects at one. The methods are const because they change files, not members.
struct Progetto {
    test::ProgettoProva p;
    test::CartellaTemporanea dir;

    void configura(const std::string& cartella) const {
        esito_ok("sync_configura_hub", p.argomenti({{"cartella", cartella}}));
    }
    Json push() const { return esito_ok("sync_push", p.argomenti()); }
    Json stato() const { return esito_ok("sync_stato", p.argomenti()); }
};

TEST(Push, SenzaCartellaONullaDaInviare) {
    Progetto x;
    test::salva_wbs(x.p.percorso(), "1");
    EXPECT_EQ(esito_errore("sync_push", x.p.argomenti()), "nessuna cartella di sync configurata");

    const std::string cartella = x.dir.percorso("hub");
    x.configura(cartella);
    // The refused push above did not use up the pending commit: it goes out now as revision 1.
    EXPECT_EQ(x.push(), esito_push(true, 1));
    // The first push marked the commit as sent, so there is nothing left, and the known revision
    // stays at 1.
    EXPECT_EQ(x.push(), esito_push(false, nullptr));
    EXPECT_EQ(x.stato()["revisioneNota"], 1);
}

// A project of another lineage configured on an existing hub hears at once,
// from the push, the pull, the preview and the status, that the folder's
// hub is another project's; nothing is written into the folder.
TEST(Push, HubDiAltroProgettoDettoSubito) {
    Progetto hub, altro;
    const std::string cartella = hub.dir.percorso("hub");
    hub.configura(cartella);
    // Configuring a foreign hub succeeds; the refusal comes only from the commands that would
    // exchange data with it.
    altro.configura(cartella);
    // Gives the second project a commit that the refused commands must leave waiting; the status
    // below still counts 1.
    test::salva_wbs(altro.p.percorso(), "1");
    const std::string atteso =
        "l'hub della cartella " + cartella + " appartiene a un altro progetto: scegli la cartella dell'hub di questo "
        "progetto";
    for (const char* comando : {"sync_push", "sync_pull", "sync_anteprima_pull"}) {
        SCOPED_TRACE(comando);
        EXPECT_EQ(esito_errore(comando, altro.p.argomenti()), atteso);
    }
    EXPECT_EQ(esito_errore("sync_applica_pull", altro.p.argomenti({{"risoluzioni", Json::array()},
                                                                   {"escludi", Json::array()}})),
              atteso);
    // An exact list, so even a leftover lock file or applied folder would fail the test.
    EXPECT_EQ(nomi_in(cartella), std::vector<std::string>{"hub.orvanta"});
    EXPECT_EQ(altro.stato()["hubDiAltroProgetto"], true);
    EXPECT_EQ(altro.stato()["commitLocaliInAttesa"], 1);
    EXPECT_EQ(hub.stato()["hubDiAltroProgetto"], false);
    auto conn = apri_database(altro.p.percorso(), Creazione::Vietata);
    // The refusal leaves no record of a package in the project either.
    EXPECT_EQ(conn->intero("SELECT COUNT(*) FROM progress_package"), 0);
}

// A row deleted after its version: the deletion names it by the identity of
// its before image, its creation, without any image of it, by none.
TEST(Push, RigaEliminataDopoLaVersione) {
    Progetto x;
    const std::string cartella = x.dir.percorso("hub");
    x.configura(cartella);
    const std::string uid = test::salva_wbs(x.p.percorso(), "1");
    {
        auto conn = apri_database(x.p.percorso(), Creazione::Vietata);
        // The local id is read before the deletion, since segna_modifica needs it once the row is
        // gone.
        const int64_t id = *conn->intero_opz("SELECT id FROM wbs WHERE global_uid = ?1", uid);
        conn->modifica("DELETE FROM wbs WHERE id = ?1", id);
        segna_modifica(*conn, "wbs", id);
        crea_versione(*conn);
        // Building a package marks nothing as sent: the push after this block still finds the same
        // commits and gets revision 1.
        const Package pk = prepara_package(*conn, std::nullopt, std::nullopt);
        // Creation and deletion are not folded into nothing; both travel, in the order they were
        // made.
        ASSERT_EQ(pk.righe.size(), 2u);
        EXPECT_EQ(pk.righe[0].action, "crea");
        EXPECT_EQ(pk.righe[0].entity_global_uid, uid);
        EXPECT_EQ(pk.righe[1].action, "elimina");
        EXPECT_EQ(pk.righe[1].entity_global_uid, uid);
        EXPECT_EQ(pk.meta.base_revision, std::nullopt);
        EXPECT_EQ(pk.meta.from_user_global_uid, std::nullopt);
    }
    EXPECT_EQ(x.push(), esito_push(true, 1));
    auto hub = apri_database(percorso_hub(cartella), Creazione::Vietata);
    // Applied in order, the two rows cancel out and the hub ends with no node.
    EXPECT_EQ(hub->intero("SELECT COUNT(*) FROM wbs"), 0);
}

// The lost answer: the hub accepted, the workstation never recorded it. The
// next push completes it from applied/ instead of sending it again.
TEST(Push, RispostaPersaCompletata) {
    Progetto x;
    const std::string cartella = x.dir.percorso("hub");
    x.configura(cartella);
    test::salva_wbs(x.p.percorso(), "1");
    // The push runs in a child process because it must die halfway; the observer is set there too,
    // so the later pushes of this process run without it.
    const auto codici = test::in_processi_figli({[&] {
        imposta_osservatore_push([](std::string_view passo) {
            // Ending with _exit runs no destructors, so nothing is recorded or released on the way
            // out, as in a crash at that step.
            if (passo == "stato") ::_exit(7);
        });
        sync_push(x.p.percorso());
        // Reached only if the observer never sees that step; the exit code would then be 0 and the
        // assertion on 7 would stop the test.
        return 0;
    }});
    ASSERT_EQ(codici, std::vector<int>{7});
    EXPECT_EQ(x.stato()["commitLocaliInAttesa"], 1);
    // The dead child could not remove its lock. Making it look old lets the next push go ahead
    // instead of being held back by it.
    test::invecchia(cartella + "/hub.lock", 121);

    // Answers as sent with revision 1, the number the hub had already given, not 2.
    EXPECT_EQ(x.push(), esito_push(true, 1));
    // A second file here would mean that the same package had been sent twice.
    EXPECT_EQ(nomi_in(cartella + "/applied").size(), 1u);
    EXPECT_EQ(x.stato()["commitLocaliInAttesa"], 0);
    EXPECT_EQ(x.stato()["revisioneNota"], 1);
    EXPECT_EQ(x.push(), esito_push(false, nullptr));
    auto conn = apri_database(x.p.percorso(), Creazione::Vietata);
    EXPECT_EQ(test::colonna(*conn, "SELECT hub_revision FROM progress_package"), "1");
}

TEST(Push, NuovaCartellaRipartedallaRevisioneUno) {
    Progetto x;
    x.configura(x.dir.percorso("primo"));
    test::salva_wbs(x.p.percorso(), "1");
    EXPECT_EQ(x.push(), esito_push(true, 1));
    test::salva_wbs(x.p.percorso(), "2");
    EXPECT_EQ(x.push(), esito_push(true, 2));
    // Still pending when the folder changes, so the new hub must receive it along with the two
    // nodes already sent to the first.
    test::salva_wbs(x.p.percorso(), "3");
    x.configura(x.dir.percorso("secondo"));
    // Revisions belong to the hub, not to the project: the first folder had reached 2, the second
    // begins at 1.
    EXPECT_EQ(x.push(), esito_push(true, 1));
    EXPECT_EQ(nomi_in(x.dir.percorso("secondo/applied")).size(), 1u);
    auto hub = apri_database(percorso_hub(x.dir.percorso("secondo")), Creazione::Vietata);
    // Nodes 1 and 2 are here although they had been pushed elsewhere, so a new hub starts
    // complete.
    EXPECT_EQ(test::colonna(*hub, "SELECT name FROM wbs ORDER BY name"), "Nodo 1,Nodo 2,Nodo 3");
}

// A pushed change of a user never carries the password: the hub keeps the
// administrator's, who still signs in there.
TEST(Push, AmministratoreAccedeAncoraSullHub) {
    Progetto x;
    const std::string cartella = x.dir.percorso("hub");
    x.configura(cartella);
    {
        auto conn = apri_database(x.p.percorso(), Creazione::Vietata);
        conn->modifica("UPDATE user_profile SET display_name = 'Capo' WHERE id = ?1", x.p.amministratore());
        segna_modifica(*conn, "user_profile", x.p.amministratore());
        crea_versione(*conn);
    }
    EXPECT_EQ(x.push(), esito_push(true, 1));
    // Signs in against the hub's own file, not the project's.
    const Json utente = esito_ok("accedi", {{"percorso", percorso_hub(cartella)},
                                            {"userUid", ORVANTA_ADMIN_UID},
                                            {"password", ORVANTA_ADMIN_PASSWORD}});
    EXPECT_EQ(utente["id"], x.p.amministratore());
    auto hub = apri_database(percorso_hub(cartella), Creazione::Vietata);
    // Shows that the change did arrive; without this, the sign-in would also succeed if the push
    // had carried nothing.
    EXPECT_EQ(test::colonna(*hub, "SELECT display_name FROM user_profile WHERE id = " +
                                      std::to_string(x.p.amministratore())),
              "Capo");
}

// Two project files push through the command tool into one hub, whose
// database then holds the rows of both by their global identities.
TEST(Push, DueProgettiConOrvantaCmd) {
    Progetto x;
    const std::string cartella = x.dir.percorso("hub");
    x.configura(cartella);
    const std::string primo = test::salva_wbs(x.p.percorso(), "1");
    const auto a = test::esegui_programma("orvanta-cmd", {"sync_push", x.p.argomenti().dump()});
    EXPECT_EQ(a.standard, R"({"inviato":true,"nuovaRevisione":1})" "\n") << a.errori;

    const std::string altro = x.dir.percorso("collega.orvanta");
    // Copied after the first push, so the copy already holds the hub folder, the project's
    // identity and node 1 as sent. It needs no configuration, and its own push becomes revision 2.
    fs::copy_file(x.p.percorso(), altro);
    const std::string secondo = test::salva_wbs(altro, "2");
    const auto b = test::esegui_programma("orvanta-cmd", {"sync_push", Json{{"percorso", altro}}.dump()});
    EXPECT_EQ(b.standard, R"({"inviato":true,"nuovaRevisione":2})" "\n") << b.errori;

    auto hub = apri_database(percorso_hub(cartella), Creazione::Vietata);
    EXPECT_EQ(test::colonna(*hub, "SELECT name FROM wbs WHERE global_uid IN ('" + primo + "', '" + secondo +
                                      "') ORDER BY name"),
              "Nodo 1,Nodo 2");
}

}  // namespace
}  // namespace orvanta
