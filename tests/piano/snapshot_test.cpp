// Status snapshots and the current progress that the lists read from the latest one.
#include <gtest/gtest.h>

#include "db/piano/snapshot.hpp"
#include "tests/supporto/chiamata.hpp"
#include "tests/supporto/piano_sql.hpp"
#include "tests/supporto/progetto_prova.hpp"

namespace orvanta {
namespace {

using test::esito_ok;
using test::ProgettoProva;
using test::PianoSql;

// With no snapshot the list is an empty array, the latest id is absent and the progress map is
// empty, so callers get no error to handle.
TEST(Snapshot, ProgettoSenzaSnapshot) {
    ProgettoProva p;
    PianoSql piano(p.percorso());
    EXPECT_EQ(esito_ok("snapshot_elenco", p.argomenti()), Json::array());
    EXPECT_EQ(trova_ultimo_snapshot(piano.conn(), piano.progetto()), std::nullopt);
    EXPECT_TRUE(carica_avanzamento_corrente(piano.conn(), piano.progetto()).empty());
}

TEST(Snapshot, ElencoDalPiuRecente) {
    ProgettoProva p;
    PianoSql piano(p.percorso());
    const int64_t marzo = piano.snapshot("2024-03-01");
    // Of one date, the day's manual snapshot is the newest, also when made
    // before the re-sync's.
    const int64_t aprile_b = piano.snapshot("2024-04-01", "Avanzamento manuale");
    // Both April rows share a date and this one is made second, so sorting on date and then newest
    // creation would put it first; the expected order has it second.
    const int64_t aprile_a = piano.snapshot("2024-04-01");
    // Created last for an earlier date: not the latest.
    const int64_t febbraio = piano.snapshot("2024-02-01");
    piano.conn().modifica(
        "UPDATE status_snapshot SET label = NULL, source = 'resync', state = 'finale', final_override_by = 'Ada', "
        "final_override_reason = 'chiusura' WHERE id = ?1",
        aprile_a);

    const Json elenco = esito_ok("snapshot_elenco", p.argomenti());
    ASSERT_EQ(elenco.size(), 4u);
    std::vector<int64_t> ordine;
    for (const auto& s : elenco) ordine.push_back(s["id"]);
    EXPECT_EQ(ordine, (std::vector<int64_t>{aprile_b, aprile_a, marzo, febbraio}));
    // The NULL label must come out as a JSON null, with its key still present.
    const Json forzato = {{"id", aprile_a},         {"statusDate", "2024-04-01"},
                          {"label", nullptr},       {"source", "resync"},
                          {"state", "finale"},      {"finalOverrideBy", "Ada"},
                          {"finalOverrideReason", "chiusura"}};
    EXPECT_EQ(elenco[1].dump(), forzato.dump());
    const Json nuovo = {{"id", aprile_b},         {"statusDate", "2024-04-01"},
                        {"label", "Avanzamento manuale"},       {"source", "manuale"},
                        {"state", "provvisorio"}, {"finalOverrideBy", nullptr},
                        {"finalOverrideReason", nullptr}};
    EXPECT_EQ(elenco[0].dump(), nuovo.dump());
    // The lookup of the latest snapshot has to break the tie on the date the same way as the list,
    // or the progress shown would come from a snapshot other than the list's first.
    EXPECT_EQ(trova_ultimo_snapshot(piano.conn(), piano.progetto()), aprile_b);
}

TEST(Snapshot, AvanzamentoCorrenteDalSoloUltimo) {
    ProgettoProva p;
    PianoSql piano(p.percorso());
    const int64_t a = piano.task({.uid = "1"});
    const int64_t b = piano.task({.uid = "2"});
    const int64_t c = piano.task({.uid = "3"});
    const int64_t vecchio = piano.snapshot("2024-01-31");
    const int64_t ultimo = piano.snapshot("2024-02-29");
    // Task a has a row in both snapshots with different values, so the result tells which one was
    // read.
    piano.riga_snapshot(vecchio, a, 0.1, 100, "2024-01-02");
    piano.riga_snapshot(vecchio, c, 0.9, 900, "2024-01-02");  // only in the older snapshot
    piano.riga_snapshot(ultimo, a, 0.35, 1250.5, "2024-01-02", "2024-02-20");
    piano.riga_snapshot(ultimo, b, std::nullopt, std::nullopt);

    const auto corrente = carica_avanzamento_corrente(piano.conn(), piano.progetto());
    // The two entries are a and b: values from an older snapshot are not merged in, even for a
    // task that the latest one leaves out.
    ASSERT_EQ(corrente.size(), 2u);
    const auto& ra = corrente.at(a);
    EXPECT_EQ(ra.task_id, a);
    EXPECT_DOUBLE_EQ(ra.pct, 0.35);
    EXPECT_EQ(ra.actual_start, "2024-01-02");
    EXPECT_EQ(ra.actual_finish, "2024-02-20");
    EXPECT_DOUBLE_EQ(ra.ac, 1250.5);
    const auto& rb = corrente.at(b);
    // The row of b holds NULL progress and cost: these read as 0, while its missing dates stay
    // absent. A row full of NULLs still makes an entry, unlike the missing row of c.
    EXPECT_EQ(rb.pct, 0);
    EXPECT_EQ(rb.ac, 0);
    EXPECT_EQ(rb.actual_start, std::nullopt);
    EXPECT_EQ(rb.actual_finish, std::nullopt);
    EXPECT_FALSE(corrente.contains(c));
}

}  // namespace
}  // namespace orvanta
