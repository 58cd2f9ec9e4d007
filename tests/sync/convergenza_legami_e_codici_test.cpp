// Copies that change a task's links, or re-code a WBS node with its
// subtree, each through the commands and the hub: every copy ends as the hub.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "db/core/apertura.hpp"
#include "db/piano/task/predecessori.hpp"
#include "db/piano/task/testo_predecessori.hpp"
#include "db/piano/wbs.hpp"
#include "tests/supporto/chiamata.hpp"
#include "tests/supporto/sync_prova.hpp"

namespace orvanta {
namespace {

using test::esito_ok;

Json sul_file(const std::string& percorso, Json altri = Json::object()) {
    altri["percorso"] = percorso;
    return altri;
}

void invia(const test::ReteSync& r, int copia) {
    EXPECT_EQ(esito_ok("sync_push", sul_file(r.copie[copia]))["inviato"], true) << copia;
}

// The pull the screen makes: every conflict of the preview answered with
// `lato`; without one, none is expected.
void ricevi(const test::ReteSync& r, int copia, const char* lato = nullptr) {
    const Json anteprima = esito_ok("sync_anteprima_pull", sul_file(r.copie[copia]));
    Json risoluzioni = Json::array();
    for (const Json& c : anteprima["conflitti"]) {
        if (!lato) ADD_FAILURE() << "copia " << copia << ", conflitto inatteso: " << c.dump();
        risoluzioni.push_back(test::risoluzione(c, lato ? lato : "mio"));
    }
    esito_ok("sync_applica_pull", sul_file(r.copie[copia], {{"risoluzioni", risoluzioni}, {"escludi", Json::array()}}));
}

void uguali_all_hub(const test::ReteSync& r, const std::vector<std::string>& tabelle) {
    const auto attese = test::righe_sincronizzate(r.hub(), tabelle);
    for (std::size_t c = 0; c < r.copie.size(); ++c)
        EXPECT_EQ(test::righe_sincronizzate(r.copie[c], tabelle), attese) << "copia " << c;
}

std::string testo_legami(const std::string& percorso, const char* uid) {
    auto conn = apri_database(percorso, Creazione::Vietata);
    return testo_predecessori_task(*conn, *conn->intero_opz("SELECT id FROM task WHERE global_uid = ?1", uid));
}

// The preview's conflicts: task 2's links, this copy's and the hub's.
Json conflitto_sui_legami(const std::string& mio, const std::string& loro) {
    return Json::array({{{"entity", "task"},
                         {"entityGlobalUid", test::T2},
                         {"tipo",
                          {{"tipo", "campoDiverso"},
                           {"campo", "predecessori"},
                           {"valoreMio", mio},
                           {"valoreLoro", loro}}}}});
}

// Two copies set task 2's links each its own way without pulling first:
// the second to push is offered both texts as one choice, and the side it
// takes holds on every copy and on the hub, whichever copy pushed first. A
// third copy with links of its own set meanwhile is offered the links the
// hub now holds, and gives way to them.
TEST(ConvergenzaLegami, TestiDiversiSuDueCopieSonoUnaScelta) {
    const std::string testi[] = {"1", "1FS+1g", "1SS"};
    for (const int primo : {0, 1})
        for (const char* lato : {"mio", "loro"}) {
            const int secondo = 1 - primo;
            SCOPED_TRACE("copia " + std::to_string(primo) + " per prima, lato " + std::string(lato));
            test::ReteSync r(3);
            for (const int copia : {0, 1, 2})
                r.sul_progetto(copia, [&](Connessione& c, int64_t p) {
                    const int64_t id = *c.intero_opz("SELECT id FROM task WHERE global_uid = ?1", test::T2);
                    task_imposta_predecessori(c, p, id, testi[copia]);
                });
            invia(r, primo);
            EXPECT_EQ(esito_ok("sync_anteprima_pull", sul_file(r.copie[secondo]))["conflitti"],
                      conflitto_sui_legami(testi[secondo], testi[primo]));
            ricevi(r, secondo, lato);
            invia(r, secondo);
            ricevi(r, primo);
            const std::string atteso = std::string(lato) == "mio" ? testi[secondo] : testi[primo];
            EXPECT_EQ(esito_ok("sync_anteprima_pull", sul_file(r.copie[2]))["conflitti"],
                      conflitto_sui_legami(testi[2], atteso));
            ricevi(r, 2, "loro");
            invia(r, 2);
            ricevi(r, 0);
            ricevi(r, 1);
            for (const std::string& percorso : {r.copie[0], r.copie[1], r.copie[2], r.hub()})
                EXPECT_EQ(testo_legami(percorso, test::T2), atteso) << percorso;
            uguali_all_hub(r, {"wbs", "task"});
        }
}

// Copy 2 gives way to the hub on task 1's links (copy 1 cleared them)
// and still has its own edit pending when task 2 is linked after task 1
// elsewhere: its next pull measures that link against the links the hub
// now holds, not against those task 1 had before copy 2's own edit, and
// takes it as the hub did.
TEST(ConvergenzaLegami, LegamiCedutiNonFermanoQuelliArrivatiDopo) {
    test::ReteSync r(3);
    const auto imposta = [&](int copia, const char* uid, const char* testo) {
        r.sul_progetto(copia, [&](Connessione& c, int64_t p) {
            task_imposta_predecessori(c, p, *c.intero_opz("SELECT id FROM task WHERE global_uid = ?1", uid), testo);
        });
    };
    imposta(0, test::T1, "2");
    invia(r, 0);
    ricevi(r, 1);
    ricevi(r, 2);
    imposta(1, test::T1, "");
    invia(r, 1);
    imposta(2, test::T1, "2SS");
    ricevi(r, 2, "loro");
    ricevi(r, 0);
    imposta(0, test::T2, "1");
    invia(r, 0);
    ricevi(r, 2);
    EXPECT_EQ(testo_legami(r.copie[2], test::T2), "1");
    invia(r, 2);
    for (const int copia : {0, 1, 2}) ricevi(r, copia);
    for (const std::string& percorso : {r.copie[0], r.copie[1], r.copie[2], r.hub()}) {
        EXPECT_EQ(testo_legami(percorso, test::T1), "") << percorso;
        EXPECT_EQ(testo_legami(percorso, test::T2), "1") << percorso;
    }
    uguali_all_hub(r, {"wbs", "task"});
}

// Every node's code and name, in code order.
std::string codici_wbs(const std::string& percorso) {
    auto conn = apri_database(percorso, Creazione::Vietata);
    return test::colonna(*conn, "SELECT code || ' ' || name FROM wbs ORDER BY code");
}

// Copy 0 re-codes 1.4.5, whose subtree goes two levels down, while copy 1
// renames one of its children: the whole subtree holds the new codes, and
// the new name, on the three copies and on the hub.
TEST(ConvergenzaCodiciWbs, SottoalberoRicodificatoOvunque) {
    test::ReteSync r(3);
    r.sul_progetto(0, [](Connessione& c, int64_t p) {
        for (const char* codice : {"1.4", "1.4.5", "1.4.5.1", "1.4.5.2", "1.4.5.2.1", "1.4.5.3", "1.4.5.4"})
            crea_wbs(c, p, codice, std::string("Nodo ") + codice);
    });
    invia(r, 0);
    ricevi(r, 1);
    ricevi(r, 2);
    r.sul_progetto(1, [](Connessione& c, int64_t p) { modifica_wbs(c, p, "1.4.5.3", "1.4.5.3", "Rinominato"); });
    invia(r, 1);
    r.sul_progetto(0, [](Connessione& c, int64_t p) { modifica_wbs(c, p, "1.4.5", "1.4.6", "Nodo 1.4.5"); });
    ricevi(r, 0);
    invia(r, 0);
    ricevi(r, 1);
    ricevi(r, 2);
    const std::string attesi =
        "1 Nodo 1,1.4 Nodo 1.4,1.4.6 Nodo 1.4.5,1.4.6.1 Nodo 1.4.5.1,1.4.6.2 Nodo 1.4.5.2,"
        "1.4.6.2.1 Nodo 1.4.5.2.1,1.4.6.3 Rinominato,1.4.6.4 Nodo 1.4.5.4,2 Nodo 2";
    for (const std::string& percorso : {r.copie[0], r.copie[1], r.copie[2], r.hub()})
        EXPECT_EQ(codici_wbs(percorso), attesi) << percorso;
    uguali_all_hub(r, {"wbs"});
}

}  // namespace
}  // namespace orvanta
