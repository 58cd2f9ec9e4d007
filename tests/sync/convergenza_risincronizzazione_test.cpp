// A plan re-sync on one of three copies around one hub, each step through
// the dispatcher: after a round of versions, pulls and pushes every copy
// holds the plan the re-sync left, settled, and shows the same dashboard,
// the progress approved on another copy staying above the file's.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "bench/generatore/generatore_piano.hpp"
#include "bench/generatore/piano_xml.hpp"
#include "db/core/apertura.hpp"
#include "db/core/date.hpp"
#include "db/core/progetti.hpp"
#include "db/piano/task/creazione.hpp"
#include "db/piano/task/predecessori.hpp"
#include "db/piano/task/programmazione.hpp"
#include "db/versioni/commit_log.hpp"
#include "sync/hub.hpp"
#include "tests/supporto/chiamata.hpp"
#include "tests/supporto/piano_file_prova.hpp"
#include "tests/supporto/sync_prova.hpp"

namespace orvanta {
namespace {

using test::esito_ok;
using test::piano_xml;
using test::righe;
using test::task_xml;

// Copies of one project around one hub, and what their users do.
struct Squadra {
    const test::CartellaTemporanea& piani;  // where the plan files go
    std::vector<std::string> file;          // the copies
    std::string hub;

    Json su(int copia, const std::string& comando, Json argomenti = Json::object()) const {
        argomenti["percorso"] = file.at(copia);
        return esito_ok(comando, argomenti);
    }
    // What a user does to share the work: save a version, pull (each
    // conflict answered with `lato`, when some are expected), push.
    void giro(int copia, const char* lato = nullptr) const {
        su(copia, "salva_versione");
        const Json anteprima = su(copia, "sync_anteprima_pull");
        EXPECT_EQ(anteprima["conflitti"].empty(), lato == nullptr) << copia << ": " << anteprima["conflitti"].dump();
        Json risoluzioni = Json::array();
        for (const Json& c : anteprima["conflitti"]) risoluzioni.push_back(test::risoluzione(c, lato ? lato : "mio"));
        su(copia, "sync_applica_pull", {{"risoluzioni", risoluzioni}, {"escludi", Json::array()}});
        su(copia, "sync_push");
    }
    // A re-sync of the plan; the unsaved changes the status then counts.
    int64_t risincronizza(int copia, const std::string& piano, Json data = nullptr) const {
        su(copia, "resync_plan",
           {{"origine", test::scrivi_piano(piani, "piano " + std::to_string(copia) + ".xml", piano)},
            {"dataDiStato", data}});
        return su(copia, "sync_stato")["modificheNonSalvate"].get<int64_t>();
    }

    Json cruscotto(int copia) const { return test::cruscotto(file.at(copia)); }

    // Every copy holds the hub's rows, settled, and shows one dashboard.
    void concordano() const {
        const auto attese = test::righe_sincronizzate(hub);
        const Json cruscotto_0 = cruscotto(0);
        for (int copia = 0; copia < static_cast<int>(file.size()); ++copia) {
            EXPECT_EQ(test::righe_sincronizzate(file[copia]), attese) << copia;
            EXPECT_EQ(cruscotto(copia), cruscotto_0) << copia;
            SCOPED_TRACE(copia);
            test::verifica_piano_assestato(file[copia]);
        }
    }
};

// Copy 0 adds tasks 3, 4 and 5 from 2026-03-02 for five days, 4 after 3,
// and every copy takes them.
struct CopieRisincronizzate : test::ReteSync, Squadra {
    CopieRisincronizzate() : ReteSync(3), Squadra{dir, copie, ReteSync::hub()} {
        {
            auto conn = apri_database(file[0], Creazione::Vietata);
            const int64_t progetto = carica_testata_progetto(*conn).id;
            for (const char* nome : {"Scavo", "Getto", "Collaudo"})
                crea_task(*conn, progetto, {.nome = nome, .inizio = "2026-03-02", .durata_giorni = 5});
            task_imposta_predecessori(*conn, progetto, *conn->intero_opz("SELECT id FROM task WHERE uid_source = '4'"),
                                      "3");
            crea_versione(*conn);
        }
        for (int copia : {0, 1, 2}) giro(copia);
    }
};

// The task's row of the progress list a dashboard shows.
Json riga_avanzamento(const Json& cruscotto, const char* uid) {
    for (const Json& t : cruscotto["avanzamento"])
        if (t["uid"] == uid) return t;
    return Json();
}

// A provisional snapshot as test::storia_snapshot answers it.
Json snapshot_provvisorio(const std::string& data, const char* etichetta, const char* origine, Json righe) {
    return {{"statusDate", data},
            {"label", etichetta},
            {"source", origine},
            {"state", "provvisorio"},
            {"finalOverrideBy", nullptr},
            {"finalOverrideReason", nullptr},
            {"righe", std::move(righe)}};
}

std::string date_xml(const char* inizio, const char* fine) {
    return std::string("<Start>") + inizio + "T08:00:00</Start><Finish>" + fine + "T17:00:00</Finish>";
}

TEST(ConvergenzaRisincronizzazione, DateAvanzamentoECruscottiUgualiOvunque) {
    CopieRisincronizzate r;
    // Copy 1 approves 30 % on task 5 while copy 0, not knowing it yet,
    // re-syncs a file that gives it 80 %.
    const Json voce = r.su(1, "registra_avanzamento",
                           {{"uid", "5"}, {"pct", 30}, {"inizio", "2026-03-02"}, {"fine", nullptr}, {"ac", 1000},
                            {"ore", nullptr}, {"nota", nullptr}});
    r.su(1, "approva_voce", {{"voceId", voce}});
    r.giro(1);

    // The file moves task 3 a week on and makes it critical, gives task 4
    // dates its link to 3 does not allow and two days of float.
    const int64_t modificate = r.risincronizza(
        0, piano_xml({task_xml("3", "<Critical>1</Critical><TotalSlack>0</TotalSlack><PercentComplete>60</PercentComplete>"
                                    "<ActualStart>2026-03-09T08:00:00</ActualStart>" +
                                        date_xml("2026-03-09", "2026-03-13")),
                      task_xml("4", "<TotalSlack>9600</TotalSlack>" + date_xml("2026-03-09", "2026-03-13")),
                      task_xml("5", "<PercentComplete>80</PercentComplete>" + date_xml("2026-03-02", "2026-03-06"))}));
    // Tasks 3 and 4, and the entries of the progress of 3 and 5.
    EXPECT_EQ(modificate, 4);
    // Settled at once: task 4 follows its link, not the file.
    EXPECT_EQ(righe(r.file[0], "SELECT uid_source, start_planned, finish_planned, float_days, is_critical FROM task "
                                "WHERE uid_source IN ('3', '4') ORDER BY uid_source")
                  .dump(),
              R"([["3","2026-03-09","2026-03-13",0.0,1],["4","2026-03-16","2026-03-20",2.0,0]])");

    for (int copia : {0, 1, 2, 0}) r.giro(copia);
    r.concordano();
    const Json cruscotto = r.cruscotto(2);
    EXPECT_EQ(cruscotto["dashboard"]["taskCritici"], 1);
    EXPECT_EQ(cruscotto["dashboard"]["dataDiStato"], leggi_data_oggi_utc());
    const auto avanzamento = [&](const char* uid) { return riga_avanzamento(cruscotto, uid); };
    EXPECT_EQ(avanzamento("3")["pct"], 60.0);
    EXPECT_EQ(avanzamento("3")["inizioEffettivo"], "2026-03-09");
    // Approved progress is never lowered by the file, on any copy.
    EXPECT_EQ(avanzamento("5")["pct"], 30.0);
    EXPECT_EQ(avanzamento("5")["ac"], 1000.0);

    // A later re-sync with nothing new still moves every copy's status date.
    const std::string poi = std::to_string(std::stoi(leggi_data_oggi_utc().substr(0, 4)) + 1) + "-01-15";
    EXPECT_EQ(r.risincronizza(2, piano_xml({task_xml("3", "<Critical>1</Critical><TotalSlack>0</TotalSlack>"
                                                          "<PercentComplete>60</PercentComplete>" +
                                                              date_xml("2026-03-09", "2026-03-13"))}),
                              poi),
              1);
    for (int copia : {2, 0, 1}) r.giro(copia);
    r.concordano();
    EXPECT_EQ(r.cruscotto(1)["dashboard"]["dataDiStato"], poi);
}

// Two copies re-sync files that differ in one task's progress, neither
// knowing of the other: the later re-sync stands on every copy, and what
// it leaves out the earlier one gives.
TEST(ConvergenzaRisincronizzazione, DueRisincronizzazioniInsiemeVinceLUltima) {
    CopieRisincronizzate r;
    const auto piano = [](const std::string& avanzamento) {
        return piano_xml({task_xml("3", avanzamento + date_xml("2026-03-02", "2026-03-06"))});
    };
    EXPECT_EQ(r.risincronizza(0, piano("<PercentComplete>40</PercentComplete>"
                                       "<ActualStart>2026-03-03T08:00:00</ActualStart>")),
              1);
    EXPECT_EQ(r.risincronizza(1, piano("<PercentComplete>70</PercentComplete>")), 1);
    for (int copia : {0, 1, 2, 0}) r.giro(copia);
    r.concordano();
    const Json t3 = riga_avanzamento(r.cruscotto(0), "3");
    EXPECT_EQ(t3["pct"], 70.0);
    EXPECT_EQ(t3["inizioEffettivo"], "2026-03-03");
}

// Copy 1 approves 80 % and AC 999 on task 5 while copy 0 re-syncs a file
// that gives it 10 %, dated earlier or the same day; either reaches the
// other copies first. Every copy ends with the same snapshots: the
// approval stands from the day its proposal was recorded on, the file's
// value before it.
TEST(ConvergenzaRisincronizzazione, StessiSnapshotInOgniOrdine) {
    const std::string oggi = leggi_data_oggi_utc();
    const auto snapshot = [](const std::string& data, const char* etichetta, const char* origine, double pct,
                             const Json& ac) {
        return snapshot_provvisorio(data, etichetta, origine,
                                    Json::array({Json::array({"5", pct, nullptr, nullptr, ac})}));
    };
    const Json approvata = snapshot(oggi, "Avanzamento manuale", "manuale", 0.8, 999.0);
    const Json prima_del_giorno = Json::array({approvata, snapshot("2024-05-15", "Ri-sincronizzazione", "resync", 0.1, nullptr)});
    const Json stesso_giorno = Json::array({approvata, snapshot(oggi, "Ri-sincronizzazione", "resync", 0.8, 999.0)});
    const struct {
        const char* caso;
        std::string data;
        std::vector<int> giri;  // who saves, pulls and pushes, in turn
        const Json& atteso;
    } casi[] = {
        {"la ri-sincronizzazione di un giorno prima arriva per prima", "2024-05-15", {0, 1, 2, 0}, prima_del_giorno},
        {"l'approvazione arriva per prima", "2024-05-15", {1, 0, 2, 1}, prima_del_giorno},
        {"lo stesso giorno, la ri-sincronizzazione per prima", oggi, {0, 1, 2, 0}, stesso_giorno},
        {"lo stesso giorno, l'approvazione per prima", oggi, {1, 0, 2, 1}, stesso_giorno},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        CopieRisincronizzate r;
        const Json voce = r.su(1, "registra_avanzamento",
                               {{"uid", "5"}, {"pct", 80}, {"inizio", nullptr}, {"fine", nullptr}, {"ac", 999},
                                {"ore", nullptr}, {"nota", nullptr}});
        r.su(1, "approva_voce", {{"voceId", voce}});
        r.risincronizza(0, piano_xml({task_xml("5", "<PercentComplete>10</PercentComplete>" +
                                                        date_xml("2026-03-02", "2026-03-06"))}),
                        c.data);
        for (int copia : c.giri) r.giro(copia);
        for (int copia : {0, 1, 2}) EXPECT_EQ(test::storia_snapshot(r.file[copia]), c.atteso) << copia;
        r.concordano();
        EXPECT_EQ(riga_avanzamento(r.cruscotto(2), "5")["pct"], 80.0);
    }
}

// Copy 0 re-syncs progress for task 5 alone while copy 1 deletes the task:
// the entry lands on no copy that deleted it first, yet every copy holds
// the re-sync's snapshot.
TEST(ConvergenzaRisincronizzazione, SnapshotDiUnaVoceCheNonAtterra) {
    CopieRisincronizzate r;
    r.risincronizza(0, piano_xml({task_xml("5", "<PercentComplete>10</PercentComplete>" +
                                                    date_xml("2026-03-02", "2026-03-06"))}),
                    "2024-05-15");
    r.su(1, "task_elimina", {{"id", righe(r.file[1], "SELECT id FROM task WHERE uid_source = '5'")[0][0]}});
    r.giro(0);
    // The entry the re-sync recorded on the task is offered against the
    // deletion: the deletion kept.
    r.giro(1, "mio");
    for (int copia : {2, 0}) r.giro(copia);
    const Json attesa =
        Json::array({snapshot_provvisorio("2024-05-15", "Ri-sincronizzazione", "resync", Json::array())});
    for (int copia : {0, 1, 2}) EXPECT_EQ(test::storia_snapshot(r.file[copia]), attesa) << copia;
    r.concordano();
}

// A team on a generated plan of 200 tasks, with summaries, links of every
// kind and progress: a newer export, from another plan with the same keys,
// re-synced on one copy while another approves progress.
TEST(ConvergenzaRisincronizzazione, PianoGeneratoDiDuecentoTask) {
    test::CartellaTemporanea dir;
    const auto esporta = [&](uint64_t seme, const std::string& nome) {
        const std::string progetto = dir.percorso(nome + ".orvanta"), xml = dir.percorso(nome + ".xml");
        bench::genera_piano(progetto, {200, bench::FormaRete::Riepiloghi, seme, bench::OpzioniStatoEv{2, 0, seme}});
        bench::scrivi_piano_xml(progetto, xml);
        return xml;
    };
    const std::string cartella = dir.percorso("hub");
    const Squadra r{dir,
                    {dir.percorso("copia 0.orvanta"), dir.percorso("copia 1.orvanta"), dir.percorso("copia 2.orvanta")},
                    percorso_hub(cartella)};
    esito_ok("commit_plan_import", {{"origine", esporta(1, "primo")},
                                    {"destinazione", r.file[0]},
                                    {"nome", "P"},
                                    {"opzioni", {{"lockBaseline", true}}}});
    r.su(0, "sync_configura_hub", {{"cartella", cartella}});
    for (int copia : {1, 2}) {
        std::filesystem::copy_file(r.hub, r.file[copia]);
        r.su(copia, "sync_configura_hub", {{"cartella", cartella}});
    }
    const std::string foglia =
        righe(r.file[1], "SELECT uid_source FROM task WHERE is_summary = 0 ORDER BY id LIMIT 1")[0][0];
    const Json voce = r.su(1, "registra_avanzamento", {{"uid", foglia}, {"pct", 5}, {"inizio", nullptr}, {"fine", nullptr},
                                                       {"ac", 10}, {"ore", nullptr}, {"nota", nullptr}});
    r.su(1, "approva_voce", {{"voceId", voce}});
    r.giro(1);

    r.su(0, "resync_plan", {{"origine", esporta(2, "secondo")}, {"dataDiStato", nullptr}});
    test::verifica_piano_assestato(r.file[0]);
    for (int copia : {0, 1, 2, 0}) r.giro(copia);
    r.concordano();
    EXPECT_EQ(riga_avanzamento(r.cruscotto(2), foglia.c_str())["pct"], 5.0);
}

}  // namespace
}  // namespace orvanta
