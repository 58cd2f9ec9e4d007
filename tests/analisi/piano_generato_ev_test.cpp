// The plan generator's earned-value state read back as the application
// reads a project in progress: budgets that the locked baseline totals,
// snapshots whose progress and cost only grow, proposals waiting on the
// latest snapshot, the analysis workbook's inputs; and the hub made without
// the plan, which one push fills.
#include <gtest/gtest.h>

#include "bench/generatore/generatore_piano.hpp"
#include "bench/generatore/piano_sincronizzato.hpp"
#include "db/analisi/monitoraggio.hpp"
#include "db/core/apertura.hpp"
#include "db/governance/riserve.hpp"
#include "db/workbook/input_workbook.hpp"
#include "sync/hub.hpp"
#include "tests/supporto/cartella_temporanea.hpp"
#include "tests/supporto/chiamata.hpp"

namespace orvanta {
namespace {

TEST(PianoGenerato, LoStatoEvEQuelloDiUnProgettoInCorso) {
    test::CartellaTemporanea dir;
    const auto percorso = dir.percorso("p.orvanta");
    bench::OpzioniPiano opzioni{200, bench::FormaRete::Strati, 5};
    opzioni.stato_ev = bench::OpzioniStatoEv{.snapshot = 4, .proposte = 40, .seme = 5};
    const auto piano = bench::genera_piano(percorso, opzioni);
    const auto foglie = static_cast<int64_t>(piano.foglie.size());
    auto conn = apri_database(percorso, Creazione::Vietata);
    auto& c = *conn;

    // The startup baseline is locked, totals the WBS budgets and costs every leaf.
    EXPECT_EQ(c.intero("SELECT count(*) FROM baseline"), 2);
    EXPECT_EQ(c.intero("SELECT locked FROM baseline WHERE kind = 'startup'"), 1);
    EXPECT_DOUBLE_EQ(c.reale("SELECT bac_direct FROM baseline WHERE kind = 'startup'"),
                     c.reale("SELECT SUM(bac) FROM wbs"));
    EXPECT_DOUBLE_EQ(c.reale("SELECT bac_total - bac_direct - bac_indirect - bac_contingency FROM baseline "
                             "WHERE kind = 'startup'"),
                     0);
    EXPECT_EQ(c.intero("SELECT count(*) FROM baseline_task bt JOIN baseline b ON b.id = bt.baseline_id "
                       "JOIN task t ON t.id = bt.task_id WHERE b.kind = 'startup' AND t.is_summary = 0 "
                       "AND bt.cost IS NOT NULL"),
              foglie);
    // Budgets sit only on nodes that carry leaves, so all of them can be allocated.
    EXPECT_EQ(c.intero("SELECT count(*) FROM wbs w WHERE w.bac IS NOT NULL AND NOT EXISTS "
                       "(SELECT 1 FROM task t WHERE t.wbs_id = w.id AND t.is_summary = 0)"),
              0);

    // A row per leaf in each snapshot; progress and cost never fall from one date to the next.
    EXPECT_EQ(c.intero("SELECT count(*) FROM status_snapshot"), 4);
    EXPECT_EQ(c.intero("SELECT count(*) FROM snapshot_task"), 4 * foglie);
    EXPECT_EQ(c.intero("SELECT count(*) FROM snapshot_task a JOIN status_snapshot sa ON sa.id = a.snapshot_id "
                       "JOIN snapshot_task b ON b.task_id = a.task_id JOIN status_snapshot sb ON sb.id = b.snapshot_id "
                       "WHERE sa.status_date < sb.status_date AND (a.pct_complete > b.pct_complete OR a.ac_cost > b.ac_cost)"),
              0);
    const auto ultimo = c.intero("SELECT id FROM status_snapshot ORDER BY status_date DESC, id DESC LIMIT 1");
    EXPECT_GT(c.intero("SELECT count(*) FROM snapshot_task WHERE snapshot_id = ?1 AND pct_complete = 1", ultimo), 0);
    EXPECT_GT(c.intero("SELECT count(*) FROM snapshot_task WHERE snapshot_id = ?1 AND pct_complete > 0 "
                       "AND pct_complete < 1",
                       ultimo),
              0);
    EXPECT_EQ(c.intero("SELECT count(*) FROM snapshot_task WHERE (pct_complete > 0) <> (actual_start IS NOT NULL) "
                       "OR (pct_complete = 1) <> (actual_finish IS NOT NULL)"),
              0);
    EXPECT_EQ(c.intero("SELECT count(*) FROM project_params WHERE start_date <= (SELECT MIN(status_date) FROM "
                       "status_snapshot) AND planned_end_date > (SELECT MAX(finish_planned) FROM task)"),
              1);

    // The proposals wait on the latest snapshot, one per leaf, never behind its progress.
    EXPECT_EQ(c.intero("SELECT count(DISTINCT task_id) FROM progress_entry WHERE state = 'inviato' "
                       "AND snapshot_id = ?1 AND author_note IS NOT NULL AND global_uid IS NOT NULL",
                       ultimo),
              40);
    EXPECT_EQ(c.intero("SELECT count(*) FROM progress_entry p JOIN snapshot_task st ON st.task_id = p.task_id "
                       "AND st.snapshot_id = p.snapshot_id WHERE p.pct_complete < st.pct_complete"),
              0);

    EXPECT_EQ(c.intero("SELECT count(DISTINCT workstream_id) FROM task WHERE is_summary = 0"), 2);
    EXPECT_EQ(c.intero("SELECT count(*) FROM workstream_gate"), 1);
    const auto riserve = riserve_dati(c, piano.progetto_id);
    EXPECT_EQ(riserve["rischi"].size(), 24u);
    EXPECT_EQ(riepilogo_dashboard(c, piano.progetto_id)["bacTotale"].get<double>(),
              c.reale("SELECT bac_total FROM baseline WHERE kind = 'startup'"));

    // The workbook inputs: an estimate row per leaf in the engine's order O ≤ M ≤ P, weekly
    // checkpoints up to the latest snapshot, the risks.
    const DatiWorkbook workbook = carica_input_workbook(c, piano.progetto_id);
    EXPECT_EQ(static_cast<int64_t>(workbook.attivita.size()), foglie);
    EXPECT_EQ(c.intero("SELECT count(*) FROM wbs_attivita WHERE NOT (o <= m AND m <= p AND o >= 0)"), 0);
    EXPECT_GT(workbook.checkpoint.size(), 1u);
    EXPECT_EQ(c.intero("SELECT count(*) FROM project_checkpoint WHERE date > (SELECT MAX(status_date) FROM "
                       "status_snapshot)"),
              0);
    EXPECT_EQ(workbook.rischi.size(), 24u);
}

// The hub without the plan is made from a copy of a project in progress too,
// whose startup baseline is locked: one push then carries the baselines, and
// the hub still refuses to lose a locked one.
TEST(PianoGenerato, LoStatoEvArrivaAUnHubSenzaPianoConUnPush) {
    test::CartellaTemporanea dir;
    const auto percorso = dir.percorso("p.orvanta");
    bench::genera_piano(percorso, {60, bench::FormaRete::Strati, 3, bench::OpzioniStatoEv{2, 5, 3}});
    const auto cartella = dir.percorso("hub");
    bench::prepara_primo_push(percorso, cartella);

    auto hub = apri_database(percorso_hub(cartella), Creazione::Vietata);
    EXPECT_EQ(hub->intero("SELECT count(*) FROM baseline"), 0);
    EXPECT_TRUE(test::esito_ok("sync_push", {{"percorso", percorso}})["inviato"].get<bool>());
    EXPECT_EQ(hub->intero("SELECT count(*) FROM baseline WHERE locked = 1"), 1);
    EXPECT_THROW(hub->esegui("DELETE FROM baseline WHERE locked = 1"), std::exception);
}

}  // namespace
}  // namespace orvanta
