// The hub side of a push: the lock, the checks of a package against the
// hub, the revision line and the repair of a push that died half way.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <regex>
#include <string>
#include <vector>

#include "db/core/apertura.hpp"
#include "db/core/file_sistema.hpp"
#include "db/core/giornale.hpp"
#include "db/core/identita.hpp"
#include "db/versioni/commit_log.hpp"
#include "sync/lock_hub.hpp"
#include "sync/orchestrazione.hpp"
#include "sync/trasporto.hpp"
#include "tests/supporto/cartella_temporanea.hpp"
#include "tests/supporto/chiamata.hpp"
#include "tests/supporto/progetto_prova.hpp"
#include "tests/supporto/sostituisci.hpp"
#include "tests/supporto/sync_prova.hpp"

namespace orvanta {
namespace {

namespace fs = std::filesystem;
using test::esito_errore;
using test::esito_ok;
using test::nomi_in;
using test::sostituisci;

// One new project, copied by every test: creating one signs its
// administrator in, which is slow on purpose.
const std::string& modello() {
    // Built on the first call and kept until the process ends, so the returned path serves every
    // later test. Tests must copy the file and not write to it, or they would change each other's
    // starting point.
    static const test::ProgettoProva progetto;
    return progetto.percorso();
}

// A project that made a new hub of a folder and saved one change since.
struct HubProva {
    // The folder is declared first because the two paths below are built from it, and members are
    // initialised in order of declaration. It is also destroyed last.
    test::CartellaTemporanea dir;
    std::string progetto = dir.percorso("progetto.orvanta");
    std::string cartella = dir.percorso("hub");
    std::string wbs;

    // The node is saved after the hub is made, so it is not in the hub yet: it is the one local
    // commit that the first push has to send.
    HubProva() {
        fs::copy_file(modello(), progetto);
        esito_ok("sync_configura_hub", argomenti());
        wbs = test::salva_wbs(progetto, "1");
    }
    Json argomenti() const { return {{"percorso", progetto}, {"cartella", cartella}}; }
    Json push() const { return esito_ok("sync_push", {{"percorso", progetto}}); }
    std::string rifiuto() const { return esito_errore("sync_push", {{"percorso", progetto}}); }
    std::string percorso(const std::string& nome) const { return cartella + "/" + nome; }
    // Each call opens a new connection that the caller owns. Creation is forbidden, so a missing
    // hub database shows up as an error and not as a new empty file.
    std::unique_ptr<Connessione> hub() const { return apri_database(percorso_hub(cartella), Creazione::Vietata); }
    // Rows of the hub database, with the revision it records for itself.
    std::string righe_hub() const {
        // The names come sorted and joined by commas, then the revision: two nodes at revision 2
        // give "Nodo 1,Nodo 2 @2". A hub that has taken nothing gives " @".
        auto conn = hub();
        return test::colonna(*conn, "SELECT name FROM wbs ORDER BY name") + " @" +
               test::colonna(*conn, "SELECT last_known_hub_revision FROM hub_sync_state");
    }
};

// The answer expected from sync_push. A push that had nothing to send is still a success, with
// false and a null revision.
Json esito_invio(bool inviato, Json revisione) { return {{"inviato", inviato}, {"nuovaRevisione", revisione}}; }

TEST(HubPush, PrimoPushSuUnHubNuovo) {
    HubProva h;
    EXPECT_EQ(h.push(), esito_invio(true, 1));
    // The list is exact, so it also shows that neither hub.lock nor a temporary file is left
    // behind.
    EXPECT_EQ(nomi_in(h.cartella), (std::vector<std::string>{"applied", "hub.orvanta", "hub_state.json", "incoming"}));
    EXPECT_EQ(nomi_in(h.percorso("incoming")), std::vector<std::string>{});
    const auto applicati = nomi_in(h.percorso("applied"));
    ASSERT_EQ(applicati.size(), 1u);
    // The revision is padded to 20 digits, so sorting by name is sorting by revision; the largest
    // int64_t has 19 digits and still fits. The package identity follows the underscore.
    EXPECT_TRUE(std::regex_match(applicati[0], std::regex("00000000000000000001_[0-9a-f-]{36}\\.json")));
    // regex_match must cover the whole text, so the two-space indentation and the missing final
    // newline are part of what is checked.
    EXPECT_TRUE(std::regex_match(test::leggi_tutto(h.percorso("hub_state.json")),
                                 std::regex("\\{\n  \"revision\": 1,\n  \"updated_at\": \"\\d{4}-\\d\\d-\\d\\dT\\d\\d:"
                                            "\\d\\d:\\d\\dZ\"\n\\}")));
    auto hub = h.hub();
    EXPECT_EQ(test::colonna(*hub, "SELECT name FROM wbs WHERE global_uid = '" + h.wbs + "'"), "Nodo 1");
    EXPECT_EQ(test::colonna(*hub, "SELECT hub_revision FROM progress_package"), "1");

    const Json stato = esito_ok("sync_stato", {{"percorso", h.progetto}});
    EXPECT_EQ(stato["commitLocaliInAttesa"], 0);
    EXPECT_EQ(stato["revisioneNota"], 1);
    EXPECT_EQ(stato["revisioneHub"], 1);
    // The first push has left no commit waiting, so a second one sends nothing and gives out no
    // revision.
    EXPECT_EQ(h.push(), esito_invio(false, nullptr));
}

TEST(HubPush, LockRecenteOccupatoLockScadutoRimosso) {
    HubProva h;
    const std::string lock = h.percorso("hub.lock");
    // A file of another pusher, not even a valid package. It must survive both the refused push
    // and the accepted one, since a push handles only its own package.
    test::deposita(h.cartella, "altro", "");
    crea_file(lock, "");
    // An empty lock names no owner, so only its age can decide: at 30 it still blocks, at 121
    // further down it is broken.
    test::invecchia(lock, 30);
    EXPECT_EQ(h.rifiuto(), "hub occupato da un altro push: riprova più tardi");
    EXPECT_TRUE(fs::exists(lock));
    // The refused push took its package back; another's file stays.
    EXPECT_EQ(nomi_in(h.percorso("incoming")), std::vector<std::string>{"altro.json"});
    // The refusal leaves the commit waiting, which is why the push after the lock has aged can
    // send the same change as revision 1.
    EXPECT_EQ(esito_ok("sync_stato", {{"percorso", h.progetto}})["commitLocaliInAttesa"], 1);

    test::invecchia(lock, 121);
    EXPECT_EQ(h.push(), esito_invio(true, 1));
    EXPECT_FALSE(fs::exists(lock));
    EXPECT_EQ(nomi_in(h.percorso("incoming")), std::vector<std::string>{"altro.json"});
}

// A lock whose owner ran on this machine and is gone is broken at once; a
// living owner's, or one of another machine, waits out its age as before.
TEST(HubPush, LockDiUnProcessoScomparsoRottoSubito) {
    HubProva h;
    const std::string lock = h.percorso("hub.lock");
    // The pipe tells the parent when the child holds the lock. Without it the parent could push
    // before the lock exists, and the refusal expected below would depend on timing.
    int segnale[2];
    ASSERT_EQ(::pipe(segnale), 0);
    const pid_t figlio = ::fork();
    if (figlio == 0) {
        test::deposita(h.cartella, "riferimento", "");
        // The lock belongs to the child for as long as this object lives. The child then pauses
        // and is ended by SIGKILL, which runs no destructor, so the lock file stays on disk.
        LockHub preso(h.cartella, h.percorso("incoming/riferimento.json"));
        [[maybe_unused]] const ssize_t n = ::write(segnale[1], "x", 1);
        ::pause();
        ::_exit(0);
    }
    char c = 0;
    // Blocks until the child has written its byte, which it does only after taking the lock.
    ASSERT_EQ(::read(segnale[0], &c, 1), 1);
    ::close(segnale[0]);
    ::close(segnale[1]);
    EXPECT_EQ(h.rifiuto(), "hub occupato da un altro push: riprova più tardi");
    ::kill(figlio, SIGKILL);
    ::waitpid(figlio, nullptr, 0);
    // The lock is still fresh, so age cannot explain its removal. The child has also been waited
    // for: a killed child not yet reaped would still hold its process number and could look alive.
    EXPECT_EQ(h.push(), esito_invio(true, 1));
    EXPECT_FALSE(fs::exists(lock));

    // The push above sent everything, so a new change is needed for the next push to reach the
    // lock at all.
    test::salva_wbs(h.progetto, "2");
    // A fresh lock whose text names an owner from elsewhere. Its process number says nothing about
    // processes here, so the lock must be respected although no such process may be running.
    crea_file(lock, "un altro avvio\npid:[1]\n999999\n1\n");
    EXPECT_EQ(h.rifiuto(), "hub occupato da un altro push: riprova più tardi");
    EXPECT_TRUE(fs::exists(lock));
}

// One way for the hub to refuse a package. The error is searched for inside the message, so a case
// can leave out the parts that change from run to run, such as paths and identities.
struct Rifiuto {
    const char* nome;
    std::function<std::string(HubProva&)> prepara;  // answers the package identity to push
    std::string errore;                             // a part of the refusal
};

// Writes the signed package under its own identity, the same one that applica_push is given to
// find it in incoming/.
std::string deposita(HubProva& h, const PackageFirmato& f) {
    return test::deposita(h.cartella, f.package.meta.package_uid, testo_file_package(f));
}

TEST(HubPush, PackageRifiutatiRestanoInIncoming) {
    const std::vector<Rifiuto> casi = {
        // The state file names revisions whose packages applied/ lacks: the
        // push names the first after its base, as a pull from there would.
        {"base superata, package non arrivati",
         [](HubProva& h) {
             // The hub says 5 and the package starts from 3, so the first revision it has not seen
             // is 4.
             scrivi_stato_hub(h.cartella, {5, "2026-01-05T08:00:00Z"});
             return deposita(h, test::package_di(h.progetto, 3));
         },
         "push rifiutato: " + messaggio_revisione_mancante(4)},
        {"base null su un hub alla 2, package non arrivati",
         [](HubProva& h) {
             // A package with no base counts as starting from 0: with the hub at 2, the first
             // missing revision is 1.
             scrivi_stato_hub(h.cartella, {2, "2026-01-05T08:00:00Z"});
             return deposita(h, test::package_di(h.progetto, std::nullopt));
         },
         "push rifiutato: " + messaggio_revisione_mancante(1)},
        {"hub alla revisione più alta possibile",
         [](HubProva& h) {
             // Base and hub revision are equal, so the package is not behind. What stops it is
             // that the next revision would overflow int64_t.
             const int64_t massima = std::numeric_limits<int64_t>::max();
             scrivi_stato_hub(h.cartella, {massima, "2026-01-05T08:00:00Z"});
             return deposita(h, test::package_di(h.progetto, massima));
         },
         "l'hub è alla revisione più alta possibile e non accetta altri package"},
        {"package modificato",
         [](HubProva& h) {
             // Base 0 fits a new hub, so the revision is not the reason. The text is changed after
             // signing and the stored hash no longer matches the content.
             const auto f = test::package_di(h.progetto, 0);
             return test::deposita(h.cartella, f.package.meta.package_uid,
                                   sostituisci(testo_file_package(f), "Nodo 1", "Nodo 9"));
         },
         "content_hash non corrisponde: il file è corrotto o è stato modificato"},
        {"hash ricalcolato",
         [](HubProva& h) {
             auto f = test::package_di(h.progetto, 0);
             f.package.righe[0].after_json = sostituisci(*f.package.righe[0].after_json, "Nodo 1", "Nodo 9");
             // The hash is computed again over the changed rows, so it matches. Only the
             // signature, which needs the project secret, still gives the change away.
             f.content_hash = codifica_esadecimale(sha256(serializza_package(f.package)));
             return deposita(h, f);
         },
         "firma non valida: secret di progetto errato o file manomesso"},
        {"secret diverso da quello dell'hub",
         [](HubProva& h) {
             // The secret changes in this copy only, after the hub was made. The package is whole
             // and correctly hashed, but the hub checks the signature with its own secret.
             apri_database(h.progetto, Creazione::Vietata)->modifica("UPDATE project SET sync_secret = 'altro'");
             return deposita(h, test::package_di(h.progetto, 0));
         },
         "firma non valida: secret di progetto errato o file manomesso"},
        {"altro progetto",
         [](HubProva& h) {
             test::ProgettoProva altro;
             test::salva_wbs(altro.percorso(), "7");
             return deposita(h, test::package_di(altro.percorso(), 0));
         },
         "il package non appartiene a questo hub (fingerprint di progetto diverso)"},
        {"formato versione 2",
         [](HubProva& h) {
             auto conn = apri_database(h.progetto, Creazione::Vietata);
             Package pk = prepara_package(*conn, 0, std::nullopt);
             // The version is changed before signing, so hash and signature cover it and the
             // format alone is left to refuse. The next case changes the entity in the same way.
             pk.meta.schema_version = 2;
             return deposita(h, firma_package(pk, *conn->testo_opz("SELECT sync_secret FROM project")));
         },
         "package nel formato versione 2, questa build applica solo la versione 1: aggiorna l'app prima di "
         "sincronizzare"},
        {"tabella che non viaggia",
         [](HubProva& h) {
             auto conn = apri_database(h.progetto, Creazione::Vietata);
             Package pk = prepara_package(*conn, 0, std::nullopt);
             pk.righe[0].entity = "dependency";
             return deposita(h, firma_package(pk, *conn->testo_opz("SELECT sync_secret FROM project")));
         },
         "entità «dependency» non è tra quelle syncabili conosciute"},
        {"riga eliminata che l'hub usa ancora",
         [](HubProva& h) {
             // The copy that made the hub left a change request of its own on
             // a baseline there; another copy deletes that baseline.
             const std::string baseline = nuovo_global_uid();
             {
                 auto conn = apri_database(h.progetto, Creazione::Vietata);
                 conn->modifica(
                     "INSERT INTO baseline (project_id, name, kind, created_at, global_uid) "
                     "VALUES ((SELECT id FROM project), 'Avvio', 'altra', '2026-01-05T08:00:00Z', ?1)",
                     baseline);
                 const int64_t id = conn->ultimo_id();
                 segna_modifica(*conn, "baseline", id);
                 // Saved once with the row and once without it, so the log holds a creation and
                 // then a deletion. With a single save at the end the creation would not be
                 // recorded.
                 crea_versione(*conn);
                 conn->modifica("DELETE FROM baseline WHERE id = ?1", id);
                 segna_modifica(*conn, "baseline", id);
                 crea_versione(*conn);
             }
             auto hub = h.hub();
             // The hub gets its own row with the same global_uid, which is how the deletion in the
             // package finds it: row ids belong to each database and need not agree.
             hub->modifica(
                 "INSERT INTO baseline (project_id, name, kind, created_at, global_uid) "
                 "VALUES ((SELECT id FROM project), 'Avvio', 'altra', '2026-01-05T08:00:00Z', ?1)",
                 baseline);
             // This row exists only in the hub and points at the baseline just inserted there, so
             // deleting the baseline would break the reference.
             hub->modifica(
                 "INSERT INTO change_request (project_id, baseline_from_id, requested_at, reason) "
                 "VALUES ((SELECT id FROM project), ?1, '2026-01-05', 'variante')",
                 hub->ultimo_id());
             return deposita(h, test::package_di(h.progetto, 0));
         },
         "un elemento che il package elimina è ancora usato da altri dati nel database dell'hub"},
        {"file malformato", [](HubProva& h) { return test::deposita(h.cartella, "rotto", "{}"); },
         "package rotto malformato: missing field `package`"},
        {"hub_state.json illeggibile",
         [](HubProva& h) {
             // A folder under that name makes the read itself fail. That must not be taken for a
             // missing file, which would mean revision 0.
             fs::create_directories(h.percorso("hub_state.json"));
             return deposita(h, test::package_di(h.progetto, 0));
         },
         "lettura di "},
        {"file oltre la dimensione di un package",
         [](HubProva& h) {
             const std::string uid = test::package_di(h.progetto, 0).package.meta.package_uid;
             test::deposita(h.cartella, uid, "{");
             // The file is stretched to one byte over the limit without writing a real package of
             // that size.
             fs::resize_file(h.percorso("incoming/" + uid + ".json"), DIMENSIONE_MASSIMA_PACKAGE + 1);
             return uid;
         },
         " non trovato in incoming/: il file è di " + std::to_string(DIMENSIONE_MASSIMA_PACKAGE + 1) +
             " byte, oltre i " + std::to_string(DIMENSIONE_MASSIMA_PACKAGE) + " byte ammessi per un package"},
    };
    for (const Rifiuto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        // Each case changes its hub or project, so each gets a new pair.
        HubProva h;
        const std::string uid = caso.prepara(h);
        try {
            // The hub side is called directly. sync_push would take a refused package back out of
            // incoming/, and here the test wants to see that the hub side leaves it there.
            applica_push(h.cartella, uid);
            ADD_FAILURE() << "il push doveva essere rifiutato";
        } catch (const ErroreComando& e) {
            EXPECT_NE(std::string(e.what()).find(caso.errore), std::string::npos) << e.what();
        }
        EXPECT_TRUE(fs::exists(h.percorso("incoming/" + uid + ".json")));
        EXPECT_FALSE(fs::exists(h.percorso("hub.lock")));
        EXPECT_EQ(nomi_in(h.percorso("applied")), std::vector<std::string>{});
        // The baseline case shows most here: its package also creates "Nodo 1", so " @" means that
        // the rows applied before the failing deletion were undone too.
        EXPECT_EQ(h.righe_hub(), " @");
    }
}

// Whatever the state file says, a revision already given is never given again.
TEST(HubPush, StatoIlleggibileMaiRevisioneRiusata) {
    HubProva h;
    EXPECT_EQ(h.push(), esito_invio(true, 1));
    test::salva_wbs(h.progetto, "2");
    { std::ofstream(h.percorso("hub_state.json")) << R"({"revision": "3"})"; }
    // Finding the text at position 0 means that the message starts with it. The detail after the
    // colon is left open.
    EXPECT_EQ(h.rifiuto().rfind(h.percorso("hub_state.json") + " non valido: ", 0), 0u);
    fs::remove(h.percorso("hub_state.json"));
    // With the state file gone, its reader answers 0, which would lead to revision 1 again. The
    // hub database still records 1, so the push must get 2.
    EXPECT_EQ(h.push(), esito_invio(true, 2));
    EXPECT_EQ(nomi_in(h.percorso("applied")).size(), 2u);
    EXPECT_EQ(h.righe_hub(), "Nodo 1,Nodo 2 @2");
}

// The repair takes the name of a package from the hub database: a name that
// would reach outside the hub's folders is never used as a path.
TEST(HubPush, RiparazioneNonEsceDallaCartella) {
    HubProva h;
    EXPECT_EQ(h.push(), esito_invio(true, 1));
    h.hub()->modifica("UPDATE progress_package SET package_uid = '../evaso' WHERE hub_revision = 1");
    // With no file left in applied/, the next push finds revision 1 without its package and has to
    // try the repair.
    for (const auto& nome : nomi_in(h.percorso("applied"))) fs::remove(h.percorso("applied/" + nome));
    // From incoming/, the altered name "../evaso" leads to this file. A repair that trusted the
    // name would move it away, so it must still be there after the push.
    crea_file(h.percorso("evaso.json"), "{}");
    test::salva_wbs(h.progetto, "2");
    EXPECT_EQ(h.push(), esito_invio(true, 2));
    EXPECT_TRUE(fs::exists(h.percorso("evaso.json")));
    // Only the package of revision 2 is there: the repair could not restore the first one, and
    // this did not stop the push.
    EXPECT_EQ(nomi_in(h.percorso("applied")).size(), 1u);
}

// A write of the hub folder that fails, half way or at the rename, leaves
// neither its temporary file nor a part of the target.
TEST(HubPush, ScritturaFallitaNonLasciaNulla) {
    test::CartellaTemporanea dir;
    const std::string cartella = dir.percorso("hub");
    // A folder that already holds the target name makes the final rename fail, after the content
    // has been written to the temporary file.
    fs::create_directories(cartella + "/occupato.json");
    EXPECT_THROW(scrivi_file_atomico(cartella + "/occupato.json", "{}"), ErroreComando);
    // This form receives the text in pieces through a callback. The exception comes after the
    // first piece, so part of the content has already been handed over.
    EXPECT_THROW(scrivi_file_atomico(cartella + "/interrotto.json",
                                     [](const ScaricoTesto& scarico) {
                                         scarico("{\"a\":");
                                         throw ErroreComando("interrotto");
                                     }),
                 ErroreComando);
    EXPECT_EQ(nomi_in(cartella), std::vector<std::string>{"occupato.json"});
}

TEST(HubPush, CartellaSenzaHubNonCreaNulla) {
    HubProva h;
    fs::remove(percorso_hub(h.cartella));
    const std::string atteso = "l'hub " + h.cartella + " non esiste";
    EXPECT_EQ(h.rifiuto(), atteso);
    try {
        // No package has this identity, yet the message is about the hub: the hub database is
        // checked before the package is looked for.
        applica_push(h.cartella, "qualsiasi");
        ADD_FAILURE();
    } catch (const ErroreComando& e) {
        EXPECT_EQ(e.what(), atteso);
    }
    // Not even incoming/ or a lock may appear in a folder that is no longer a hub.
    EXPECT_EQ(nomi_in(h.cartella), std::vector<std::string>{});
}

// Copies at the same base push at once, also over one stale lock: the hub
// takes exactly one, and every revision has exactly one file.
TEST(HubPush, PushInsiemeUnoSoloAccettato) {
    for (bool lock_scaduto : {false, true}) {
        SCOPED_TRACE(lock_scaduto ? "su un lock scaduto" : "senza lock");
        HubProva h;
        std::vector<std::function<int()>> pushers;
        for (int i = 0; i < 4; ++i) {
            const std::string copia = h.dir.percorso("copia" + std::to_string(i) + ".orvanta");
            fs::copy_file(h.progetto, copia);
            test::salva_wbs(copia, "c" + std::to_string(i));
            // The path is captured by value because copia ends with each turn of the loop, while
            // the functions run later.
            pushers.push_back([copia] { return sync_push(copia).inviato ? 0 : 1; });
        }
        if (lock_scaduto) {
            crea_file(h.percorso("hub.lock"), "");
            test::invecchia(h.percorso("hub.lock"), 200);
        }
        const std::vector<int> codici = test::in_processi_figli(pushers);
        EXPECT_EQ(std::count(codici.begin(), codici.end(), 0), 1);
        // The other three must end with 99 and not with 1, which would mean that a push found
        // nothing to send.
        EXPECT_EQ(std::count(codici.begin(), codici.end(), 99), 3);
        ASSERT_EQ(nomi_in(h.percorso("applied")).size(), 1u);
        // The first 21 characters are the 20 digits of the revision and the underscore.
        EXPECT_EQ(nomi_in(h.percorso("applied"))[0].substr(0, 21), "00000000000000000001_");
        EXPECT_FALSE(fs::exists(h.percorso("hub.lock")));
        auto hub = h.hub();
        EXPECT_EQ(hub->intero("SELECT COUNT(*) FROM wbs"), 2);  // the shared node and one copy's
        EXPECT_EQ(test::colonna(*hub, "SELECT last_known_hub_revision FROM hub_sync_state"), "1");
    }
}

// The step at which the child dies. It is set before the child is started, so the child inherits
// the value.
const char* passo_fatale = "";

void muori_al_passo(std::string_view passo) {
    // The comparison is by content. _exit runs no destructors, so the lock and whatever the step
    // has left half done stay as a killed process would leave them.
    if (passo == passo_fatale) ::_exit(7);
}

// A push killed after each step of the hub side: the next push repairs the
// hub, and nothing is applied or numbered twice.
TEST(HubPush, ProcessoUccisoLaProssimaRipara) {
    struct Caso {
        const char* passo;
        int64_t revisione;  // of the next push
    };
    // Up to "verificato" the hub has applied nothing, so the next push sends both changes as
    // revision 1. From "applicato" on, revision 1 is in the hub database, and the next push must
    // complete it and carry only the second change, as revision 2.
    for (const Caso& caso : {Caso{"lock", 1}, Caso{"verificato", 1}, Caso{"applicato", 2}, Caso{"spostato", 2},
                             Caso{"stato", 2}}) {
        SCOPED_TRACE(caso.passo);
        HubProva h;
        passo_fatale = caso.passo;
        const auto codici = test::in_processi_figli({[&] {
            // Set inside the child, so the later pushes of the parent run to the end.
            imposta_osservatore_push(muori_al_passo);
            sync_push(h.progetto);
            return 0;
        }});
        // 7 proves that the child died at the chosen step; 0 would mean that the step was never
        // reached.
        EXPECT_EQ(codici, std::vector<int>{7});
        ASSERT_TRUE(fs::exists(h.percorso("hub.lock")));
        test::invecchia(h.percorso("hub.lock"), 121);

        // A new change gives the next push something to send even where the first one had already
        // reached the hub.
        const std::string secondo = test::salva_wbs(h.progetto, "2");
        EXPECT_EQ(h.push(), esito_invio(true, caso.revisione));
        EXPECT_EQ(h.push(), esito_invio(false, nullptr));
        std::vector<std::string> revisioni;
        for (const auto& nome : nomi_in(h.percorso("applied"))) revisioni.push_back(nome.substr(0, 20));
        std::vector<std::string> attese;
        for (int64_t r = 1; r <= caso.revisione; ++r) attese.push_back(nome_applicato(r, "").substr(0, 20));
        // Comparing the numbers with 1 up to the last revision catches both a gap and a number
        // used twice.
        EXPECT_EQ(revisioni, attese);
        EXPECT_EQ(leggi_stato_hub(h.cartella).revision, caso.revisione);
        EXPECT_EQ(h.righe_hub(), "Nodo 1,Nodo 2 @" + std::to_string(caso.revisione));
        const Json stato = esito_ok("sync_stato", {{"percorso", h.progetto}});
        EXPECT_EQ(stato["commitLocaliInAttesa"], 0);
        EXPECT_EQ(stato["revisioneNota"], caso.revisione);
        EXPECT_FALSE(fs::exists(h.percorso("hub.lock")));
        // Nothing of the killed push stays in incoming/.
        EXPECT_EQ(nomi_in(h.percorso("incoming")), std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace orvanta
