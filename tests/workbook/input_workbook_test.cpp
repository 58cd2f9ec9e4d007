// The analysis workbook's stored inputs through the real command.
#include <gtest/gtest.h>

#include "db/core/apertura.hpp"
#include "db/workbook/input_workbook.hpp"
#include "tests/supporto/chiamata.hpp"
#include "tests/supporto/contatore_query.hpp"
#include "tests/supporto/piano_sql.hpp"
#include "tests/supporto/progetto_prova.hpp"

namespace orvanta {
namespace {

using test::esito_errore;
using test::esito_ok;
using test::PianoSql;
using test::ProgettoProva;

// A project with nothing stored still answers with each key present: empty lists rather than
// nulls, and null for meta alone. The cache is compared as text, so its two empty members must
// also come in this order.
TEST(InputWorkbook, ProgettoSenzaInputListeVuote) {
    ProgettoProva p;
    const Json r = esito_ok("input_workbook", p.argomenti());
    EXPECT_EQ(r["meta"], nullptr);
    EXPECT_EQ(r["attivita"], Json::array());
    EXPECT_EQ(r["checkpoint"], Json::array());
    EXPECT_EQ(r["rischi"], Json::array());
    EXPECT_EQ(r["avvisi"], Json::array());
    EXPECT_EQ(testo_json(r["cache"]), R"({"totali":{},"checkpoint":[]})");
}

// Values come back as stored, in the record's key order: estimate rows by
// position, not by id; risks by id; whole percents and fractions unscaled;
// an integer in a REAL column as a number; null never read as 0.
TEST(InputWorkbook, RecordCompletoComeMemorizzato) {
    ProgettoProva p;
    {
        // The inner block ends the seeding connection's scope before the command opens the project
        // by its path.
        PianoSql piano(p.percorso());
        auto& c = piano.conn();
        // An UPDATE is enough because a new project already has its parameters row; the DELETE
        // case further down shows what happens without it.
        c.esegui(
            "UPDATE project_params SET overhead_pct = 15, contingency_pct = 10.5, mgmt_reserve_pct = 5, "
            "green_threshold = 95, yellow_threshold = 85, start_date = '2024-01-08', planned_end_date = NULL, "
            "time_buffer_days = 3, ev_base_mode = 'bac_con_contingency'");
        // A2 goes in first but has ordine 2, so reading by rowid would put it before A1. SQLite
        // turns 9e999 into infinity, which JSON cannot hold: p is expected as null. The stored 0
        // in servizi_esterni must come out as 0.0, apart from A2's null.
        c.esegui(
            "INSERT INTO wbs_attivita (project_id, ordine, id_attivita, attivita, fase, risorsa, costo_orario, o, m, "
            "p, ore_giorno, materiali, servizi_esterni, data_inizio, filone) VALUES "
            "(1, 2, 'A2', 'Getto', NULL, NULL, NULL, 3, 4.5, 9e999, NULL, NULL, NULL, NULL, NULL), "
            "(1, 1, 'A1', 'Scavo è', 'F1', 'Ruspa', 50, 1, 2, 3, 8, 100, 0, '08/01/2024', 'Civile')");
        // Again inserted against the order: ordine 5 first, 4 second, and the answer must start
        // with 4. The fractions stay 0.4 and 0.1, unlike the whole percents of the parameters.
        c.esegui(
            "INSERT INTO project_checkpoint (project_id, ordine, date, note, pct_planned, pct_actual, ac) VALUES "
            "(1, 5, '2024-02-01', NULL, 0.4, NULL, 300), (1, 4, '2024-01-15', 'Avvio', 0.1, 0.05, NULL)");
        // Pioggia comes before Gru by insertion, which alphabetical order would reverse.
        c.esegui(
            "INSERT INTO risk (project_id, description, probability_pct, impact_estimated, contingency_allocated, "
            "usage_date, usage_amount) VALUES (1, 'Pioggia', 20, 1000, 200, '2024-01-20', 50), "
            "(1, 'Gru', NULL, NULL, NULL, NULL, NULL)");
    }
    // Compared as text and not as Json, so key order and number form count too: the integer 15
    // stored above must print as 15.0.
    const std::string atteso =
        R"({"meta":null,)"
        R"("parametri":{"overhead":15.0,"contingency":10.5,"riservaGestione":5.0,"sogliaVerde":95.0,)"
        R"("sogliaGialla":85.0,"inizio":"2024-01-08","fine":null,"bufferGiorni":3.0,"baseEv":"bac_con_contingency"},)"
        R"("attivita":[{"id":"A1","attivita":"Scavo è","fase":"F1","risorsa":"Ruspa","costoOrario":50.0,"o":1.0,)"
        R"("m":2.0,"p":3.0,"oreGiorno":8.0,"materiali":100.0,"serviziEsterni":0.0,"dataInizio":"08/01/2024",)"
        R"("filone":"Civile"},{"id":"A2","attivita":"Getto","fase":null,"risorsa":null,"costoOrario":null,)"
        R"("o":3.0,"m":4.5,"p":null,"oreGiorno":null,"materiali":null,"serviziEsterni":null,"dataInizio":null,)"
        R"("filone":null}],)"
        R"("checkpoint":[{"date":"2024-01-15","note":"Avvio","pctPlanned":0.1,"pctActual":0.05,"ac":null},)"
        R"({"date":"2024-02-01","note":null,"pctPlanned":0.4,"pctActual":null,"ac":300.0}],)"
        R"("rischi":[{"descrizione":"Pioggia","probabilita":20.0,"impatto":1000.0,"contingenza":200.0,)"
        R"("dataUtilizzo":"2024-01-20","importoUtilizzato":50.0},{"descrizione":"Gru","probabilita":null,)"
        R"("impatto":null,"contingenza":null,"dataUtilizzo":null,"importoUtilizzato":null}],)"
        R"("cache":{"totali":{},"checkpoint":[]},"avvisi":[]})";
    EXPECT_EQ(testo_json(esito_ok("input_workbook", p.argomenti())), atteso);
}

// A damaged value anywhere stops the load with the reason; no partial answer.
TEST(InputWorkbook, ValoreDannegiatoFermaIlCaricamento) {
    struct Caso {
        const char* sql;
        const char* errore;
    };
    // The index in each message is the column's zero-based place in its query, not in the table: o
    // is 5 because id, attivita, fase, risorsa and hourly cost precede it. SQLite's column
    // affinity leaves 'tanto' as text and X'00' as a blob, so the wrong type really reaches the
    // reader. X'C3' cast to TEXT has the right type, but is a lead byte with nothing after it.
    const Caso casi[] = {
        {"UPDATE project_params SET overhead_pct = 'tanto'",
         "valore non numerico nella colonna overhead_pct (indice 0)"},
        {"INSERT INTO wbs_attivita (project_id, ordine, id_attivita, o) VALUES (1, 1, 'A', 'due')",
         "valore non numerico nella colonna o (indice 5)"},
        {"INSERT INTO wbs_attivita (project_id, ordine, id_attivita, attivita) VALUES (1, 1, 'A', X'00')",
         "valore non testuale nella colonna attivita (indice 1)"},
        {"INSERT INTO project_checkpoint (project_id, ordine, date, note) VALUES (1, 1, '2024-01-01', "
         "CAST(X'C3' AS TEXT))",
         "testo non UTF-8 nella colonna note (indice 1)"},
        {"INSERT INTO risk (project_id, description, usage_date) VALUES (1, 'r', X'01')",
         "valore non testuale nella colonna usage_date (indice 4)"},
        {"DELETE FROM project_params", "Query returned no rows"},
    };
    for (const auto& caso : casi) {
        // A new project for each case, so one damaged value cannot hide the next.
        ProgettoProva p;
        // The temporary lives until the end of this statement, so its connection is gone before
        // the command runs.
        PianoSql(p.percorso()).conn().esegui(caso.sql);
        EXPECT_EQ(esito_errore("input_workbook", p.argomenti()), caso.errore) << caso.sql;
    }
}

// One query per group, however many rows each holds.
TEST(InputWorkbook, QuattroQueryAQualsiasiDimensione) {
    // With 0 rows the loop below is skipped; with 50, a query per row would push the count far
    // beyond 4.
    for (const int righe : {0, 50}) {
        ProgettoProva p;
        {
            PianoSql piano(p.percorso());
            for (int i = 0; i < righe; ++i) {
                const std::string n = std::to_string(i);
                piano.conn().esegui("INSERT INTO wbs_attivita (project_id, ordine, id_attivita) VALUES (1, " + n +
                                    ", 'A" + n + "')");
                piano.conn().esegui("INSERT INTO project_checkpoint (project_id, ordine, date) VALUES (1, " + n +
                                    ", date('2024-01-01', '+" + n + " days'))");
                piano.conn().esegui("INSERT INTO risk (project_id, description) VALUES (1, 'R')");
            }
        }
        test::ContatoreQuery contatore;
        auto conn = apri_database(p.percorso(), Creazione::Vietata);
        // Opening the database may run queries of its own; resetting here leaves just those of the
        // load.
        contatore.azzera();
        // Called directly rather than through the command, so nothing but the loader adds to the
        // count.
        const DatiWorkbook dati = carica_input_workbook(*conn, 1);
        EXPECT_EQ(dati.attivita.size(), static_cast<std::size_t>(righe));
        // The four groups are parameters, activities, checkpoints and risks.
        EXPECT_EQ(contatore.conteggio(), 4) << righe << " righe";
    }
}

}  // namespace
}  // namespace orvanta
