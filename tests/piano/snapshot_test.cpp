// Status snapshots and the current progress that the lists read from the latest one.
#include <gtest/gtest.h>

#include "db/snapshot.hpp"
#include "tests/supporto/chiamata.hpp"
#include "tests/supporto/progetto_prova.hpp"
#include "tests/supporto/righe_piano.hpp"

namespace orvanta {
namespace {

using test::esito_ok;
using test::ProgettoProva;
using test::RighePiano;

TEST(Snapshot, ProgettoSenzaSnapshot) {
    ProgettoProva p;
    RighePiano righe(p.percorso());
    EXPECT_EQ(esito_ok("snapshot_elenco", p.argomenti()), Json::array());
    EXPECT_EQ(trova_ultimo_snapshot(righe.conn(), righe.progetto()), std::nullopt);
    EXPECT_TRUE(carica_avanzamento_corrente(righe.conn(), righe.progetto()).empty());
}

TEST(Snapshot, ElencoDalPiuRecente) {
    ProgettoProva p;
    RighePiano righe(p.percorso());
    const int64_t marzo = righe.snapshot("2024-03-01");
    const int64_t aprile_a = righe.snapshot("2024-04-01");
    const int64_t aprile_b = righe.snapshot("2024-04-01");
    // Created last for an earlier date: not the latest.
    const int64_t febbraio = righe.snapshot("2024-02-01");
    righe.conn().modifica(
        "UPDATE status_snapshot SET label = NULL, source = 'resync', state = 'finale', final_override_by = 'Ada', "
        "final_override_reason = 'chiusura' WHERE id = ?1",
        aprile_a);

    const Json elenco = esito_ok("snapshot_elenco", p.argomenti());
    ASSERT_EQ(elenco.size(), 4u);
    std::vector<int64_t> ordine;
    for (const auto& s : elenco) ordine.push_back(s["id"]);
    EXPECT_EQ(ordine, (std::vector<int64_t>{aprile_b, aprile_a, marzo, febbraio}));
    const Json forzato = {{"id", aprile_a},         {"statusDate", "2024-04-01"},
                          {"label", nullptr},       {"source", "resync"},
                          {"state", "finale"},      {"finalOverrideBy", "Ada"},
                          {"finalOverrideReason", "chiusura"}};
    EXPECT_EQ(elenco[1].dump(), forzato.dump());
    const Json nuovo = {{"id", aprile_b},         {"statusDate", "2024-04-01"},
                        {"label", "Prova"},       {"source", "manuale"},
                        {"state", "provvisorio"}, {"finalOverrideBy", nullptr},
                        {"finalOverrideReason", nullptr}};
    EXPECT_EQ(elenco[0].dump(), nuovo.dump());
    EXPECT_EQ(trova_ultimo_snapshot(righe.conn(), righe.progetto()), aprile_b);
}

TEST(Snapshot, AvanzamentoCorrenteDalSoloUltimo) {
    ProgettoProva p;
    RighePiano righe(p.percorso());
    const int64_t a = righe.task({.uid = "1"});
    const int64_t b = righe.task({.uid = "2"});
    const int64_t c = righe.task({.uid = "3"});
    const int64_t vecchio = righe.snapshot("2024-01-31");
    const int64_t ultimo = righe.snapshot("2024-02-29");
    righe.avanzamento(vecchio, a, {.pct = 0.1, .inizio = "2024-01-02", .ac = 100});
    righe.avanzamento(vecchio, c, {.pct = 0.9, .inizio = "2024-01-02", .ac = 900});  // only in the older snapshot
    righe.avanzamento(ultimo, a, {.pct = 0.35, .inizio = "2024-01-02", .fine = "2024-02-20", .ac = 1250.5});
    righe.avanzamento(ultimo, b, {});

    const auto corrente = carica_avanzamento_corrente(righe.conn(), righe.progetto());
    ASSERT_EQ(corrente.size(), 2u);
    const auto& ra = corrente.at(a);
    EXPECT_EQ(ra.task_id, a);
    EXPECT_DOUBLE_EQ(ra.pct, 0.35);
    EXPECT_EQ(ra.actual_start, "2024-01-02");
    EXPECT_EQ(ra.actual_finish, "2024-02-20");
    EXPECT_DOUBLE_EQ(ra.ac, 1250.5);
    const auto& rb = corrente.at(b);
    EXPECT_EQ(rb.pct, 0);
    EXPECT_EQ(rb.ac, 0);
    EXPECT_EQ(rb.actual_start, std::nullopt);
    EXPECT_EQ(rb.actual_finish, std::nullopt);
    EXPECT_FALSE(corrente.contains(c));
}

}  // namespace
}  // namespace orvanta
