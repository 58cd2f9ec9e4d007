// Flow periods: entered by hand, listed by start date, never journaled.
#include <gtest/gtest.h>

#include "app/comandi/dispatcher.hpp"
#include "tests/supporto/kanban_prova.hpp"

namespace orvanta {
namespace {

using test::KanbanProva;

// Creates flow periods through the real commands, reads them back with flusso_elenco and compares
// the answer whole. ok() hands back the JSON of a command that succeeds and errore() the text of
// one that is refused, so a case passes on the exact wording. The tests with a table of cases run
// them all against one plan and end by expecting an empty list, which shows that refused input
// stored nothing.
class Flusso : public KanbanProva, public ::testing::Test {
protected:
    // The command answers with the bare id of the new period, which converts from Json to int64_t
    // on return.
    int64_t periodo(Json campi) { return ok("crea_periodo_flusso", std::move(campi)); }
};

TEST_F(Flusso, CreazioneEdElenco) {
    // March goes in before January, so the expected order below cannot come from the order of
    // creation. The blanks around the start date must be gone when it is read back, and a WIP of 0
    // must stay 0.0 rather than turn into null.
    const int64_t marzo = periodo({{"inizioPeriodo", " 2026-03-01 "},
                                   {"finePeriodo", "2026-03-31"},
                                   {"throughput", 12},
                                   {"cycleTimeGiorni", 2.5},
                                   {"wipOsservato", 0}});
    // A period of one day is allowed: the end may equal the start. Measures left out are listed as
    // null.
    const int64_t gennaio = periodo({{"inizioPeriodo", "2026-01-05"}, {"finePeriodo", "2026-01-05"}});
    const Json atteso = Json::array({{{"id", gennaio},
                                      {"inizioPeriodo", "2026-01-05"},
                                      {"finePeriodo", "2026-01-05"},
                                      {"throughput", nullptr},
                                      {"cycleTimeGiorni", nullptr},
                                      {"wipOsservato", nullptr}},
                                     {{"id", marzo},
                                      {"inizioPeriodo", "2026-03-01"},
                                      {"finePeriodo", "2026-03-31"},
                                      {"throughput", 12.0},
                                      {"cycleTimeGiorni", 2.5},
                                      {"wipOsservato", 0.0}}});
    // Compared as text because 12 and 12.0 are equal as JSON numbers; the dump also proves that
    // the integer 12 comes back as 12.0.
    EXPECT_EQ(ok("flusso_elenco").dump(), atteso.dump());
    // No filter on the entity type, so a period journaled under whatever name would be counted.
    EXPECT_EQ(piano.conn().intero("SELECT count(*) FROM dirty_entity"), 0);

    ok("elimina_periodo_flusso", {{"id", marzo}});
    // Deleting the same id twice is refused the second time, and January stays in the list.
    EXPECT_EQ(errore("elimina_periodo_flusso", {{"id", marzo}}), "periodo di flusso non trovato");
    EXPECT_EQ(ok("flusso_elenco").size(), 1u);
}

TEST_F(Flusso, PeriodiRifiutati) {
    const std::string ordine = "la fine del periodo non può precedere l'inizio";
    // Some rows break two rules to fix the order of the checks: blank dates win over a throughput
    // of -1, and a bad throughput wins over a bad cycle time.
    const struct {
        Json campi;
        std::string errore;
    } casi[] = {
        {{{"inizioPeriodo", "  "}, {"finePeriodo", "2026-01-31"}, {"throughput", -1}},
         "inizio e fine del periodo sono obbligatori"},
        {{{"inizioPeriodo", "2026-01-01"}, {"finePeriodo", "\t"}}, "inizio e fine del periodo sono obbligatori"},
        {{{"inizioPeriodo", "2026-01-02"}, {"finePeriodo", "2026-01-01"}}, ordine},
        {{{"inizioPeriodo", "2026-01-01"}, {"finePeriodo", "2026-01-31"}, {"throughput", -1}, {"cycleTimeGiorni", -2}},
         "il throughput deve essere un numero positivo o zero"},
        {{{"inizioPeriodo", "2026-01-01"}, {"finePeriodo", "2026-01-31"}, {"cycleTimeGiorni", -0.1}},
         "il cycle time deve essere un numero positivo o zero"},
        {{{"inizioPeriodo", "2026-01-01"}, {"finePeriodo", "2026-01-31"}, {"wipOsservato", -4}},
         "il WIP osservato deve essere un numero positivo o zero"},
    };
    for (const auto& c : casi) EXPECT_EQ(errore("crea_periodo_flusso", c.campi), c.errore) << c.campi;
    EXPECT_EQ(ok("flusso_elenco"), Json::array());
    // Negative zero is zero.
    periodo({{"inizioPeriodo", "2026-01-01"}, {"finePeriodo", "2026-01-31"}, {"throughput", -0.0}});
    // Read as text since -0.0 == 0.0 holds for numbers; a sign kept in storage would show here as
    // "-0.0".
    EXPECT_EQ(ok("flusso_elenco")[0]["throughput"].dump(), "0.0");
}

TEST_F(Flusso, DateLetteComeDate) {
    // Dates with dots or slashes are read day first. In the last row 9/3/2026 is 9 March, one day
    // before the start, hence the refusal; read month first it would be 3 September and pass.
    const struct {
        const char* inizio;
        const char* fine;
        std::string atteso;  // the stored start and end, or the refusal
    } casi[] = {
        {" \u00a02026-03-01\u3000", "2026-3-10", "2026-03-01 2026-03-10"},
        {"14.03.2026", "20260320", "2026-03-14 2026-03-20"},
        {"2026-02-28", "2026-2-28", "2026-02-28 2026-02-28"},
        // Blanks first, then each date as typed, then the order.
        {"\t", "marzo", "inizio e fine del periodo sono obbligatori"},
        {"marzo", "2026-03-31", "data non valida: marzo"},
        {"2026-03-01", " 2026-01 ", "data non valida:  2026-01 "},
        {"2026-03-01", "2026-02-30", "data non valida: 2026-02-30"},
        {" 2026-03-10 ", "9/3/2026", "la fine del periodo non può precedere l'inizio"},
    };
    for (const auto& c : casi) {
        const Json campi = {{"inizioPeriodo", c.inizio}, {"finePeriodo", c.fine}};
        // Goes straight to the dispatcher because the table mixes accepted and refused rows, while
        // ok() and errore() each expect one outcome.
        const EsitoComando esito = chiama_comando("crea_periodo_flusso", p.argomenti(campi).dump());
        std::string risultato = esito.errore;
        if (esito.riuscito) {
            const Json riga = ok("flusso_elenco").back();
            risultato = riga["inizioPeriodo"].get<std::string>() + " " + riga["finePeriodo"].get<std::string>();
            // Keeps the list at one row, so back() is the period just created. Without it, the
            // 2026-03-14 period of the second row would sort after the 2026-02-28 one of the third
            // and be read in its place.
            ok("elimina_periodo_flusso", {{"id", riga["id"]}});
        }
        EXPECT_EQ(risultato, c.atteso) << campi;
    }
    EXPECT_EQ(ok("flusso_elenco"), Json::array());
}

}  // namespace
}  // namespace orvanta
