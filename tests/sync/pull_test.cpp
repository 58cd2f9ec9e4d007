// Pulling from the hub: the preview, the plain pull, the pull with
// resolutions, and the pending commits kept in step with what a pull writes.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <vector>

#include "db/core/apertura.hpp"
#include "db/core/file_sistema.hpp"
#include "db/core/giornale.hpp"
#include "db/versioni/impostazioni.hpp"
#include "sync/orchestrazione.hpp"
#include "sync/trasporto.hpp"
#include "tests/supporto/chiamata.hpp"
#include "tests/supporto/guasto_sqlite.hpp"
#include "tests/supporto/sync_prova.hpp"

namespace orvanta {
namespace {

namespace fs = std::filesystem;
using test::esito_errore;
using test::esito_ok;
using test::T1;
using test::T2;
using test::W1;
using test::W2;

Json arg(const std::string& percorso, Json altri = Json::object()) {
    altri["percorso"] = percorso;
    return altri;
}

Json push(const test::ReteSync& r, int copia) { return esito_ok("sync_push", arg(r.copie[copia])); }
Json anteprima(const test::ReteSync& r, int copia) { return esito_ok("sync_anteprima_pull", arg(r.copie[copia])); }
Json applica(const test::ReteSync& r, int copia, Json risoluzioni = Json::array(), Json escludi = Json::array()) {
    return esito_ok("sync_applica_pull", arg(r.copie[copia], {{"risoluzioni", risoluzioni}, {"escludi", escludi}}));
}
Json esito(int64_t pacchetti, Json revisione, Json conflitti = Json::array(), Json avvisi = Json::array()) {
    return {{"pacchettiApplicati", pacchetti},
            {"nuovaRevisione", revisione},
            {"conflitti", conflitti},
            {"avvisi", avvisi}};
}
std::string nome_task(const test::ReteSync& r, int copia, const char* uid) {
    auto conn = apri_database(r.copie[copia], Creazione::Vietata);
    return test::colonna(*conn, std::string("SELECT name FROM task WHERE global_uid = '") + uid + "'");
}
Json nota(const test::ReteSync& r, int copia) { return esito_ok("sync_stato", arg(r.copie[copia]))["revisioneNota"]; }
// The file's bytes: what a refused or failed pull must leave as it found.
std::string contenuto_file(const std::string& percorso) { return test::leggi_tutto(percorso); }

TEST(Pull, SenzaNovitaETrePackage) {
    test::ReteSync r(2);
    EXPECT_EQ(esito_ok("sync_pull", arg(r.copie[1])), esito(0, nullptr));
    EXPECT_EQ(anteprima(r, 1), (Json{{"pacchetti", 0},
                                     {"righe", Json::array()},
                                     {"conflitti", Json::array()},
                                     {"avvisi", Json::array()}}));
    for (int i = 0; i < 4; ++i) {
        r.modifica(0, "task", T1, "duration_planned_days = " + std::to_string(i + 1));
        push(r, 0);
    }
    EXPECT_EQ(esito_ok("sync_pull", arg(r.copie[1])), esito(4, 4));
    for (int i = 0; i < 3; ++i) {
        r.modifica(0, "task", T2, "name = 'Giorno " + std::to_string(i) + "'");
        push(r, 0);
    }
    EXPECT_EQ(esito_ok("sync_pull", arg(r.copie[1])), esito(3, 7));
    EXPECT_EQ(nota(r, 1), 7);
    EXPECT_EQ(nome_task(r, 1, T2), "Giorno 2");
    EXPECT_NE(esito_ok("sync_stato", arg(r.copie[1]))["ultimoPull"], nullptr);
}

// Values with accents, nulls, booleans and objects travel as they are.
TEST(Pull, AnteprimaRigaPerRiga) {
    test::ReteSync r(2);
    r.modifica(0, "task", T1, "name = 'Perché è così', phase = NULL, is_milestone = 1");
    push(r, 0);
    const std::string w3 = test::salva_wbs(r.copie[0], "3");
    push(r, 0);
    r.modifica(0, "wbs", w3, "name = 'Nodo tre'");
    r.elimina(0, "task", T2);
    push(r, 0);
    const Json a = anteprima(r, 1);
    EXPECT_EQ(a["pacchetti"], 3);
    ASSERT_EQ(a["righe"].size(), 3u);
    const Json& t1 = a["righe"][0];
    EXPECT_EQ(t1["entity"], "task");
    EXPECT_EQ(t1["entityGlobalUid"], T1);
    EXPECT_EQ(t1["eNuova"], false);
    EXPECT_EQ(t1["eliminata"], false);
    EXPECT_EQ(t1["inConflitto"], false);
    EXPECT_EQ(t1["campi"], (Json::parse(R"([{"campo":"is_milestone","valorePrima":0,"valoreDopo":1},
        {"campo":"name","valorePrima":"Task 1","valoreDopo":"Perché è così"}])")));
    // Created by one package, changed by the next: only the change shows.
    const Json& nodo = a["righe"][1];
    EXPECT_EQ(nodo["eNuova"], false);
    EXPECT_EQ(nodo["campi"], (Json::parse(R"([{"campo":"name","valorePrima":"Nodo 3","valoreDopo":"Nodo tre"}])")));
    EXPECT_EQ(a["righe"][2]["eliminata"], true);
    EXPECT_EQ(a["righe"][2]["campi"], Json::array());
    // Each row named as users know it; a deleted one as this copy holds it.
    EXPECT_EQ(t1["etichetta"], "1 — Perché è così");
    EXPECT_EQ(nodo["etichetta"], "3 — Nodo tre");
    EXPECT_EQ(a["righe"][2]["etichetta"], "2 — Task 2");
    EXPECT_EQ(nota(r, 1), nullptr);
}

TEST(Pull, AnteprimaDiRigaNuovaEDiRigaRiscritta) {
    test::ReteSync r(2);
    test::salva_wbs(r.copie[0], "3");
    push(r, 0);
    EXPECT_EQ(anteprima(r, 1)["righe"][0]["eNuova"], true);
    // Deleted, then written again under the same identity: not deleted in
    // the end, compared from the first before image there is, which the
    // deletion does not give.
    r.elimina(0, "wbs", W2);
    {
        auto conn = apri_database(r.copie[0], Creazione::Vietata);
        conn->modifica("INSERT INTO wbs (project_id, code, name, global_uid) SELECT id, '2', 'Nodo 2 bis', ?1 FROM project",
                       W2);
        segna_modifica(*conn, "wbs", conn->ultimo_id());
    }
    esito_ok("salva_versione", arg(r.copie[0]));
    push(r, 0);
    const Json a = anteprima(r, 1);
    ASSERT_EQ(a["righe"].size(), 2u);
    const Json& w2 = a["righe"][1];
    EXPECT_EQ(w2["entityGlobalUid"], W2);
    EXPECT_EQ(w2["eliminata"], false);
    EXPECT_EQ(w2["eNuova"], true);
    EXPECT_EQ(w2["campi"][3], Json::parse(R"({"campo":"name","valorePrima":null,"valoreDopo":"Nodo 2 bis"})"));
}

TEST(Pull, UnConflittoFermaTutto) {
    test::ReteSync r(2);
    r.modifica(0, "task", T2, "name = 'Altro'");
    push(r, 0);
    r.modifica(0, "task", T1, "name = 'Alfa'");
    push(r, 0);
    r.modifica(1, "task", T1, "name = 'Beta'");
    const std::string prima = contenuto_file(r.copie[1]);
    const Json e = esito_ok("sync_pull", arg(r.copie[1]));
    EXPECT_EQ(e, esito(0, nullptr, Json::parse(std::string(R"([{"entity":"task","entityGlobalUid":")") + T1 +
                                                R"(","tipo":{"tipo":"campoDiverso","campo":"name","valoreMio":"Beta","valoreLoro":"Alfa"}}])")));
    EXPECT_EQ(contenuto_file(r.copie[1]), prima);
    const Json a = anteprima(r, 1);
    EXPECT_EQ(a["righe"][0]["inConflitto"], false);
    EXPECT_EQ(a["righe"][1]["inConflitto"], true);
    EXPECT_EQ(a["conflitti"], e["conflitti"]);
}

// A package naming a row no copy has: nothing of any package stays.
// A reference to a row this copy does not hold is what the schema's delete
// rule leaves of it: the task stays, off its WBS node, and the pull goes on.
TEST(Pull, UnRiferimentoAUnaRigaAssenteSegueLaRegolaDelloSchema) {
    test::ReteSync r(2);
    r.modifica(0, "task", T2, "name = 'Primo'");
    push(r, 0);
    r.modifica(0, "task", T1, "name = 'Secondo'");
    PackageFirmato f = test::package_di(r.copie[0], 1);
    std::string segreto;
    {
        auto conn = apri_database(r.copie[0], Creazione::Vietata);
        segreto = leggi_sync_secret(*conn);
    }
    JsonLibero dopo = JsonLibero::parse(*f.package.righe[0].after_json);
    dopo["wbs_id"] = "01900000-0000-7000-8000-0000000000ff";
    f.package.righe[0].after_json = dopo.dump();
    crea_file(r.cartella + "/applied/" + nome_applicato(2, f.package.meta.package_uid),
              testo_file_package(firma_package(f.package, segreto)));
    EXPECT_EQ(esito_ok("sync_pull", arg(r.copie[1])), esito(2, 2));
    auto conn = apri_database(r.copie[1], Creazione::Vietata);
    EXPECT_EQ(test::colonna(*conn, std::string("SELECT name || ',' || ifnull(wbs_id, 'null') FROM task WHERE global_uid = '") +
                                       T1 + "'"),
              "Secondo,null");
}

TEST(Pull, ModificheNonSalvateRifiutanoIlPull) {
    test::ReteSync r(2);
    r.modifica(0, "task", T1, "name = 'Alfa'");
    push(r, 0);
    r.annota(1, "task", T2);
    const std::string atteso = "ci sono 1 modifiche non salvate: salva una versione prima del pull";
    EXPECT_EQ(esito_errore("sync_pull", arg(r.copie[1])), atteso);
    EXPECT_EQ(esito_errore("sync_applica_pull", arg(r.copie[1], {{"risoluzioni", Json::array()},
                                                                  {"escludi", Json::array()}})),
              atteso);
    EXPECT_EQ(anteprima(r, 1)["pacchetti"], 1);
    EXPECT_EQ(nota(r, 1), nullptr);
}

TEST(Pull, RisoluzioniRichiesteERifiutate) {
    test::ReteSync r(2);
    r.modifica(0, "task", T1, "name = 'Alfa'");
    push(r, 0);
    r.modifica(1, "task", T1, "name = 'Beta'");
    const std::string prima = contenuto_file(r.copie[1]);
    EXPECT_EQ(esito_errore("sync_applica_pull", arg(r.copie[1], {{"risoluzioni", Json::array()},
                                                                  {"escludi", Json::array()}})),
              std::string("conflitto non risolto: task (global_uid ") + T1 + ")");
    // A resolution without the field does not answer a field conflict.
    EXPECT_EQ(esito_errore("sync_applica_pull",
                           arg(r.copie[1], {{"risoluzioni", {{{"entity", "task"}, {"entityGlobalUid", T1},
                                                              {"lato", "mio"}}}},
                                            {"escludi", Json::array()}})),
              std::string("conflitto non risolto: task (global_uid ") + T1 + ")");
    EXPECT_EQ(esito_errore("sync_applica_pull",
                           {{"percorso", r.dir.percorso("non esiste.orvanta")},
                            {"risoluzioni", {{{"entity", "task"}, {"entityGlobalUid", T1}, {"campo", "name"},
                                              {"lato", "Mio"}}}},
                            {"escludi", Json::array()}}),
              "invalid args `risoluzioni` for command `sync_applica_pull`: unknown variant `Mio`, expected `mio` or "
              "`loro`");
    EXPECT_FALSE(fs::exists(r.dir.percorso("non esiste.orvanta")));
    EXPECT_EQ(contenuto_file(r.copie[1]), prima);
}

struct CasoRisoluzione {
    const char* nome;
    const char* lato;
    std::string nome_atteso;
};

// The whole incoming image is written, then the kept local field comes
// back and a commit carries it to the hub with the next push.
TEST(Pull, CampoTenutoOCeduto) {
    for (const CasoRisoluzione& c : {CasoRisoluzione{"mine", "mio", "Beta"}, CasoRisoluzione{"theirs", "loro", "Alfa"}}) {
        test::ReteSync r(2);
        r.modifica(0, "task", T1, "name = 'Alfa', duration_planned_days = 5");
        push(r, 0);
        r.modifica(1, "task", T1, "name = 'Beta'");
        const Json risoluzioni = {{{"entity", "task"}, {"entityGlobalUid", T1}, {"campo", "name"}, {"lato", c.lato}},
                                  {{"entity", "task"}, {"entityGlobalUid", T1}, {"campo", "name"}, {"lato", "loro"}}};
        EXPECT_EQ(applica(r, 1, risoluzioni), esito(1, 1)) << c.nome;
        EXPECT_EQ(nome_task(r, 1, T1), c.nome_atteso) << c.nome;
        const Json storia = esito_ok("cronologia_locale", arg(r.copie[1], {{"limite", 1}}));
        EXPECT_EQ(storia[0]["action"], "risolvi_conflitto") << c.nome;
        const Json dopo = Json::parse(storia[0]["dopo"].get<std::string>());
        EXPECT_EQ(dopo["name"], c.nome_atteso) << c.nome;
        EXPECT_EQ(dopo["duration_planned_days"], 5.0) << c.nome;
        push(r, 1);
        esito_ok("sync_pull", arg(r.copie[0]));
        EXPECT_EQ(test::righe_sincronizzate(r.copie[0]), test::righe_sincronizzate(r.copie[1])) << c.nome;
        EXPECT_EQ(test::righe_sincronizzate(r.hub()), test::righe_sincronizzate(r.copie[1])) << c.nome;
    }
}

// An excluded row keeps its local value, needs no side and is not offered again.
TEST(Pull, RigaEsclusa) {
    test::ReteSync r(2);
    r.modifica(0, "task", T1, "name = 'Alfa'");
    r.modifica(0, "task", T2, "name = 'Due'");
    push(r, 0);
    r.modifica(1, "task", T1, "name = 'Beta'");
    EXPECT_EQ(applica(r, 1, Json::array(), {{{"entity", "task"}, {"entityGlobalUid", T1}}}), esito(1, 1));
    EXPECT_EQ(nome_task(r, 1, T1), "Beta");
    EXPECT_EQ(nome_task(r, 1, T2), "Due");
    EXPECT_EQ(anteprima(r, 1)["pacchetti"], 0);
}

// A restore that cannot be committed leaves the file as it was, rows and
// revision alike.
TEST(Pull, RipristinoFallitoNonLasciaNulla) {
    test::ReteSync r(2);
    r.modifica(0, "task", T1, "name = 'Alfa', duration_planned_days = 5");
    push(r, 0);
    r.modifica(1, "task", T1, "name = 'Beta'");
    const std::string prima = contenuto_file(r.copie[1]);
    {
        test::GuastoSqlite guasto(SQLITE_INSERT, "audit_log", test::Guasto::Rifiuto);
        EXPECT_FALSE(esito_errore("sync_applica_pull",
                                  arg(r.copie[1], {{"risoluzioni", {{{"entity", "task"}, {"entityGlobalUid", T1},
                                                                     {"campo", "name"}, {"lato", "mio"}}}},
                                                   {"escludi", Json::array()}}))
                         .empty());
    }
    EXPECT_EQ(contenuto_file(r.copie[1]), prima);
    EXPECT_EQ(nome_task(r, 1, T1), "Beta");
    EXPECT_EQ(nota(r, 1), nullptr);
}

// A push whose answer was lost is completed before the listing: its own
// rows are not news and raise no conflict.
TEST(Pull, PushInSospesoCompletatoPrima) {
    test::ReteSync r(2);
    r.modifica(1, "task", T2, "name = 'Due'");
    push(r, 1);
    {
        auto conn = apri_database(r.copie[1], Creazione::Vietata);
        conn->modifica("UPDATE progress_package SET hub_revision = NULL, applied_at = NULL");
        conn->modifica("UPDATE audit_log SET pushed_in_package = NULL");
        aggiorna_stato_sync(*conn, leggi_sync_fingerprint(*conn), 0, false, false);
    }
    esito_ok("sync_pull", arg(r.copie[0]));
    r.modifica(0, "task", T1, "name = 'Alfa'");
    push(r, 0);
    EXPECT_EQ(anteprima(r, 1)["conflitti"], Json::array());
    EXPECT_EQ(esito_ok("sync_pull", arg(r.copie[1])), esito(1, 2));
    EXPECT_EQ(esito_ok("sync_stato", arg(r.copie[1]))["commitLocaliInAttesa"], 0);
    EXPECT_EQ(nome_task(r, 1, T1), "Alfa");
}


// A copy taken before the first push holds the same pending versions as
// the copy that pushes them: the same values on both sides are no conflict.
TEST(Pull, CopiaPresaPrimaDelPrimoPush) {
    test::ReteSync r(1);
    r.modifica(0, "task", T1, "name = 'Alfa', duration_planned_days = 5");
    r.modifica(0, "wbs", W1, "name = 'Radice'");
    const std::string copia = r.aggiungi_copia(r.copie[0], "presa prima.orvanta");
    r.modifica(0, "task", T2, "name = 'Beta'");
    push(r, 0);

    const Json a = anteprima(r, 1);
    EXPECT_EQ(a["conflitti"], Json::array());
    // The versions it holds are its own: only what came after the copy is news.
    ASSERT_EQ(a["righe"].size(), 1u);
    EXPECT_EQ(a["righe"][0]["entityGlobalUid"], T2);
    EXPECT_EQ(esito_ok("sync_pull", arg(copia)), esito(1, 1));
    EXPECT_EQ(nome_task(r, 1, T1), "Alfa");
    EXPECT_EQ(nome_task(r, 1, T2), "Beta");
}

// A copy taken before the first push changes rows of the versions it
// shares with the pushing copy: what it changed on top of them is its own,
// no conflict, and the plain pull keeps it, whether or not the pushing copy
// changed the same row since, in another field.
TEST(Pull, CopiaPresaPrimaDelPrimoPushConModificheProprie) {
    for (const bool anche_l_originale : {false, true}) {
        SCOPED_TRACE(anche_l_originale ? "the original changed the task's duration since" : "the original as copied");
        test::ReteSync r(1);
        r.modifica(0, "task", T1, "name = 'Alfa'");
        r.modifica(0, "wbs", W1, "name = 'Radice'");
        const std::string copia = r.aggiungi_copia(r.copie[0], "presa prima.orvanta");
        r.modifica(1, "task", T1, "name = 'Gamma'");
        r.modifica(1, "wbs", W1, "name = 'Cantiere'");
        if (anche_l_originale) r.modifica(0, "task", T1, "duration_planned_days = 9");
        push(r, 0);

        const Json a = anteprima(r, 1);
        EXPECT_EQ(a["conflitti"], Json::array());
        EXPECT_EQ(a["righe"].size(), anche_l_originale ? 1u : 0u);
        EXPECT_EQ(esito_ok("sync_pull", arg(copia)), esito(1, 1));
        push(r, 1);
        EXPECT_EQ(esito_ok("sync_pull", arg(r.copie[0])), esito(1, 2));
        for (int c = 0; c < 2; ++c) {
            EXPECT_EQ(nome_task(r, c, T1), "Gamma") << c;
            EXPECT_EQ(test::righe_sincronizzate(r.copie[c]), test::righe_sincronizzate(r.hub())) << c;
        }
        if (anche_l_originale) {
            auto conn = apri_database(copia, Creazione::Vietata);
            EXPECT_EQ(conn->intero("SELECT duration_planned_days FROM task WHERE global_uid = ?1", std::string(T1)), 9);
        }
    }
}

// A user created on one copy works on the others: its roles come with it,
// its password does not, and an administrator there gives it one.
TEST(Pull, UtenteConISuoiRuoli) {
    test::ReteSync r(2);
    const auto admin = [&](int copia) {
        auto conn = apri_database(r.copie[copia], Creazione::Vietata);
        return conn->intero("SELECT id FROM user_profile WHERE user_uid = ?1", std::string(ORVANTA_ADMIN_UID));
    };
    esito_ok("crea_utente", arg(r.copie[0], {{"attoreId", admin(0)},
                                             {"uid", "ugo"},
                                             {"nome", "Ugo"},
                                             {"password", "segreta"},
                                             {"ruoli", {"supervisore", "project_engineer"}}}));
    esito_ok("salva_versione", arg(r.copie[0]));
    push(r, 0);
    EXPECT_EQ(esito_ok("sync_pull", arg(r.copie[1])), esito(1, 1));

    for (const std::string& percorso : {r.hub(), r.copie[1]}) {
        const Json elenco = esito_ok("utenti_elenco", arg(percorso));
        ASSERT_EQ(elenco.size(), 2u) << percorso;
        EXPECT_EQ(elenco[1]["ruoli"], Json::array({"project_engineer", "supervisore"})) << percorso;
        EXPECT_EQ(elenco[1]["senzaPassword"], true) << percorso;
    }
    const Json ugo = esito_ok("utenti_elenco", arg(r.copie[1]))[1];
    EXPECT_EQ(esito_errore("accedi", arg(r.copie[1], {{"userUid", "ugo"}, {"password", "segreta"}})),
              "identificativo o password non validi");
    esito_ok("reimposta_password", arg(r.copie[1], {{"attoreId", admin(1)}, {"userId", ugo["id"]}, {"nuova", "altra"}}));
    EXPECT_EQ(esito_ok("accedi", arg(r.copie[1], {{"userUid", "ugo"}, {"password", "altra"}}))["ruoli"],
              Json::array({"project_engineer", "supervisore"}));
    // A password given here stays here and changes nothing to send.
    EXPECT_EQ(esito_ok("modifiche_non_salvate", arg(r.copie[1])), 0);
}

}  // namespace
}  // namespace orvanta
