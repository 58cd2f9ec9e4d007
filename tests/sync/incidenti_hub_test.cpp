// Accidents to the hub folder between pushes: an old package copied into
// applied/ under a new revision, a hub database put back from an older
// copy, packages missing or arriving late (a folder a cloud service copies
// file by file), a push killed half way, links out of the folder. Nothing is
// taken that should not be, nothing is passed over, and the revision line
// goes on.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "db/core/apertura.hpp"
#include "db/core/file_sistema.hpp"
#include "sync/cartella_hub.hpp"
#include "sync/hub.hpp"
#include "sync/incoming.hpp"
#include "sync/orchestrazione.hpp"
#include "sync/proprietario.hpp"
#include "sync/trasporto.hpp"
#include "tests/supporto/chiamata.hpp"
#include "tests/supporto/sync_prova.hpp"

namespace orvanta {
namespace {

namespace fs = std::filesystem;
using test::esito_errore;
using test::esito_ok;
using test::nomi_in;

Json argomenti(const std::string& copia) { return {{"percorso", copia}}; }

int64_t push(const std::string& copia) {
    return esito_ok("sync_push", argomenti(copia))["nuovaRevisione"].get<int64_t>();
}

// The package identity in an applied/ file name: "<20-digit revision>_<identity>.json".
std::string uid_da_nome(const std::string& nome) { return nome.substr(21, nome.size() - 21 - 5); }

std::string nome_wbs(const std::string& copia, const char* uid) {
    auto conn = apri_database(copia, Creazione::Vietata);
    return test::colonna(*conn, std::string("SELECT name FROM wbs WHERE global_uid = '") + uid + "'");
}

// The first package renamed W1 "Primo", the second "Secondo"; the first is
// then copied into applied/ under a later revision. The copy on the pull
// side would undo the second rename: both sides refuse it, naming the file,
// until it is taken out.
TEST(IncidentiHub, PackageVecchioCopiatoInAppliedRifiutato) {
    test::ReteSync rete(2);
    rete.modifica(0, "wbs", test::W1, "name = 'Primo'");
    ASSERT_EQ(push(rete.copie[0]), 1);
    rete.modifica(0, "wbs", test::W1, "name = 'Secondo'");
    ASSERT_EQ(push(rete.copie[0]), 2);

    const std::string applied = rete.cartella + "/applied/";
    const std::string primo = test::nomi_in(applied)[0];
    const std::string uid = uid_da_nome(primo);
    const std::string copia = nome_applicato(3, uid);
    fs::copy_file(applied + primo, applied + copia);

    EXPECT_EQ(esito_errore("sync_pull", argomenti(rete.copie[1])),
              copia + ": package " + uid + " già applicato alla revisione 1");
    EXPECT_EQ(esito_ok("sync_stato", argomenti(rete.copie[1]))["revisioneNota"], nullptr);
    rete.modifica(0, "wbs", test::W2, "name = 'Terzo'");
    const std::string rifiuto = esito_errore("sync_push", argomenti(rete.copie[0]));
    EXPECT_EQ(rifiuto.rfind("hub.orvanta è alla revisione 2 ma applied/ contiene " + copia, 0), 0u) << rifiuto;
    EXPECT_NE(rifiuto.find("già applicato all'hub"), std::string::npos) << rifiuto;

    fs::remove(applied + copia);
    EXPECT_EQ(push(rete.copie[0]), 3);
    EXPECT_EQ(esito_ok("sync_pull", argomenti(rete.copie[1]))["nuovaRevisione"], 3);
    EXPECT_EQ(nome_wbs(rete.copie[1], test::W1), "Secondo");
}

// The same copy under the highest revision there is, with another identity
// in its name: far beyond a gap, it is never reached. The pull takes what
// comes before the gap and says what is missing; the hub waits for it.
TEST(IncidentiHub, PackageOltreUnaLacunaMaiRaggiunto) {
    test::ReteSync rete(2);
    rete.modifica(0, "wbs", test::W1, "name = 'Primo'");
    ASSERT_EQ(push(rete.copie[0]), 1);
    rete.modifica(0, "wbs", test::W1, "name = 'Secondo'");
    ASSERT_EQ(push(rete.copie[0]), 2);
    const std::string applied = rete.cartella + "/applied/";
    const std::string copia = nome_applicato(std::numeric_limits<int64_t>::max(), "copiato");
    fs::copy_file(applied + nomi_in(applied)[0], applied + copia);

    const Json esito = esito_ok("sync_pull", argomenti(rete.copie[1]));
    EXPECT_EQ(esito["nuovaRevisione"], 2);
    EXPECT_EQ(esito["avvisi"], Json::array({messaggio_revisione_mancante(3)}));
    EXPECT_EQ(nome_wbs(rete.copie[1], test::W1), "Secondo");
    rete.modifica(0, "wbs", test::W2, "name = 'Terzo'");
    EXPECT_EQ(esito_errore("sync_push", argomenti(rete.copie[0])), "push rifiutato: " + messaggio_revisione_mancante(3));

    fs::remove(applied + copia);
    EXPECT_EQ(push(rete.copie[0]), 3);
    EXPECT_EQ(esito_ok("sync_pull", argomenti(rete.copie[1]))["nuovaRevisione"], 3);
}

// Packages of applied/ taken out and put back one by one, as a folder a
// cloud service copies file by file: a move of its own.
struct Arrivi {
    std::string applied;
    std::string altrove;
    std::vector<std::string> file;  // by revision, from 1
    Arrivi(const test::ReteSync& rete)
        : applied(rete.cartella + "/applied/"), altrove(rete.dir.percorso("non ancora copiati/")),
          file(nomi_in(applied)) {
        fs::create_directory(altrove);
    }
    void togli(int revisione) const { fs::rename(applied + file.at(revisione - 1), altrove + file.at(revisione - 1)); }
    void rimetti(int revisione) const {
        fs::rename(altrove + file.at(revisione - 1), applied + file.at(revisione - 1));
    }
};

// Four revisions, each renaming another row; copy 1 pulls while they are
// missing, arrive late and out of order. It takes only what follows what
// it knows without a gap, says what it waits for, and never knows a
// revision past a missing one; once the file is there it goes on.
TEST(IncidentiHub, PullSoloRevisioniSenzaLacune) {
    test::ReteSync rete(2);
    rete.modifica(0, "wbs", test::W1, "name = 'Uno'");
    rete.modifica(0, "wbs", test::W2, "name = 'Due'");
    ASSERT_EQ(push(rete.copie[0]), 1);
    rete.modifica(0, "wbs", test::W2, "name = 'Due bis'");
    ASSERT_EQ(push(rete.copie[0]), 2);
    rete.modifica(0, "task", test::T1, "name = 'Tre'");
    ASSERT_EQ(push(rete.copie[0]), 3);
    rete.modifica(0, "task", test::T2, "name = 'Quattro'");
    ASSERT_EQ(push(rete.copie[0]), 4);
    const Arrivi arrivi(rete);
    const std::string copia = rete.copie[1];
    const auto stato = [&] { return esito_ok("sync_stato", argomenti(copia)); };
    const auto manca = [](int64_t revisione) { return Json::array({messaggio_revisione_mancante(revisione)}); };

    // A gap in the middle: 1 is taken, 3 and 4 wait for 2.
    arrivi.togli(2);
    EXPECT_EQ(stato()["revisioneMancante"], 2);
    const Json anteprima = esito_ok("sync_anteprima_pull", argomenti(copia));
    EXPECT_EQ(anteprima["pacchetti"], 1);
    EXPECT_EQ(anteprima["avvisi"], manca(2));
    Json esito = esito_ok("sync_pull", argomenti(copia));
    EXPECT_EQ(esito["pacchettiApplicati"], 1);
    EXPECT_EQ(esito["nuovaRevisione"], 1);
    EXPECT_EQ(esito["avvisi"], manca(2));
    EXPECT_EQ(nome_wbs(copia, test::W2), "Due");
    EXPECT_EQ(stato()["revisioneNota"], 1);
    // Nothing before the gap any more: both say what is missing, nothing moves.
    EXPECT_EQ(esito_errore("sync_anteprima_pull", argomenti(copia)), messaggio_revisione_mancante(2));
    EXPECT_EQ(esito_errore("sync_pull", argomenti(copia)), messaggio_revisione_mancante(2));
    EXPECT_EQ(stato()["revisioneNota"], 1);

    // Out of order: 4 arrives first, then 2, then 3.
    arrivi.togli(3);
    arrivi.togli(4);
    arrivi.rimetti(4);
    EXPECT_EQ(esito_errore("sync_pull", argomenti(copia)), messaggio_revisione_mancante(2));
    arrivi.rimetti(2);
    esito = esito_ok("sync_pull", argomenti(copia));
    EXPECT_EQ(esito["nuovaRevisione"], 2);
    EXPECT_EQ(esito["avvisi"], manca(3));
    EXPECT_EQ(nome_wbs(copia, test::W2), "Due bis");
    EXPECT_EQ(stato()["revisioneMancante"], 3);
    arrivi.rimetti(3);
    esito = esito_ok("sync_pull", argomenti(copia));
    EXPECT_EQ(esito["pacchettiApplicati"], 2);
    EXPECT_EQ(esito["nuovaRevisione"], 4);
    EXPECT_EQ(esito["avvisi"], Json::array());
    EXPECT_EQ(stato()["revisioneMancante"], nullptr);
    EXPECT_EQ(test::righe_sincronizzate(copia), test::righe_sincronizzate(rete.copie[0]));

    // The hub's state names revision 5, its package has not arrived.
    rete.modifica(0, "wbs", test::W1, "name = 'Cinque'");
    ASSERT_EQ(push(rete.copie[0]), 5);
    const Arrivi ultimo(rete);
    ultimo.togli(5);
    EXPECT_EQ(stato()["revisioneHub"], 5);
    EXPECT_EQ(stato()["revisioneMancante"], 5);
    EXPECT_EQ(esito_errore("sync_pull", argomenti(copia)), messaggio_revisione_mancante(5));
    ultimo.rimetti(5);
    EXPECT_EQ(esito_ok("sync_pull", argomenti(copia))["nuovaRevisione"], 5);
    EXPECT_EQ(nome_wbs(copia, test::W1), "Cinque");
}

// A package renamed to another revision or identity is refused, named, on
// both sides; the copy never records the revision a name alone gives.
TEST(IncidentiHub, PackageRinominatoRifiutato) {
    test::ReteSync rete(2);
    rete.modifica(0, "wbs", test::W1, "name = 'Primo'");
    ASSERT_EQ(push(rete.copie[0]), 1);
    rete.modifica(0, "wbs", test::W1, "name = 'Secondo'");
    ASSERT_EQ(push(rete.copie[0]), 2);
    const std::string applied = rete.cartella + "/applied/";
    const std::string secondo = nomi_in(applied)[1];
    const std::string uid = uid_da_nome(secondo);
    {
        // Revision 2 renamed 3, leaving a gap: nothing of it is taken, and
        // the file is named with the name to give it back.
        const std::string rinominato = nome_applicato(3, uid);
        fs::rename(applied + secondo, applied + rinominato);
        const std::string fermo = messaggio_package_fuori_nome(2, {rinominato, secondo});
        const Json esito = esito_ok("sync_pull", argomenti(rete.copie[1]));
        EXPECT_EQ(esito["nuovaRevisione"], 1);
        EXPECT_EQ(esito["avvisi"], Json::array({fermo}));
        EXPECT_EQ(nome_wbs(rete.copie[1], test::W1), "Primo");
        const Json stato = esito_ok("sync_stato", argomenti(rete.copie[1]));
        EXPECT_EQ(stato["revisioneMancante"], 2);
        EXPECT_EQ(stato["pacchettoFuoriNome"], (Json{{"file", rinominato}, {"nome", secondo}}));
        EXPECT_EQ(esito_errore("sync_pull", argomenti(rete.copie[1])), fermo);
        // The hub side takes nothing either, and names the file.
        rete.modifica(0, "wbs", test::W2, "name = 'Terzo'");
        const std::string rifiuto = esito_errore("sync_push", argomenti(rete.copie[0]));
        EXPECT_EQ(rifiuto.rfind("hub.orvanta è alla revisione 2 ma applied/ contiene " + rinominato, 0), 0u) << rifiuto;
        EXPECT_NE(rifiuto.find("già applicato all'hub alla revisione 2"), std::string::npos) << rifiuto;
        fs::rename(applied + rinominato, applied + secondo);
    }
    {
        // Revision 2 under another identity.
        const std::string altro = nome_applicato(2, "01900000-0000-7000-8000-0000000000ff");
        fs::rename(applied + secondo, applied + altro);
        EXPECT_EQ(esito_errore("sync_pull", argomenti(rete.copie[1])),
                  altro + ": il nome dice il package 01900000-0000-7000-8000-0000000000ff, il file contiene il "
                          "package " + uid + "; rimetti al file il nome che l'hub gli ha dato");
        EXPECT_EQ(esito_ok("sync_stato", argomenti(rete.copie[1]))["revisioneNota"], 1);
        fs::rename(applied + altro, applied + secondo);
    }
    EXPECT_EQ(push(rete.copie[0]), 3);
    EXPECT_EQ(esito_ok("sync_pull", argomenti(rete.copie[1]))["nuovaRevisione"], 3);
    EXPECT_EQ(nome_wbs(rete.copie[1], test::W1), "Secondo");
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

// hub.orvanta put back from a copy taken at revision 1, while applied/ lacks
// a package the hub's state names: the hub takes what comes before the gap
// and keeps it, refuses every push until the file is back, then goes on.
TEST(IncidentiHub, HubRipristinatoAttendeIPackageMancanti) {
    test::ReteSync rete(1);
    const std::string copia_hub = rete.dir.percorso("hub di ieri.orvanta");
    rete.modifica(0, "wbs", test::W1, "name = 'Primo'");
    ASSERT_EQ(push(rete.copie[0]), 1);
    fs::copy_file(rete.hub(), copia_hub);
    rete.modifica(0, "wbs", test::W2, "name = 'Secondo'");
    ASSERT_EQ(push(rete.copie[0]), 2);
    rete.modifica(0, "task", test::T1, "name = 'Terzo'");
    ASSERT_EQ(push(rete.copie[0]), 3);
    const Arrivi arrivi(rete);
    fs::copy_file(copia_hub, rete.hub(), fs::copy_options::overwrite_existing);
    rete.modifica(0, "task", test::T2, "name = 'Quarto'");

    // A gap in the middle.
    arrivi.togli(2);
    EXPECT_EQ(esito_errore("sync_push", argomenti(rete.copie[0])), "push rifiutato: " + messaggio_revisione_mancante(2));
    EXPECT_NE(nome_wbs(rete.hub(), test::W2), "Secondo");
    // The last revision the state names.
    arrivi.rimetti(2);
    arrivi.togli(3);
    EXPECT_EQ(esito_errore("sync_push", argomenti(rete.copie[0])), "push rifiutato: " + messaggio_revisione_mancante(3));
    EXPECT_EQ(nome_wbs(rete.hub(), test::W2), "Secondo");
    EXPECT_EQ(leggi_stato_hub(rete.cartella).revision, 3);

    arrivi.rimetti(3);
    EXPECT_EQ(push(rete.copie[0]), 4);
    EXPECT_EQ(nomi_in(rete.cartella + "/applied").size(), 4u);
}

// A push killed with its package in incoming/: the next pull here takes it
// away (the next push too, see the hub side's tests), while a live push's
// files and another machine's stay; the next push goes on at once.
TEST(IncidentiHub, PushUccisoNonLasciaNullaInIncoming) {
    test::ReteSync rete(2);
    rete.modifica(0, "wbs", test::W1, "name = 'Primo'");
    const auto codici = test::in_processi_figli({[&] {
        imposta_osservatore_push([](std::string_view passo) {
            if (passo == "lock") ::_exit(7);
        });
        sync_push(rete.copie[0]);
        return 0;
    }});
    ASSERT_EQ(codici, std::vector<int>{7});
    const std::string incoming = rete.cartella + "/incoming";
    const std::vector<std::string> lasciati = nomi_in(incoming);
    ASSERT_EQ(lasciati.size(), 2u);
    EXPECT_TRUE(lasciati[0].ends_with(".json"));

    const InvioInCorso vivo(incoming, "vivo");
    crea_file(incoming + "/vivo.json", "{}");
    auto altrove = questo_processo();
    ASSERT_TRUE(altrove.has_value());
    altrove->avvio = "un'altra macchina";
    crea_file(incoming + "/altrove.proprietario", testo_proprietario(*altrove));
    crea_file(incoming + "/altrove.json", "{}");
    const std::vector<std::string> restano = {"altrove.json", "altrove.proprietario", "vivo.json",
                                              "vivo.proprietario"};

    EXPECT_EQ(esito_ok("sync_pull", argomenti(rete.copie[1]))["pacchettiApplicati"], 0);
    EXPECT_EQ(nomi_in(incoming), restano);
    EXPECT_EQ(push(rete.copie[0]), 1);
    EXPECT_EQ(nomi_in(incoming), restano);
}

// A push killed after the hub database took its package, before the state
// file was written (by its move into applied/ or the write itself, half
// done), or a state file gone: the status tells the revision the hub holds,
// and the next pull or push from any copy, with nothing to send too, writes
// the record and takes away the dead push's lock and temporary file.
TEST(IncidentiHub, RecordDellHubSegueIlSuoDatabase) {
    struct Caso {
        const char* nome;
        const char* ucciso_dopo;  // none: the push ends, then its state file is removed
                                  // (else the file still says revision 1)
        bool con_pull;            // else a push with nothing to send
    };
    for (const Caso& caso : {Caso{"ucciso prima dello spostamento, pull", "applicato", true},
                             Caso{"ucciso prima del record, push vuoto", "spostato", false},
                             Caso{"record tolto, pull", nullptr, true},
                             Caso{"record tolto, push vuoto", nullptr, false}}) {
        SCOPED_TRACE(caso.nome);
        test::ReteSync rete(2);
        rete.modifica(0, "wbs", test::W1, "name = 'Primo'");
        ASSERT_EQ(push(rete.copie[0]), 1);
        rete.modifica(0, "wbs", test::W1, "name = 'Secondo'");
        const std::string stato_hub = rete.cartella + "/hub_state.json";
        if (caso.ucciso_dopo) {
            static const char* passo_fatale;
            passo_fatale = caso.ucciso_dopo;
            const auto codici = test::in_processi_figli({[&] {
                imposta_osservatore_push([](std::string_view passo) {
                    if (passo == passo_fatale) ::_exit(7);
                });
                sync_push(rete.copie[0]);
                return 0;
            }});
            ASSERT_EQ(codici, std::vector<int>{7});
            crea_file(rete.cartella + "/hub_state.tmp", "{\n  \"revis");
            ASSERT_TRUE(fs::exists(rete.cartella + "/hub.lock"));
        } else {
            ASSERT_EQ(push(rete.copie[0]), 2);
            fs::remove(stato_hub);
        }
        EXPECT_EQ(esito_ok("sync_stato", argomenti(rete.copie[1]))["revisioneHub"], 2);

        if (caso.con_pull)
            EXPECT_EQ(esito_ok("sync_pull", argomenti(rete.copie[1]))["nuovaRevisione"], 2);
        else
            EXPECT_EQ(esito_ok("sync_push", argomenti(rete.copie[1]))["inviato"], false);
        EXPECT_EQ(leggi_stato_hub(rete.cartella).revision, 2);
        EXPECT_EQ(nomi_in(rete.cartella + "/applied").size(), 2u);
        for (const char* lasciato : {"hub.lock", "hub_state.tmp"})
            EXPECT_FALSE(fs::exists(rete.cartella + "/" + lasciato)) << lasciato;
        // The copy that pushed goes on from there, at once.
        rete.modifica(0, "wbs", test::W2, "name = 'Terzo'");
        EXPECT_EQ(push(rete.copie[0]), 3);
    }
}

// The hub has given revisions 2 and 3, whose packages have not reached
// applied/ (or 2's is there under another name): a copy at revision 1 is
// told the same by its push, its pull and its status, and never to pull
// first. Once the folder holds them, the push is told to pull, and goes.
TEST(IncidentiHub, PushEPullDiconoLaStessaRevisioneMancante) {
    for (const bool rinominato : {false, true}) {
        SCOPED_TRACE(rinominato ? "sotto un altro nome" : "non arrivato");
        test::ReteSync rete(2);
        rete.modifica(0, "wbs", test::W1, "name = 'Primo'");
        ASSERT_EQ(push(rete.copie[0]), 1);
        ASSERT_EQ(esito_ok("sync_pull", argomenti(rete.copie[1]))["nuovaRevisione"], 1);
        rete.modifica(0, "wbs", test::W1, "name = 'Secondo'");
        ASSERT_EQ(push(rete.copie[0]), 2);
        rete.modifica(0, "wbs", test::W2, "name = 'Terzo'");
        ASSERT_EQ(push(rete.copie[0]), 3);
        const Arrivi arrivi(rete);
        const std::string secondo = arrivi.file.at(1);
        const std::string altro_nome = nome_applicato(6, uid_da_nome(secondo));
        std::string fermo;
        if (rinominato) {
            fs::rename(arrivi.applied + secondo, arrivi.applied + altro_nome);
            fermo = messaggio_package_fuori_nome(2, {altro_nome, secondo});
        } else {
            arrivi.togli(2);
            arrivi.togli(3);
            fermo = messaggio_revisione_mancante(2);
        }
        rete.modifica(1, "task", test::T1, "name = 'Mio'");

        EXPECT_EQ(esito_errore("sync_push", argomenti(rete.copie[1])), "push rifiutato: " + fermo);
        EXPECT_EQ(esito_errore("sync_pull", argomenti(rete.copie[1])), fermo);
        const Json stato = esito_ok("sync_stato", argomenti(rete.copie[1]));
        EXPECT_EQ(stato["revisioneHub"], 3);
        EXPECT_EQ(stato["revisioneMancante"], 2);

        if (rinominato) {
            fs::rename(arrivi.applied + altro_nome, arrivi.applied + secondo);
        } else {
            arrivi.rimetti(2);
            arrivi.rimetti(3);
        }
        EXPECT_EQ(esito_errore("sync_push", argomenti(rete.copie[1])),
                  "push rifiutato: costruito sulla revisione 1, l'hub è già alla 3 — fai un pull e riprova");
        EXPECT_EQ(esito_ok("sync_pull", argomenti(rete.copie[1]))["nuovaRevisione"], 3);
        EXPECT_EQ(push(rete.copie[1]), 4);
    }
}

// Nothing of the hub is reached through a link out of its folder: the
// database, applied/, incoming/, a package, the state file. Each is refused,
// named, by whatever needs it; a link that stays inside is followed.
TEST(IncidentiHub, CollegamentiFuoriDallaCartellaRifiutati) {
    struct Caso {
        const char* nome;
        bool pacchetto;  // the voice is the package of revision 2
        const char* voce;
        bool push_rifiutato, pull_rifiutato;
    };
    for (const Caso& caso : {Caso{"database", false, "hub.orvanta", true, true},
                             Caso{"applied", false, "applied", true, true},
                             Caso{"incoming", false, "incoming", true, true},
                             Caso{"package", true, "", false, true},
                             Caso{"stato", false, "hub_state.json", true, true}}) {
        SCOPED_TRACE(caso.nome);
        test::ReteSync rete(2);
        rete.modifica(0, "wbs", test::W1, "name = 'Primo'");
        ASSERT_EQ(push(rete.copie[0]), 1);
        rete.modifica(0, "wbs", test::W1, "name = 'Secondo'");
        ASSERT_EQ(push(rete.copie[0]), 2);
        const std::string voce = caso.pacchetto ? "applied/" + nomi_in(rete.cartella + "/applied")[1] : caso.voce;
        const std::string collegamento = rete.cartella + "/" + voce;
        const std::string fuori = rete.dir.percorso("fuori");
        fs::rename(collegamento, fuori);
        fs::create_symlink(fuori, collegamento);
        const std::string rifiuto = collegamento +
                                    " è un collegamento simbolico che non porta dentro la cartella dell'hub: l'hub "
                                    "non lo segue. Metti al suo posto il file o la cartella vera";

        rete.modifica(0, "wbs", test::W2, "name = 'Terzo'");
        if (caso.push_rifiutato)
            EXPECT_EQ(esito_errore("sync_push", argomenti(rete.copie[0])), rifiuto);
        else
            EXPECT_EQ(push(rete.copie[0]), 3);
        if (caso.pull_rifiutato)
            EXPECT_EQ(esito_errore("sync_pull", argomenti(rete.copie[1])), rifiuto);
        else
            EXPECT_EQ(esito_ok("sync_pull", argomenti(rete.copie[1]))["nuovaRevisione"], 2);
    }
    // Inside the folder, applied/ may be a link to another of its folders.
    test::ReteSync rete(2);
    rete.modifica(0, "wbs", test::W1, "name = 'Primo'");
    ASSERT_EQ(push(rete.copie[0]), 1);
    fs::rename(rete.cartella + "/applied", rete.cartella + "/archivio");
    fs::create_symlink("archivio", rete.cartella + "/applied");
    rete.modifica(0, "wbs", test::W1, "name = 'Secondo'");
    EXPECT_EQ(push(rete.copie[0]), 2);
    EXPECT_EQ(esito_ok("sync_pull", argomenti(rete.copie[1]))["nuovaRevisione"], 2);
    EXPECT_EQ(nomi_in(rete.cartella + "/archivio").size(), 2u);
}

}  // namespace
}  // namespace orvanta
