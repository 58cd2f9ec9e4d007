// The analysis workbook export through the real command, read back from the
// file's own parts as a spreadsheet program reads them.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "formati/fogli/xlsx.hpp"
#include "tests/supporto/chiamata.hpp"
#include "tests/supporto/piano_sql.hpp"
#include "tests/supporto/progetto_prova.hpp"
#include "tests/supporto/workbook_prova.hpp"
#include "tests/supporto/xlsx_letto.hpp"

namespace orvanta {
namespace {

using test::CartellaTemporanea;
using test::CellaLetta;
using test::esito_errore;
using test::esito_ok;
using test::leggi_xlsx;
using test::PianoSql;
using test::ProgettoProva;
using test::XlsxLetto;

// Exports the analysis workbook with the real command and reads the file back to check sheets,
// formulas, cached results, formats, charts and refusals. The project database is filled first, by
// popola with regular rows or by direct SQL with special ones; the export then combines that data
// with the cache and options sent in the call. The parsed workbook is inspected by sheet name and
// cell address, so expected positions depend on how many activities, risks and checkpoints were
// inserted. An export refuses a destination that already exists unless the user chose it, so tests
// that export twice must deal with the earlier file.
struct Inputs {
    int attivita = 0;
    int rischi = 0;
    int checkpoint = 0;
};

// Activities A1…An, risks R1…Rn and weekly checkpoints from 2024-03-04.
void popola(const std::string& percorso, const Inputs& in) {
    PianoSql piano(percorso);
    auto& c = piano.conn();
    for (int i = 1; i <= in.attivita; ++i) {
        // The estimates 1, 2 and 3 give a PERT value of (1 + 4*2 + 3) / 6 = 2, the number that
        // later tests put in the cache for a row.
        c.esegui("INSERT INTO wbs_attivita (project_id, ordine, id_attivita, attivita, costo_orario, o, m, p, "
                 "ore_giorno, materiali, servizi_esterni, data_inizio) VALUES (1, " +
                 std::to_string(i) + ", 'A" + std::to_string(i) + "', 'Attività', 50, 1, 2, 3, 8, 0, 0, '2024-03-04')");
    }
    for (int i = 1; i <= in.rischi; ++i) {
        // The probability is stored as a whole percent, 30, and is expected in the sheet as 0.3;
        // the checkpoint percentages below are already fractions.
        c.esegui("INSERT INTO risk (project_id, description, probability_pct, contingency_allocated, usage_amount) "
                 "VALUES (1, 'R" + std::to_string(i) + "', 30, 100, 10)");
    }
    for (int i = 0; i < in.checkpoint; ++i) {
        // Checkpoint i falls 7*i days after the first, so three of them are dated 4, 11 and 18
        // March 2024.
        c.esegui("INSERT INTO project_checkpoint (project_id, ordine, date, pct_planned, pct_actual, ac) VALUES (1, " +
                 std::to_string(i) + ", date('2024-03-04', '+" + std::to_string(7 * i) + " days'), 0.1, 0.05, 100)");
    }
}

class EsportaWorkbook : public ::testing::Test {
protected:
    ProgettoProva progetto;
    CartellaTemporanea cartella;
    // Must stay declared after cartella, because members are initialised in declaration order and
    // this one asks the folder for its path.
    std::string destinazione = cartella.percorso("analisi.xlsx");

    Json argomenti(Json cache = Json::object(), Json opzioni = Json::object()) const {
        return progetto.argomenti({{"destinazione", destinazione}, {"cache", cache}, {"opzioni", opzioni}});
    }
    // Writes to the same destination on every call, so a test must remove the file before calling
    // it a second time. The EXPECT does not stop on failure, and the reading still runs
    // afterwards.
    XlsxLetto esporta(Json cache = Json::object(), Json opzioni = Json::object()) const {
        EXPECT_EQ(esito_ok("esporta_workbook", argomenti(cache, opzioni)), nullptr);
        return leggi_xlsx(destinazione);
    }
    // Opens its own connection for one statement; the temporary is destroyed when the statement
    // ends, before any later export.
    void esegui_sql(const std::string& sql) const { PianoSql(progetto.percorso()).conn().esegui(sql); }
};

// A missing cell or formula yields a text naming the cell, so a wrong position shows up as a
// readable mismatch instead of a null dereference.
std::string formula(const XlsxLetto& x, const std::string& foglio, const std::string& cella) {
    const CellaLetta* c = x.foglio(foglio).cella(cella);
    return c != nullptr && c->formula ? *c->formula : "<nessuna formula in " + cella + ">";
}

// Gives the same text for an absent cell and for one without a value; tests that must tell them
// apart look at the cell pointer.
std::string valore(const XlsxLetto& x, const std::string& foglio, const std::string& cella) {
    const CellaLetta* c = x.foglio(foglio).cella(cella);
    return c != nullptr && c->valore ? *c->valore : "<vuota>";
}

// Row positions follow the number of activities (m), risks (k) and kept
// checkpoints; the BAC reference follows the EV base.
TEST_F(EsportaWorkbook, PosizioniSecondoAttivitaRischiECheckpoint) {
    // Zero activities covers the empty table, one the smallest filled table, and ten a last row
    // with two digits.
    for (const int n : {0, 1, 10}) {
        for (const int rischi : {0, 4}) {
            for (const int checkpoint : {0, 3}) {
                SCOPED_TRACE(std::to_string(n) + " attività, " + std::to_string(rischi) + " rischi, " +
                             std::to_string(checkpoint) + " checkpoint");
                // Every combination needs its own project, because popola only adds rows and would
                // pile them onto those of the previous round.
                ProgettoProva p;
                popola(p.percorso(), {n, rischi, checkpoint});
                const std::string dest = cartella.percorso(std::to_string(n) + "-" + std::to_string(rischi) + "-" +
                                                           std::to_string(checkpoint) + ".xlsx");
                esito_ok("esporta_workbook",
                         p.argomenti({{"destinazione", dest}, {"cache", Json::object()}, {"opzioni", Json::object()}}));
                const XlsxLetto x = leggi_xlsx(dest);

                std::vector<std::string> nomi;
                for (const auto& f : x.fogli) nomi.push_back(f.nome + (f.nascosto ? " (nascosto)" : ""));
                EXPECT_EQ(nomi, (std::vector<std::string>{"Guida", "Parametri", "WBS e Stima Costi",
                                                          "Monitoraggio EVM", "Buffer e Contingency", "Dashboard",
                                                          "Glossario", "_meta (nascosto)"}));

                // An empty table still takes up one row, so the positions below it are computed
                // from at least 1.
                const int m = std::max(n, 1);
                // Activities start at row 4. With ten of them the last row is 13 and B16 sums
                // I4:I13; with none, m is 1 and B7 sums I4:I4.
                const std::string L = std::to_string(m + 3);
                const auto riga = [](int r) { return std::to_string(r); };
                const std::string stima = "WBS e Stima Costi";
                EXPECT_EQ(formula(x, stima, "B" + riga(m + 6)), "SUM(I4:I" + L + ")");
                // These rows build on one another: m+11 adds the two above it, m+12 takes the
                // contingency share of that sum, m+13 adds the two together, and m+14 repeats m+11
                // as the BAC without contingency. With m = 2 they are rows 13 to 16.
                EXPECT_EQ(formula(x, stima, "B" + riga(m + 11)), "B" + riga(m + 9) + "+B" + riga(m + 10));
                EXPECT_EQ(formula(x, stima, "B" + riga(m + 12)), "B" + riga(m + 11) + "*Parametri!$B$7");
                EXPECT_EQ(formula(x, stima, "B" + riga(m + 13)), "B" + riga(m + 11) + "+B" + riga(m + 12));
                EXPECT_EQ(formula(x, stima, "B" + riga(m + 14)), "B" + riga(m + 11));
                EXPECT_EQ(formula(x, stima, "B" + riga(m + 16)), "B" + riga(m + 13) + "+B" + riga(m + 15));
                EXPECT_EQ(x.foglio(stima).cella("A" + riga(m + 6))->valore,
                          "Effort totale (giorni-persona, somma PERT)");
                // Uses n and not m: with no activities even row 4 has no cell in column A,
                // although the totals leave room for that row.
                EXPECT_EQ(x.foglio(stima).cella("A" + riga(n + 4)) == nullptr, true);
                if (n > 0) {
                    // Checked on the last activity. The $ signs keep the total's range fixed on
                    // every row, while the R cell follows its own row; for ten activities that is
                    // R13 over R4 to R13.
                    EXPECT_EQ(formula(x, stima, "V" + riga(n + 3)),
                              "IF(A" + riga(n + 3) + "=\"\",\"\",IFERROR(R" + riga(n + 3) + "/SUM($R$4:$R$" + L +
                                  "),\"\"))");
                }

                // Risks start at row 5 and also keep at least one row. Four risks end at row 8,
                // with the first sum in B11; none gives D5:D5 in B8.
                const int k = std::max(rischi, 1);
                const std::string buffer = "Buffer e Contingency";
                EXPECT_EQ(formula(x, buffer, "B" + riga(k + 7)), "SUM(D5:D" + riga(k + 4) + ")");
                EXPECT_EQ(formula(x, buffer, "B" + riga(k + 8)), "SUM(F5:F" + riga(k + 4) + ")");
                // This position depends on both tables: the row of the formula moves with the
                // risks, and the row it refers to moves with the activities.
                EXPECT_EQ(formula(x, buffer, "B" + riga(k + 9)), "'WBS e Stima Costi'!$B$" + riga(m + 12));

                // A new project measures EV without contingency: the measurement BAC.
                const std::string bac = "'WBS e Stima Costi'!$B$" + riga(m + 14);
                if (checkpoint > 0) {
                    // Row 6 is the last of the three checkpoints, which start at row 4.
                    EXPECT_EQ(formula(x, "Monitoraggio EVM", "D6"), "IF(A6=\"\",\"\",C6*" + bac + ")");
                    // IFERROR leaves the cell blank when G4 equals the BAC and the divisor is
                    // zero.
                    EXPECT_EQ(formula(x, "Monitoraggio EVM", "Q4"),
                              "IF(A4=\"\",\"\",IFERROR((" + bac + "-F4)/(" + bac + "-G4),\"\"))");
                    // Asserted because the lines below index both charts.
                    ASSERT_EQ(x.grafici.size(), 2u);
                    EXPECT_EQ(x.grafici[0].tipo, "lineChart");
                    // Each series contributes two ranges, the dates in column A and then its
                    // values, so six entries mean three lines: columns D, F and G.
                    EXPECT_EQ(x.grafici[0].formule,
                              (std::vector<std::string>{
                                  "'Monitoraggio EVM'!$A$4:$A$6", "'Monitoraggio EVM'!$D$4:$D$6",
                                  "'Monitoraggio EVM'!$A$4:$A$6", "'Monitoraggio EVM'!$F$4:$F$6",
                                  "'Monitoraggio EVM'!$A$4:$A$6", "'Monitoraggio EVM'!$G$4:$G$6"}));
                    EXPECT_EQ(x.grafici[1].formule,
                              (std::vector<std::string>{
                                  "'Monitoraggio EVM'!$A$4:$A$6", "'Monitoraggio EVM'!$J$4:$J$6",
                                  "'Monitoraggio EVM'!$A$4:$A$6", "'Monitoraggio EVM'!$K$4:$K$6"}));
                    // The first chart is anchored at A3, the cell that otherwise holds the notice
                    // about missing checkpoints, so that cell must not exist here.
                    EXPECT_EQ(x.ancore, (std::vector<std::string>{"A3", "A23"}));
                    EXPECT_EQ(x.foglio("Dashboard").cella("A3"), nullptr);
                } else {
                    EXPECT_TRUE(x.grafici.empty());
                    EXPECT_EQ(valore(x, "Dashboard", "A3"),
                              "Nessun checkpoint: i grafici compaiono quando il monitoraggio ha almeno una data.");
                    EXPECT_EQ(x.foglio("Monitoraggio EVM").cella("A4"), nullptr);
                }
                // Type n marks a value stored as a number rather than as text.
                EXPECT_EQ(x.foglio("_meta").cella("B1")->tipo, "n");
                EXPECT_EQ(valore(x, "_meta", "B1"), "2");
                EXPECT_EQ(valore(x, "_meta", "B2"), "1");
            }
        }
    }
}

// The cached value is the formula's stored result; without one the formula
// stores an empty text, never a 0 that would read back as a real value.
TEST_F(EsportaWorkbook, ValoriInCacheERisultatiVuoti) {
    popola(progetto.percorso(), {2, 1, 1});
    // In this mode the EV formulas point to row m+13, the BAC with contingency. With two
    // activities that is B15, instead of the B16 a new project would use.
    esegui_sql("UPDATE project_params SET ev_base_mode = 'bac_con_contingency'");
    // The cache describes only the first of the two activities and leaves out several values, so
    // the same export shows both cached and empty results.
    const Json cache = {{"righe", {{{"pert", 2}, {"pesoPct", 0.25}}}},
                        {"sintesi", {{"bac", 1234.5}, {"contingency", 0.1}}},
                        {"checkpoint", {{{"pv", 12.5}, {"cpi", 0.875}}}},
                        {"buffer", {{"stanziata", 100}}}};
    const XlsxLetto x = esporta(cache);
    const auto& stima = x.foglio("WBS e Stima Costi");
    EXPECT_EQ(*stima.cella("I4")->formula, R"(IF(A4="","",(F4+4*G4+H4)/6))");
    EXPECT_EQ(stima.cella("I4")->valore, "2");
    EXPECT_EQ(stima.cella("V4")->valore, "0.25");
    EXPECT_EQ(stima.cella("V4")->formato_numero, "0.0%");
    // Type str is a formula whose stored result is text. The second activity has no cached entry,
    // so that text is empty.
    EXPECT_EQ(stima.cella("I5")->tipo, "str");
    EXPECT_EQ(stima.cella("I5")->valore.value_or(""), "");
    EXPECT_EQ(stima.cella("I5")->sfondo, "EDEDED");
    EXPECT_EQ(stima.cella("B15")->valore, "1234.5");  // BAC, m = 2
    EXPECT_EQ(stima.cella("B14")->valore, "0.1");     // contingency
    EXPECT_EQ(stima.cella("B12")->tipo, "str");       // Costo persone totale: never cached
    EXPECT_EQ(stima.cella("U4")->formato_numero, "#,##0.00");
    const auto& monitoraggio = x.foglio("Monitoraggio EVM");
    EXPECT_EQ(monitoraggio.cella("D4")->valore, "12.5");
    EXPECT_EQ(*monitoraggio.cella("D4")->formula, R"(IF(A4="","",C4*'WBS e Stima Costi'!$B$15))");
    EXPECT_EQ(monitoraggio.cella("J4")->valore, "0.875");
    EXPECT_EQ(monitoraggio.cella("K4")->tipo, "str");
    EXPECT_EQ(monitoraggio.cella("C4")->formato_numero, "0.0%");
    // This is the project's own pct_planned, not a cached value: input cells are filled even when
    // the cache says nothing about them.
    EXPECT_EQ(monitoraggio.cella("C4")->valore, "0.1");
    const auto& buffer = x.foglio("Buffer e Contingency");
    EXPECT_EQ(buffer.cella("B8")->valore, "100");
    EXPECT_EQ(buffer.cella("B9")->tipo, "str");
    // The buffer part of the cache has no such value; this cell refers to the contingency on the
    // estimate sheet, so its result is the 0.1 given under sintesi.
    EXPECT_EQ(buffer.cella("B10")->valore, "0.1");
    EXPECT_EQ(buffer.cella("B5")->valore, "0.3");
    EXPECT_EQ(buffer.cella("B5")->formato_numero, "0.0%");
    EXPECT_EQ(buffer.cella("G5")->tipo, "str");
}

// Without formulas a computed cell holds the cached number alone, or stays
// blank and grey.
TEST_F(EsportaWorkbook, SenzaFormuleSoloIValori) {
    popola(progetto.percorso(), {1, 0, 1});
    // Only pert and pv are cached, so cells such as J4 have neither a formula nor a number to
    // show.
    const XlsxLetto x = esporta({{"righe", {{{"pert", 2}}}}, {"checkpoint", {{{"pv", 3}}}}},
                                {{"conFormule", false}});
    const auto& stima = x.foglio("WBS e Stima Costi");
    EXPECT_FALSE(stima.cella("I4")->formula);
    EXPECT_EQ(stima.cella("I4")->valore, "2");
    EXPECT_FALSE(stima.cella("J4")->valore);
    EXPECT_EQ(stima.cella("J4")->sfondo, "EDEDED");
    EXPECT_FALSE(stima.cella("B14")->formula);  // Costo persone totale, m = 1
    EXPECT_FALSE(stima.cella("B14")->valore);
    EXPECT_EQ(stima.cella("B14")->sfondo, "EDEDED");
    EXPECT_EQ(x.foglio("Monitoraggio EVM").cella("D4")->valore, "3");
    EXPECT_FALSE(x.foglio("Monitoraggio EVM").cella("D4")->formula);
}

// Parameters: whole percents as fractions, dates as serials from any form
// the date reader accepts, blank formatted cells for what is missing.
TEST_F(EsportaWorkbook, FoglioParametri) {
    // The start date is written day first and the end date is missing, to cover the reading of
    // another form and a blank cell that keeps its date format.
    esegui_sql("UPDATE project_params SET overhead_pct = 12, start_date = '05/03/2024', planned_end_date = NULL, "
               "ev_base_mode = 'bac_senza_contingency'");
    const XlsxLetto x = esporta();
    const auto& p = x.foglio("Parametri");
    EXPECT_EQ(p.cella("B6")->valore, "0.12");
    EXPECT_EQ(p.cella("B6")->formato_numero, "0.0%");
    EXPECT_EQ(p.cella("B6")->sfondo, "DDEBF7");
    // Date serials count days: 1 March 2024 is 45352, so 5 March is 45356. Read month first, the
    // text would be 3 May and give another number.
    EXPECT_EQ(p.cella("B15")->valore, "45356");
    EXPECT_EQ(p.cella("B15")->formato_numero, "dd/mm/yyyy");
    EXPECT_FALSE(p.cella("B16")->valore);
    EXPECT_EQ(p.cella("B16")->formato_numero, "dd/mm/yyyy");
    EXPECT_EQ(p.cella("B24")->valore, "BAC senza contingency");
    EXPECT_EQ(p.cella("A6")->valore, "Tasso di overhead (costi indiretti)");
    EXPECT_TRUE(p.cella("A1")->grassetto);
    EXPECT_TRUE(x.foglio("Guida").cella("A2")->corsivo);
    // rfind with position 0 returns 0 only when the text begins with this prefix; what follows it
    // is left unchecked.
    EXPECT_EQ(x.foglio("Guida").cella("A2")->valore->rfind("Esportato dall'app il ", 0), 0u);

    esegui_sql("UPDATE project_params SET ev_base_mode = 'bac_con_contingency'");
    // Without this the second export would be refused, because the destination exists.
    std::filesystem::remove(destinazione);
    EXPECT_EQ(valore(esporta(), "Parametri", "B24"), "BAC con contingency");
}

// Texts that a spreadsheet would take for a formula or a number stay texts.
TEST_F(EsportaWorkbook, TestiRestanoTesti) {
    // Typed into a cell, these would change: 1.10 would become 1.1, 007 would become 7, and =1+1
    // would be calculated as 2.
    esegui_sql("INSERT INTO wbs_attivita (project_id, ordine, id_attivita, attivita, fase, risorsa, filone) VALUES "
               "(1, 1, '1.10', '=1+1', '=HYPERLINK(\"http://x\")', '+39 02 1234', '@x'), "
               "(1, 2, '007', 'Posa «tubi» 🚧\nriga due', '-5', NULL, NULL)");
    const XlsxLetto x = esporta();
    const auto& stima = x.foglio("WBS e Stima Costi");
    const std::pair<const char*, const char*> attesi[] = {
        {"A4", "1.10"},      {"B4", "=1+1"}, {"C4", "=HYPERLINK(\"http://x\")"}, {"D4", "+39 02 1234"},
        {"W4", "@x"},        {"A5", "007"},  {"B5", "Posa «tubi» 🚧\nriga due"},  {"C5", "-5"},
    };
    for (const auto& [cella, testo] : attesi) {
        SCOPED_TRACE(cella);
        const CellaLetta* c = stima.cella(cella);
        // Asserted because the pointer is dereferenced next.
        ASSERT_NE(c, nullptr);
        // Type s refers to the shared string table, so a spreadsheet program takes the content as
        // text and does not interpret it.
        EXPECT_EQ(c->tipo, "s");
        EXPECT_FALSE(c->formula);
        EXPECT_EQ(c->valore, testo);
    }
    // The second activity has no risorsa: the cell exists without a value and keeps the same fill
    // as the input cell B6 of the parameters.
    EXPECT_FALSE(stima.cella("D5")->valore);
    EXPECT_EQ(stima.cella("D5")->sfondo, "DDEBF7");
}

// A status date keeps checkpoints up to it with a readable date; each kept
// one carries the cached map of its position in the full list.
TEST_F(EsportaWorkbook, DataDiStatoFiltraICheckpoint) {
    // Against 31 March, the first and fourth are kept, the second is too late and the third has no
    // readable date.
    esegui_sql("INSERT INTO project_checkpoint (project_id, ordine, date, pct_planned) VALUES "
               "(1, 1, '2024-03-01', 0.1), (1, 2, '2024-04-01', 0.2), (1, 3, 'boh', 0.3), (1, 4, '15/03/2024', 0.4)");
    // Each pv equals its checkpoint's position in the full list, so the exported number shows
    // which map was used.
    const Json cache = {{"checkpoint", {{{"pv", 1}}, {{"pv", 2}}, {{"pv", 3}}, {{"pv", 4}}}}};
    const XlsxLetto x = esporta(cache, {{"dataDiStato", "2024-03-31"}});
    const auto& m = x.foglio("Monitoraggio EVM");
    EXPECT_EQ(valore(x, "Monitoraggio EVM", "A4"), "45352");
    EXPECT_EQ(valore(x, "Monitoraggio EVM", "D4"), "1");
    EXPECT_EQ(valore(x, "Monitoraggio EVM", "A5"), "45366");
    // The second kept row shows 4, not 2: the cached maps are matched before the filter shortens
    // the list.
    EXPECT_EQ(valore(x, "Monitoraggio EVM", "D5"), "4");
    EXPECT_EQ(m.cella("A6"), nullptr);
    ASSERT_EQ(x.grafici.size(), 2u);
    // The chart range ends at row 5, so it covers the kept checkpoints only.
    EXPECT_EQ(x.grafici[0].formule.front(), "'Monitoraggio EVM'!$A$4:$A$5");
}

// An existing destination the user did not agree to replace is refused
// before anything else and stays as it was; a bad status date or a null in the cache writes nothing.
TEST_F(EsportaWorkbook, RifiutiSenzaScrivere) {
    {
        // The temporary stream is closed at the end of the statement, so the text is on disk
        // before the export looks at the file.
        std::ofstream(destinazione) << "mio";
        EXPECT_EQ(esito_errore("esporta_workbook", argomenti()), "il file " + destinazione + " esiste già");
        EXPECT_EQ(test::leggi_tutto(destinazione), "mio");
        // Once the user agreed in the save dialog, the workbook takes its place.
        test::scelto_nel_dialogo(destinazione);
        EXPECT_EQ(esito_ok("esporta_workbook", argomenti()), nullptr);
        // An xlsx file is a ZIP archive, and its first two bytes are PK.
        EXPECT_EQ(test::leggi_tutto(destinazione).substr(0, 2), "PK");
        // The cases below need a free destination, or they would be refused because the file
        // exists; the final check needs an empty folder.
        std::filesystem::remove(destinazione);
    }
    EXPECT_EQ(esito_errore("esporta_workbook", argomenti(Json::object(), {{"dataDiStato", "31/02/2024"}})),
              "data di stato non valida: 31/02/2024");
    EXPECT_EQ(esito_errore("esporta_workbook", argomenti({{"checkpoint", {{{"cpi", nullptr}}}}})),
              "invalid args `cache` for command `esporta_workbook`: invalid type: null, expected f64");
    // A number sent as text is refused, not converted.
    EXPECT_EQ(esito_errore("esporta_workbook", argomenti({{"sintesi", {{"bac", "10"}}}})),
              "invalid args `cache` for command `esporta_workbook`: invalid type: string \"10\", expected f64");
    // The body is written by hand because a Json object cannot hold the same key twice.
    const EsitoComando doppio = chiama_comando(
        "esporta_workbook", R"({"percorso":")" + progetto.percorso() + R"(","destinazione":")" + destinazione +
                                R"(","cache":{"sintesi":{},"sintesi":{"bac":1}},"opzioni":{}})");
    EXPECT_EQ(doppio.errore, "il corpo della chiamata ripete la chiave sintesi nello stesso oggetto");
    EXPECT_TRUE(std::filesystem::is_empty(cartella.radice()));
}

// A failure while the cells are written (a text beyond a cell's 32,767
// characters) or while the file is saved (here the process may not write a
// file beyond 8 KiB) ends the export with its cause and leaves no
// file, temporary or not.
TEST_F(EsportaWorkbook, FallimentoNonLasciaFile) {
    // SQLite's printf repeats the character to the given precision, which makes a note of 40,000
    // characters.
    esegui_sql("INSERT INTO project_checkpoint (project_id, ordine, date, note) VALUES "
               "(1, 1, '2024-03-01', printf('%.*c', 40000, 'x'))");
    EXPECT_EQ(esito_errore("esporta_workbook", argomenti()), "un testo supera i 32.767 caratteri di una cella di Excel");
    EXPECT_TRUE(std::filesystem::is_empty(cartella.radice()));

    // The hex text has 30,000 characters, so it fits in a cell, and the random bytes behind it
    // carry about 15,000 bytes that compression cannot remove. The saved file therefore has to
    // exceed the 8 KiB limit.
    esegui_sql("UPDATE project_checkpoint SET note = hex(randomblob(15000))");
    rlimit prima{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &prima), 0);
    // By default this signal ends the process when a write passes the limit. Ignored, it lets the
    // write fail with an error that the export can report.
    const auto gestore = std::signal(SIGXFSZ, SIG_IGN);
    rlimit ridotto = prima;
    // Only the soft limit is lowered; the hard limit stays, so the process can raise the soft one
    // again afterwards.
    ridotto.rlim_cur = 8 * 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &ridotto), 0);
    const std::string errore = esito_errore("esporta_workbook", argomenti());
    // The limit and the signal handler are restored before the checks, so that a failing check can
    // still write its output normally.
    setrlimit(RLIMIT_FSIZE, &prima);
    std::signal(SIGXFSZ, gestore);
    EXPECT_FALSE(errore.empty());
    EXPECT_TRUE(std::filesystem::is_empty(cartella.radice())) << errore;
}

// The library writes each part to a temporary file first and does not check
// those writes: the saved package is read back, and a part cut short (as a
// full temporary folder leaves it) is named.
TEST_F(EsportaWorkbook, PartiRiletteDopoIlSalvataggio) {
    esporta();
    EXPECT_NO_THROW(verifica_parti_xlsx(destinazione));
    // Keeps the first half of the sheet's XML, so the part ends in the middle of its content.
    test::riscrivi_parte(destinazione, "xl/worksheets/sheet3.xml", [](std::string& xml) { xml.resize(xml.size() / 2); });
    try {
        verifica_parti_xlsx(destinazione);
        // Reached only when the check accepts the cut part.
        ADD_FAILURE() << "parte troncata accettata";
    } catch (const ErroreLibro& e) {
        // Compares the beginning only, which names the part and the cause; any further detail in
        // the message may vary.
        EXPECT_TRUE(std::string(e.what()).starts_with("parte «xl/worksheets/sheet3.xml»: XML non valido: parte troncata"))
            << e.what();
    }
}

// A number the file format cannot hold gives a blank formatted cell.
TEST_F(EsportaWorkbook, NonFinitoCellaVuota) {
    // SQLite reads a literal beyond the range of a double as infinity, so o and m hold plus and
    // minus infinity.
    esegui_sql("INSERT INTO wbs_attivita (project_id, ordine, id_attivita, o, m) VALUES (1, 1, 'A', 9e999, -9e999)");
    const XlsxLetto x = esporta();
    const auto& stima = x.foglio("WBS e Stima Costi");
    for (const char* cella : {"F4", "G4"}) {
        EXPECT_FALSE(stima.cella(cella)->valore) << cella;
        EXPECT_EQ(stima.cella(cella)->formato_numero, "#,##0.00") << cella;
    }
    // Searches the sheet's raw XML, so an infinity written in any cell would be found, not just in
    // the two above.
    EXPECT_EQ(stima.xml.find("INF"), std::string::npos);
}

// Under a desktop locale with a decimal comma the numbers in the file still
// use ".", the only mark spreadsheet programs read.
TEST_F(EsportaWorkbook, NumeriConIlPuntoSottoLocaleItaliano) {
    popola(progetto.percorso(), {1, 1, 1});
    esegui_sql("UPDATE project_params SET overhead_pct = 15");
    // The whole process in Italian, as GTK leaves it on an Italian desktop.
    // setlocale rather than newlocale: glibc's newlocale leaks the LOCPATH
    // list it splits, which the leak checker would report.
    struct Ripristino {
        // setlocale returns a pointer to storage that later calls may overwrite, so the name is
        // copied into a string before the locale changes.
        std::string locale = std::setlocale(LC_ALL, nullptr);
        // Runs also when an ASSERT leaves the test early, so the Italian locale does not carry
        // over into other tests.
        ~Ripristino() { std::setlocale(LC_ALL, locale.c_str()); }
    } ripristino;
    // glibc looks for locales in this folder while the variable is set. It is removed right after
    // the load and before the ASSERT, so no way out of the test leaves it behind.
    setenv("LOCPATH", ORVANTA_LOCALE_DIR, 1);
    const bool italiano = std::setlocale(LC_ALL, "it_IT.UTF-8") != nullptr;
    unsetenv("LOCPATH");
    ASSERT_TRUE(italiano) << "locale it_IT.UTF-8 mancante in " << ORVANTA_LOCALE_DIR;
    char prova[16];
    std::snprintf(prova, sizeof prova, "%.2f", 0.15);
    // Proves that the decimal comma is in force; otherwise the checks below would pass without
    // testing anything.
    EXPECT_STREQ(prova, "0,15");
    esito_ok("esporta_workbook", argomenti({{"checkpoint", {{{"cpi", 0.875}}}}}));

    const XlsxLetto x = leggi_xlsx(destinazione);
    EXPECT_EQ(valore(x, "Parametri", "B6"), "0.15");
    EXPECT_EQ(valore(x, "Monitoraggio EVM", "J4"), "0.875");
    EXPECT_EQ(valore(x, "Buffer e Contingency", "B5"), "0.3");
    // Looks at the text in the XML itself, independently of how the reader returns values.
    EXPECT_NE(x.foglio("Parametri").xml.find("<v>0.15</v>"), std::string::npos);
}

}  // namespace
}  // namespace orvanta
