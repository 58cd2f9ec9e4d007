// Values a plan cannot hold, from every reader: a negative duration and a
// date that no calendar day matches are read as absent, and the preview,
// the commit and the re-sync each warn of them once per kind, naming the
// tasks with the values as the file writes them.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <tuple>

#include "formati/piani/leggi_piano.hpp"
#include "tests/supporto/cartella_temporanea.hpp"
#include "tests/supporto/chiamata.hpp"
#include "tests/supporto/piano_file_prova.hpp"
#include "tests/supporto/workbook_prova.hpp"

namespace orvanta {
namespace {

using test::CartellaTemporanea;
using test::esito_ok;
using test::righe;

// The same three tasks in every format: Scavo with a negative duration and
// a start no day matches, Getto with a finish past 9999-12-31, Posa with a
// negative duration of half a day.
const std::string kCsvConScarti =
    "ID;Nome;Durata;Inizio;Fine\n"
    "1;Scavo;-3 g;31/02/2025;03/03/2025\n"
    "2;Getto;5;03/03/2025;10000-01-01\n"
    "3;Posa;-0,5;03/03/2025;10/03/2025\n";

std::string task_con_scarti(const char* uid, const char* nome, const char* durata, const char* inizio,
                            const char* fine) {
    return std::string("<Task><UID>") + uid + "</UID><Name>" + nome + "</Name><Duration>" + durata +
           "</Duration><Start>" + inizio + "</Start><Finish>" + fine + "</Finish></Task>";
}

const std::string kMspdiConScarti = test::piano_xml({
    task_con_scarti("1", "Scavo", "-PT24H0M0S", "2025-02-31T08:00:00", "2025-03-03T17:00:00"),
    task_con_scarti("2", "Getto", "PT40H0M0S", "2025-03-03T08:00:00", "10000-01-01T17:00:00"),
    task_con_scarti("3", "Posa", "PT-4H0M0S", "2025-03-03T08:00:00", "2025-03-10T17:00:00"),
});

// The xls fixture's plan (valori_scartati/rifai.py), written as xlsx: the
// dates are number cells shown as dates, two of them serials of no day.
std::string scrivi_xlsx_con_scarti(const CartellaTemporanea& dir) {
    const auto percorso = dir.percorso("piano.xlsx");
    test::WorkbookProva(percorso)
        .foglio("Piano")
        .riga("A1", {"ID", "Nome", "Durata", "Inizio", "Fine"})
        .numero("A2", 1).testo("B2", "Scavo").testo("C2", "-3 g").data("D2", -1).data("E2", 45719)
        .numero("A3", 2).testo("B3", "Getto").numero("C3", 5).data("D3", 45719).data("E3", 2958466)
        .numero("A4", 3).testo("B4", "Posa").numero("C4", -0.5).data("D4", 45719.25).data("E4", 45726.3333);
    return percorso;
}

std::string avviso_durate_negative(const std::string& scavo, const std::string& posa) {
    return "durate negative lette come assenti in 2 task: UID 1 «Scavo» (" + scavo + "), UID 3 «Posa» (" + posa +
           "): correggi la durata nel file";
}

std::string avviso_date_inesistenti(const std::string& scavo, const std::string& getto) {
    return "date inesistenti lette come assenti in 2 task: UID 1 «Scavo» (" + scavo + "), UID 2 «Getto» (" + getto +
           "): correggi la data nel file";
}

// UID, duration, start and finish.
using ValoriDelTask =
    std::tuple<std::string, std::optional<double>, std::optional<std::string>, std::optional<std::string>>;

TEST(ValoriScartati, OgniLettoreLiLeggeAssentiEAvvisaUnaVoltaPerTipo) {
    CartellaTemporanea dir;
    const struct {
        const char* lettore;
        std::function<std::string()> file;
        std::vector<std::string> avvisi;
    } casi[] = {
        {"csv", [&] { return test::scrivi_piano(dir, "piano.csv", kCsvConScarti); },
         {avviso_durate_negative("-3 g", "-0,5"), avviso_date_inesistenti("31/02/2025", "10000-01-01")}},
        {"xml", [&] { return test::scrivi_piano(dir, "piano.xml", kMspdiConScarti); },
         {avviso_durate_negative("-PT24H0M0S", "PT-4H0M0S"),
          avviso_date_inesistenti("2025-02-31T08:00:00", "10000-01-01T17:00:00")}},
        {"xlsx", [&] { return scrivi_xlsx_con_scarti(dir); },
         {avviso_durate_negative("-3 g", "-0.5"), avviso_date_inesistenti("seriale -1", "seriale 2958466")}},
        {"xls", [] { return std::string(ORVANTA_TESTS_DIR) + "/import/valori_scartati/piano.xls"; },
         {avviso_durate_negative("-3 g", "-0.5"), avviso_date_inesistenti("seriale -1", "seriale 2958466")}},
    };
    const std::vector<ValoriDelTask> attesi = {
        {"1", std::nullopt, std::nullopt, "2025-03-03"},
        {"2", 5.0, "2025-03-03", std::nullopt},
        {"3", std::nullopt, "2025-03-03", "2025-03-10"},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.lettore);
        const std::string percorso = caso.file();
        const auto piano = leggi_piano(percorso);
        std::vector<ValoriDelTask> task;
        for (const auto& t : piano.task) task.emplace_back(t.uid, t.durata_giorni, t.inizio, t.fine);
        EXPECT_EQ(task, attesi);
        EXPECT_EQ(piano.avvisi, caso.avvisi);
        EXPECT_EQ(esito_ok("preview_plan_import", {{"percorso", percorso}}).at("warnings"), Json(caso.avvisi));
    }
}

// The commit stores the values as absent and answers and logs the same
// warnings; a re-sync with the file answers them again.
TEST(ValoriScartati, CommitERisincronizzazioneAvvisanoComeLAnteprima) {
    CartellaTemporanea dir;
    const auto origine = test::scrivi_piano(dir, "piano.csv", kCsvConScarti);
    const auto progetto = dir.percorso("p.orvanta");
    const Json avvisi = {avviso_durate_negative("-3 g", "-0,5"), avviso_date_inesistenti("31/02/2025", "10000-01-01")};
    const Json esito = esito_ok("commit_plan_import", {{"origine", origine},
                                                       {"destinazione", progetto},
                                                       {"nome", "P"},
                                                       {"opzioni", Json::object()}});
    EXPECT_EQ(esito.at("avvisi"), avvisi);
    EXPECT_EQ(righe(progetto, "SELECT uid_source, duration_planned_days, start_planned, finish_planned "
                              "FROM task ORDER BY id")
                  .dump(),
              R"([["1",null,null,"2025-03-03"],["2",5.0,"2025-03-03",null],["3",null,"2025-03-03","2025-03-10"]])");
    EXPECT_EQ(righe(progetto, "SELECT warnings_json FROM import_log")[0][0].get<std::string>(), avvisi.dump());
    const Json risincronizzato = esito_ok("resync_plan", {{"percorso", progetto}, {"origine", origine}});
    EXPECT_EQ(risincronizzato.at("warnings"), avvisi);
}

// Scavo starts in year 0, which no calendar day matches; Getto starts in
// 1800, which makes the plan span more than two centuries. Every reader
// reads the first as absent and warns of it; the preview then foresees the
// commit's refusal, which names 1800, not year 0, as the first date.
std::string scrivi_xlsx_di_secoli(const CartellaTemporanea& dir) {
    const auto percorso = dir.percorso("secoli.xlsx");
    // Dates before 1900 have no serial: a sheet holds them as text.
    test::WorkbookProva(percorso)
        .foglio("Piano")
        .riga("A1", {"ID", "Nome", "Inizio", "Fine"})
        .numero("A2", 1).testo("B2", "Scavo").testo("C2", "0000-01-01").data("D2", 45719)
        .numero("A3", 2).testo("B3", "Getto").testo("C3", "04/03/1800").data("D3", 45726);
    return percorso;
}

TEST(ValoriScartati, AnnoZeroInesistenteEArcoDiSecoliGiaNellAnteprima) {
    CartellaTemporanea dir;
    const std::string rifiuto =
        "le date dei task coprono più di 200 anni (dal 1800-03-04 al 2025-03-10): correggi le date nel file";
    const auto avvisi = [](const std::string& anno_zero) {
        return Json{"date inesistenti lette come assenti in 1 task: UID 1 «Scavo» (" + anno_zero +
                        "): correggi la data nel file",
                    "date prima del 1900 o dopo il 2100 nei task UID 2 «Getto» (1800-03-04): verifica l'anno"};
    };
    const struct {
        const char* lettore;
        std::function<std::string()> file;
        Json avvisi;
    } casi[] = {
        {"csv",
         [&] {
             return test::scrivi_piano(dir, "secoli.csv",
                                       "ID;Nome;Inizio;Fine\n1;Scavo;0000-01-01;03/03/2025\n2;Getto;04/03/1800;10/03/2025\n");
         },
         avvisi("0000-01-01")},
        {"xml",
         [&] {
             return test::scrivi_piano(
                 dir, "secoli.xml",
                 test::piano_xml({task_con_scarti("1", "Scavo", "PT8H0M0S", "0000-01-01T08:00:00", "2025-03-03T17:00:00"),
                                  task_con_scarti("2", "Getto", "PT8H0M0S", "1800-03-04T08:00:00",
                                                  "2025-03-10T17:00:00")}));
         },
         avvisi("0000-01-01T08:00:00")},
        {"xlsx", [&] { return scrivi_xlsx_di_secoli(dir); }, avvisi("0000-01-01")},
        {"xls", [] { return std::string(ORVANTA_TESTS_DIR) + "/import/valori_scartati/secoli.xls"; },
         avvisi("0000-01-01")},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.lettore);
        const std::string percorso = caso.file();
        const Json anteprima = esito_ok("preview_plan_import", {{"percorso", percorso}});
        EXPECT_EQ(anteprima.at("warnings"), caso.avvisi);
        EXPECT_EQ(anteprima.at("refusal"), rifiuto);
        const std::string progetto = dir.percorso(std::string(caso.lettore) + ".orvanta");
        EXPECT_EQ(test::esito_errore("commit_plan_import", {{"origine", percorso},
                                                            {"destinazione", progetto},
                                                            {"nome", "P"},
                                                            {"opzioni", Json::object()}}),
                  rifiuto);
        EXPECT_FALSE(std::filesystem::exists(progetto));
    }
}

}  // namespace
}  // namespace orvanta
