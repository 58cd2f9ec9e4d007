// The cross-checks of a workbook read back, on datasets built in place.
#include <gtest/gtest.h>

#include "formati/workbook/verifica_workbook.hpp"

namespace orvanta {
namespace {

// Values are given by position, so checkpoint("2025-03-08", {}, 1.01) sets PctReale alone. What is
// left out stays nullopt, which the checks must tell apart from a zero.
CheckpointWorkbook checkpoint(std::string data, std::optional<double> pv = {}, std::optional<double> reale = {},
                              std::optional<double> ac = {}) {
    // The braces fill the struct in member order. Its second member is left unset because no case
    // here depends on it, and a change to that order in CheckpointWorkbook must be carried over to
    // this line.
    return {std::move(data), std::nullopt, pv, reale, ac};
}

// Repeated ids are themselves a finding, so a test that adds several rows has to pass distinct ids
// instead of relying on the default "A".
AttivitaWorkbook attivita(std::optional<std::string> inizio, std::string id = "A") {
    AttivitaWorkbook a;
    a.id = std::move(id);
    a.data_inizio = std::move(inizio);
    return a;
}

// Flattens each finding to "code@cell message", keeping the order, so the comparisons below also
// fix the sequence of the findings. An empty cell leaves "code@ message". Severity, sheet and
// suggestion are left out and have to be asserted separately.
std::vector<std::string> messaggi(const DatiWorkbook& d) {
    std::vector<std::string> m;
    for (const auto& a : d.avvisi)
        m.push_back(a["codice"].get<std::string>() + "@" + a["cella"].get<std::string>() + " " +
                    a["messaggio"].get<std::string>());
    return m;
}

TEST(VerificaWorkbook, CasiDeiControlli) {
    // Each entry of date_attivita becomes one estimate row, and nullopt gives a row without a
    // date. The strings in attesi must be in the order in which the findings are emitted.
    struct Caso {
        std::string nome;
        std::optional<std::string> inizio, fine;
        std::vector<std::optional<std::string>> date_attivita;
        std::vector<CheckpointWorkbook> checkpoint;
        std::vector<std::string> attesi;
    };
    // The start is compared with the earliest activity date, whatever the row order: 2025-03-05,
    // 2025-03-01 and a missing date give 2025-03-01. The range check needs both start and end, and
    // includes both. Decreases are looked for between adjacent checkpoints only, so 0.30, missing,
    // 0.25 gives nothing. In the last case three falling rows make two pairs, each reporting PV
    // before AC, hence four findings after the percentage and range ones.
    const std::vector<Caso> casi = {
        {"inizio dopo la prima attività", "2025-03-03", {}, {"2025-03-05", "2025-03-01", std::nullopt}, {},
         {"XL_DATE_MISMATCH@B15 Inizio progetto 2025-03-03 diverso dalla prima data della WBS 2025-03-01: "
          "PctTempo negativo"}},
        {"inizio prima della prima attività", "2025-02-27", {}, {"2025-03-01"}, {},
         {"XL_DATE_MISMATCH@B15 Inizio progetto 2025-02-27 diverso dalla prima data della WBS 2025-03-01: "
          "PctTempo negativo"}},
        {"nessuna data di attività", "2025-03-03", {}, {std::nullopt}, {}, {}},
        {"nessun inizio", std::nullopt, "2025-12-31", {"2025-03-01"}, {checkpoint("2030-01-01")}, {}},
        {"inizio senza fine: nessun controllo d'intervallo", "2025-03-01", std::nullopt, {}, {checkpoint("1999-01-01")}, {}},
        {"estremi compresi, fuori intervallo",
         "2025-03-01",
         "2025-03-31",
         {},
         {checkpoint("2025-03-01"), checkpoint("2025-03-31"), checkpoint("2025-04-01"), checkpoint("2025-02-28")},
         {"XL_CHECKPOINT_RANGE@A Checkpoint 2025-04-01 fuori dall'intervallo di progetto",
          "XL_CHECKPOINT_RANGE@A Checkpoint 2025-02-28 fuori dall'intervallo di progetto"}},
        {"PctReale 1 passa, 1.01 e 45 no",
         std::nullopt,
         std::nullopt,
         {},
         {checkpoint("2025-03-01", {}, 1), checkpoint("2025-03-08", {}, 1.01), checkpoint("2025-03-15", {}, 45)},
         {"XL_CHECKPOINT_PCT@E Checkpoint 2025-03-08: PctReale oltre 100%",
          "XL_CHECKPOINT_PCT@E Checkpoint 2025-03-15: PctReale oltre 100%"}},
        {"solo vicini: un valore mancante in mezzo salta il confronto; uguali non contano",
         std::nullopt,
         std::nullopt,
         {},
         {checkpoint("2025-03-01", 0.30, {}, 1000), checkpoint("2025-03-08", {}, {}, 1000),
          checkpoint("2025-03-15", 0.25, {}, 1000)},
         {}},
        {"tre checkpoint decrescenti: dopo intervallo e percentuali, coppia per coppia",
         "2025-03-01",
         "2025-03-10",
         {},
         {checkpoint("2025-03-01", 0.5, 2, 1000), checkpoint("2025-03-08", 0.4, {}, 900),
          checkpoint("2025-03-15", 0.3, {}, 800)},
         {"XL_CHECKPOINT_PCT@E Checkpoint 2025-03-01: PctReale oltre 100%",
          "XL_CHECKPOINT_RANGE@A Checkpoint 2025-03-15 fuori dall'intervallo di progetto",
          "XL_CHECKPOINT_PV@C PctPianificato decrescente al checkpoint 2025-03-08",
          "XL_CHECKPOINT_AC@G AC decrescente al checkpoint 2025-03-08",
          "XL_CHECKPOINT_PV@C PctPianificato decrescente al checkpoint 2025-03-15",
          "XL_CHECKPOINT_AC@G AC decrescente al checkpoint 2025-03-15"}},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        DatiWorkbook d;
        d.parametri.inizio = c.inizio;
        d.parametri.fine = c.fine;
        // Deliberately not the default start cell B6, so the expected "@B15" proves that the cell
        // recorded by the reader is the one reported.
        d.cella_inizio = "B15";
        // The size before the insertion numbers the rows A0, A1, A2, which keeps the duplicate id
        // check quiet.
        for (const auto& data : c.date_attivita)
            d.attivita.push_back(attivita(data, "A" + std::to_string(d.attivita.size())));
        // An estimate row without a date: the checks of the checkpoints alone.
        if (d.attivita.empty()) d.attivita.push_back(attivita(std::nullopt));
        d.checkpoint = c.checkpoint;
        // Stands for a finding already present before the checks, which must append after it and
        // not replace the list.
        d.avvisi.push_back("del lettore");
        verifica_workbook(d);
        // Has to hold before the erase, which would otherwise drop a real finding. The entry is
        // then removed because messaggi reads every element by key and this one is a bare string.
        ASSERT_EQ(d.avvisi.front(), "del lettore");
        d.avvisi.erase(d.avvisi.begin());
        EXPECT_EQ(messaggi(d), c.attesi);
    }
}

// Whatever the import would refuse is critical in the preview already.
TEST(VerificaWorkbook, CioCheLImportRifiuterebbe) {
    // With senza_intestazione the list already holds the reader's XL_NO_STIMA before the checks
    // run.
    struct Caso {
        std::string nome;
        std::vector<std::string> id;
        std::vector<std::string> date_checkpoint;
        bool senza_intestazione;
        std::vector<std::string> attesi;
    };
    // Without estimate rows XL_NO_ATTIVITA is expected, unless XL_NO_STIMA already explains their
    // absence. For the ids A, B, A the repeated A is reported once and B not at all.
    const std::vector<Caso> casi = {
        {"nessuna riga di stima", {}, {}, false,
         {"XL_NO_ATTIVITA@ Nessuna attività nel foglio WBS e Stima Costi: il workbook non può creare un progetto"}},
        {"nessuna intestazione: basta il suo avviso", {}, {}, true, {"XL_NO_STIMA@ del lettore"}},
        {"ID ripetuto", {"A", "B", "A"}, {}, false, {"XL_ID_DUPLICATE@A ID «A» ripetuto nelle righe di stima"}},
        {"checkpoint ripetuto", {"A"}, {"2025-03-01", "2025-03-01"}, false,
         {"XL_CHECKPOINT_DUPLICATE@A Checkpoint 2025-03-01 ripetuto"}},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        DatiWorkbook d;
        // The rows carry no date, so only their ids or their absence can cause a finding.
        for (const auto& id : c.id) d.attivita.push_back(attivita(std::nullopt, id));
        for (const auto& data : c.date_checkpoint) d.checkpoint.push_back(checkpoint(data));
        if (c.senza_intestazione)
            d.avvisi.push_back({{"gravita", "critico"}, {"foglio", "WBS e Stima Costi"}, {"cella", ""},
                                {"codice", "XL_NO_STIMA"}, {"messaggio", "del lettore"}, {"suggerimento", ""}});
        verifica_workbook(d);
        EXPECT_EQ(messaggi(d), c.attesi);
        // messaggi drops the severity, so it is checked here on each finding.
        for (const auto& a : d.avvisi) EXPECT_EQ(a["gravita"], "critico");
    }
}

TEST(VerificaWorkbook, GravitaESuggerimenti) {
    // cella_inizio is left unset on purpose, for the fallback asserted at the end.
    DatiWorkbook d;
    d.parametri.inizio = "2025-03-03";
    d.attivita.push_back(attivita("2025-03-01"));
    // One pair triggers three findings: PctReale 2 exceeds 1, the planned share falls from 0.5 to
    // 0.4 and AC from 10 to 5. With no project end set, the range check stays out of the result.
    d.checkpoint = {checkpoint("2025-03-01", 0.5, 2, 10), checkpoint("2025-03-08", 0.4, {}, 5)};
    verifica_workbook(d);
    std::vector<std::string> righe;
    for (const auto& a : d.avvisi)
        righe.push_back(a["gravita"].get<std::string>() + " " + a["foglio"].get<std::string>() + " " +
                        a["suggerimento"].get<std::string>());
    // A wrong start date and an excessive percentage are critical, while decreasing curves are
    // only warnings.
    EXPECT_EQ(righe, (std::vector<std::string>{
                         "critico Parametri Allinea la data di inizio di Parametri alla WBS",
                         "critico Monitoraggio EVM Correggi la percentuale reale",
                         "avviso Monitoraggio EVM Verifica la curva pianificata",
                         "avviso Monitoraggio EVM Il costo consuntivo non può diminuire",
                     }));
    // Without the cell it was read from, the template's start cell.
    EXPECT_EQ(d.avvisi[0]["cella"], "B6");
}

}  // namespace
}  // namespace orvanta
