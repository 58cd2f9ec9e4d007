// A text stored where a number belongs fails every read that uses it, as the
// task grid does, instead of reading as 0.
#include <gtest/gtest.h>

#include "tests/supporto/chiamata.hpp"
#include "tests/supporto/piano_sql.hpp"
#include "tests/supporto/progetto_prova.hpp"

namespace orvanta::test {
namespace {

// Each column is broken, read through the commands that use it and then repaired, so a failure
// points to one column and one command.
TEST(LettureNumeriche, UnTestoAlPostoDiUnNumeroFermaOgniLettura) {
    ProgettoProva p;
    {
        // Every table filled here needs a row, because an UPDATE that touches no row would leave
        // the commands nothing to fail on.
        PianoSql piano(p.percorso());
        const int64_t nodo = piano.wbs("1", 100.0);
        const int64_t task = piano.task({.uid = "1", .wbs = nodo});
        const int64_t baseline = piano.baseline("startup", 100.0);
        piano.costo_baseline(baseline, task, 80.0);
        piano.riga_snapshot(piano.snapshot("2024-01-15"), task, 0.5, 10.0, "2024-01-08");
        piano.checkpoint(1, "2024-01-15", std::nullopt, 0.4, 0.5, 10.0);
    }
    struct Caso {
        const char* tabella;
        const char* colonna;
        std::vector<const char*> comandi;
    };
    // The commands beside a column are those that must refuse its text. A command that starts
    // reading one of these columns belongs in its list.
    const std::vector<Caso> casi = {
        {"wbs", "bac", {"dati_monitoraggio", "governance"}},
        {"baseline_task", "cost", {"dati_monitoraggio"}},
        {"snapshot_task", "pct_complete", {"dati_monitoraggio", "dashboard", "gantt_elenco"}},
        {"snapshot_task", "ac_cost", {"dati_monitoraggio"}},
        {"baseline", "bac_total", {"dashboard", "baseline_elenco", "governance"}},
        {"project_params", "contingency_pct", {"governance"}},
        {"project_checkpoint", "pct_planned", {"dati_monitoraggio"}},
    };
    PianoSql piano(p.percorso());
    for (const auto& caso : casi) {
        // Holds the middle of the statement: "wbs SET bac" becomes "UPDATE wbs SET bac = 'dieci'".
        const std::string colonna = std::string(caso.tabella) + " SET " + caso.colonna;
        // Triggers guard a locked baseline's rows; this one is not locked.
        piano.conn().esegui("UPDATE " + colonna + " = 'dieci'");
        // `rfind` with position 0 tests for a prefix, so the column named after it is not
        // compared.
        for (const char* comando : caso.comandi)
            EXPECT_EQ(esito_errore(comando, p.argomenti()).rfind("valore non numerico nella colonna ", 0), 0u)
                << caso.tabella << "." << caso.colonna << " in " << comando;
        // A number goes back in before the next case. The same commands must then succeed, which
        // shows that the text alone had stopped them.
        piano.conn().esegui("UPDATE " + colonna + " = 1");
        for (const char* comando : caso.comandi) esito_ok(comando, p.argomenti());
    }
}

}  // namespace
}  // namespace orvanta::test
