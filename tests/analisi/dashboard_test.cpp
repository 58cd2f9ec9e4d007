// The dashboard summary through the real command.
#include <gtest/gtest.h>

#include <functional>

#include "tests/supporto/chiamata.hpp"
#include "tests/supporto/piano_sql.hpp"
#include "tests/supporto/progetto_prova.hpp"

namespace orvanta {
namespace {

using test::esito_ok;
using test::PianoSql;
using test::ProgettoProva;

// An entry matches only while the tasks inserted by the test are named `Task <uid>`, so uid "4"
// must come back as "Task 4".
Json anomalia(const std::string& uid, const std::string& messaggio) {
    return {{"uid", uid}, {"nome", "Task " + uid}, {"messaggio", messaggio}};
}

// Both texts are compared in full, so a rewording in the command has to be repeated here.
constexpr const char* kDateMancanti = "date pianificate mancanti";
constexpr const char* kSenzaInizio = "avanzamento senza data di inizio effettiva";

// Five leaf tasks and one summary task check which rows reach each figure of the answer.
TEST(Dashboard, RiepilogoDelPianoEDellUltimoAvanzamento) {
    ProgettoProva p;
    {
        PianoSql piano(p.percorso());
        // The tasks are inserted out of uid order, while the anomalies are expected as 2, then 4.
        const int64_t t10 = piano.task({.uid = "10"});
        // A missing finish and progress of 0.3 without an actual start give this one task two
        // anomalies, the dates first.
        const int64_t t2 = piano.task({.uid = "2", .fine = std::nullopt, .milestone = true});
        const int64_t t1 = piano.task({.uid = "1", .critico = true});
        const int64_t t3 = piano.task({.uid = "3"});
        // Both dates are missing, yet a single anomaly is expected.
        const int64_t t4 = piano.task({.uid = "4", .inizio = std::nullopt, .fine = std::nullopt});
        // A summary task is left out of every count, so its critical and milestone flags and its
        // missing start must not show in the answer.
        piano.task({.uid = "5", .inizio = std::nullopt, .riepilogo = true, .milestone = true, .critico = true});

        // An older snapshot must not fill in for the latest: task 10 has 0.9 here and no later
        // row, and it counts as 0.
        const int64_t vecchio = piano.snapshot("2024-02-01");
        piano.riga_snapshot(vecchio, t10, 0.9);
        piano.riga_snapshot(vecchio, t1, 0.1);
        // Same date: the higher id is the latest.
        const int64_t stesso_giorno = piano.snapshot("2024-03-01");
        // If this row were used, the mean would rise from 16 to 36.
        piano.riga_snapshot(stesso_giorno, t4, 1.0);
        const int64_t ultimo = piano.snapshot("2024-03-01");
        // The last argument is the actual start; it keeps task 1 out of the anomalies.
        piano.riga_snapshot(ultimo, t1, 0.5, 10, "2024-01-08");
        piano.riga_snapshot(ultimo, t2, 0.3);
        // Zero progress needs no actual start, so task 3 yields no anomaly.
        piano.riga_snapshot(ultimo, t3, 0.0);
        // Created last for an earlier date: not the latest.
        piano.riga_snapshot(piano.snapshot("2024-02-15"), t3, 1.0);

        // The total comes from the newest baseline that is not archived: 3000 is skipped as
        // archived, and 2000 wins over the older 1000.
        piano.baseline("startup", 1000);
        piano.baseline("altra", 2000, false, /*bloccata=*/true);
        piano.baseline("stima", 3000, /*archiviata=*/true);
    }
    // The mean divides by all five leaves, with or without a row in the latest snapshot: (0.5 +
    // 0.3) / 5 * 100 = 16.
    const Json atteso = {{"taskTotali", 5},
                         {"taskCritici", 1},
                         {"milestone", 1},
                         {"bacTotale", 2000.0},
                         {"avanzamentoMedioPct", (0.5 + 0.3) / 5 * 100},
                         {"dataDiStato", "2024-03-01"},
                         {"anomalie", {anomalia("2", kDateMancanti), anomalia("2", kSenzaInizio),
                                       anomalia("4", kDateMancanti)}}};
    EXPECT_EQ(esito_ok("dashboard", p.argomenti()).dump(2), atteso.dump(2));
}

TEST(Dashboard, CasiLimite) {
    const struct {
        const char* nome;
        std::function<void(PianoSql&)> prepara;
        Json atteso;
    } casi[] = {
        {"empty project", [](PianoSql&) {},
         {{"taskTotali", 0}, {"taskCritici", 0}, {"milestone", 0}, {"bacTotale", nullptr},
          {"avanzamentoMedioPct", nullptr}, {"dataDiStato", nullptr}, {"anomalie", Json::array()}}},
        {"summary tasks only",
         [](PianoSql& piano) {
             // With no leaf to average the mean is null rather than 0, but the status date is
             // still reported.
             const int64_t t = piano.task({.uid = "1", .inizio = std::nullopt, .riepilogo = true, .critico = true});
             piano.riga_snapshot(piano.snapshot("2024-05-02"), t, 0.4);
         },
         {{"taskTotali", 0}, {"taskCritici", 0}, {"milestone", 0}, {"bacTotale", nullptr},
          {"avanzamentoMedioPct", nullptr}, {"dataDiStato", "2024-05-02"}, {"anomalie", Json::array()}}},
        {"leaf tasks without snapshots",
         [](PianoSql& piano) {
             // Leaves without a snapshot do give a mean, 0.0. One missing date is enough for the
             // anomaly.
             piano.task({.uid = "1", .fine = std::nullopt});
             piano.task({.uid = "2"});
         },
         {{"taskTotali", 2}, {"taskCritici", 0}, {"milestone", 0}, {"bacTotale", nullptr},
          {"avanzamentoMedioPct", 0.0}, {"dataDiStato", nullptr}, {"anomalie", {anomalia("1", kDateMancanti)}}}},
        {"every baseline archived",
         [](PianoSql& piano) {
             // Being locked does not bring an archived baseline back into the total.
             piano.baseline("startup", 10, /*archiviata=*/true, /*bloccata=*/true);
             piano.baseline("altra", 20, /*archiviata=*/true);
         },
         {{"taskTotali", 0}, {"taskCritici", 0}, {"milestone", 0}, {"bacTotale", nullptr},
          {"avanzamentoMedioPct", nullptr}, {"dataDiStato", nullptr}, {"anomalie", Json::array()}}},
        {"newest live baseline without a total",
         [](PianoSql& piano) {
             // The newest live baseline decides even without a total: the answer is null and does
             // not fall back to 10.
             piano.baseline("startup", 10);
             piano.baseline("stima");
         },
         {{"taskTotali", 0}, {"taskCritici", 0}, {"milestone", 0}, {"bacTotale", nullptr},
          {"avanzamentoMedioPct", nullptr}, {"dataDiStato", nullptr}, {"anomalie", Json::array()}}},
    };
    for (const auto& c : casi) {
        // Each case gets its own project, so no rows carry over from the one before.
        ProgettoProva p;
        {
            PianoSql piano(p.percorso());
            c.prepara(piano);
        }
        EXPECT_EQ(esito_ok("dashboard", p.argomenti()).dump(), c.atteso.dump()) << c.nome;
    }
}

}  // namespace
}  // namespace orvanta
