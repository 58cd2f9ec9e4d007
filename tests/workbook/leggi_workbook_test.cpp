// Reading an analysis workbook back: our export's layout and copies of the
// template filled in by hand, written by libxlsxwriter; what no writer
// produces (a 1904 workbook, hostile packages) packed from raw parts.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>

#include "db/core/errore.hpp"
#include "formati/workbook/celle_lette.hpp"
#include "formati/workbook/leggi_workbook.hpp"
#include "tests/supporto/cartella_temporanea.hpp"
#include "tests/supporto/workbook_prova.hpp"

namespace orvanta {
namespace {

using test::CartellaTemporanea;
using test::scrivi_xlsx_grezzo;
using test::WorkbookProva;

// Its 1904 counterpart is 1462 days lower, 44255, which the raw-parts test uses for the same day.
constexpr double k2025_03_01 = 45717;  // the 1900 system's serial
// Prefix shared by the failures to open or parse a file; the tests append the specific reason
// where it is the reader's own wording.
const std::string kIllegibile = "file non leggibile come Excel (protetto da password, corrotto o non .xlsx): ";

// The smallest parameters sheet the cases share: 0.15 in a percent format must be read as 15, and
// the start date sits in B15. The sheet name can be changed to try other spellings of it.
void parametri(WorkbookProva& w, const std::string& nome = "Parametri") {
    w.foglio(nome)
        .testo("A1", "Parametri di progetto")
        .testo("A6", "Tasso di overhead (costi indiretti)")
        .percento("B6", 0.15)
        .testo("A15", "Data inizio progetto")
        .data("B15", k2025_03_01);
}

// One clean activity under a title row, with the header in row 3. O, M and P are 1, 2 and 3, so no
// order finding arises, and the columns left out, such as Materiali, are ones whose absence raises
// no finding. Cases that expect an exact list of findings rely on this sheet adding none.
void stima(WorkbookProva& w, const std::string& id = "ID") {
    w.foglio("WBS e Stima Costi")
        .testo("A1", "Stima")
        .riga("A3", {id, "Attività", "CostoOrario", "O", "M", "P", "OreGiorno", "DataInizio"})
        .riga("A4", {"A1", "Scavo"})
        .numero("C4", 50)
        .numero("D4", 1)
        .numero("E4", 2)
        .numero("F4", 3)
        .numero("G4", 8)
        .data("H4", k2025_03_01);
}

// "CODE@cell" for each finding, in order.
std::vector<std::string> codici(const DatiWorkbook& d) {
    std::vector<std::string> c;
    // A finding about the whole file has an empty cell, so a missing _meta sheet gives
    // "XL_NO_META@". The sheet name is not part of the code, so cases check it separately where it
    // matters.
    for (const auto& a : d.avvisi) c.push_back(a["codice"].get<std::string>() + "@" + a["cella"].get<std::string>());
    return c;
}

TEST(NormalizzaIntestazione, ChiaveDiConfronto) {
    // The key keeps letters and digits and drops spaces, punctuation and symbols. ASCII letters go
    // to lower case and the Italian accented vowels lose their accent, so "Paràmetri " and
    // "Parametri" meet in one key. Greek letters pass unchanged, with the capital sigma still a
    // capital.
    const std::vector<std::pair<std::string, std::string>> casi = {
        {"WBS e Stima Costi", "wbsestimacosti"},
        {"_meta", "meta"},
        {"META", "meta"},
        {"Base di misura EV (6-bis.1)", "basedimisuraev6bis1"},
        {"Paràmetri ", "parametri"},
        {"ÀÉÎÖÙ àéîöù", "aeiouaeiou"},
        {"Ãx Åy Ñz Çw", "Ãx\u00c5y\u00d1z\u00c7w"},  // other letters keep their form and case
        {"§ 3.2 — Σύνολο", "32Σύνολο"},
        {"A\xff" "B", "ab"},  // a byte that is no UTF-8 is dropped
    };
    for (const auto& [testo, chiave] : casi) EXPECT_EQ(normalizza_intestazione(testo), chiave) << testo;
}

TEST(FormattaNumero, SeiDecimaliSenzaZeri) {
    // 2.1234567 rounds up at the sixth decimal, negative zero loses its sign, and 1e20 is written
    // in full with no exponent.
    for (const auto& [x, t] : std::vector<std::pair<double, std::string>>{
             {15, "15"}, {0.1, "0.1"}, {2.1234567, "2.123457"}, {-0.0, "0"}, {1e20, "100000000000000000000"}})
        EXPECT_EQ(formatta_numero(x), t);
    // Columns count from zero, and the letters have no zero digit: 25 is Z, then 26 goes straight
    // to AA. 16383 is XFD, the last column of an xlsx sheet.
    EXPECT_EQ(lettere_colonna(0), "A");
    EXPECT_EQ(lettere_colonna(25), "Z");
    EXPECT_EQ(lettere_colonna(26), "AA");
    EXPECT_EQ(lettere_colonna(16383), "XFD");
}

// One round trip: scrivi fills a new workbook, the loop at the end of the test reads it back, and
// verifica checks the result. nome labels the failures.
struct Caso {
    std::string nome;
    std::function<void(WorkbookProva&)> scrivi;
    std::function<void(const DatiWorkbook&)> verifica;
};

TEST(LeggiWorkbook, CasiDelLettore) {
    const std::vector<Caso> casi = {
        {"senza _meta: XL_NO_META per primo, meta null",
         [](WorkbookProva& w) {
             parametri(w);
             stima(w);
         },
         [](const DatiWorkbook& d) {
             EXPECT_FALSE(d.meta);
             // An exact list, so this also proves that the shared sheets raise no finding of their
             // own.
             EXPECT_EQ(codici(d), std::vector<std::string>{"XL_NO_META@"});
             EXPECT_EQ(d.avvisi[0]["messaggio"], "Foglio _meta assente: file trattato come template manuale");
             EXPECT_EQ(d.parametri.overhead, 15);
             EXPECT_EQ(d.parametri.inizio, "2025-03-01");
             ASSERT_EQ(d.attivita.size(), 1u);
             EXPECT_EQ(d.attivita[0].attivita, "Scavo");
             EXPECT_EQ(d.attivita[0].data_inizio, "2025-03-01");
             EXPECT_EQ(d.attivita[0].ore_giorno, 8);
             // A column missing from the sheet gives an empty value, not 0.
             EXPECT_FALSE(d.attivita[0].materiali);
             // The reader also remembers where the start date was found, as a cell reference.
             EXPECT_EQ(d.cella_inizio, "B15");
         }},
        {"META, Paràmetri con spazio: trovati; una riga ripetuta prevale",
         [](WorkbookProva& w) {
             // A decoy: the label project_id in a sheet with another name must not be taken for
             // metadata.
             w.foglio("Guida").testo("A1", "project_id");
             w.foglio("META")
                 .testo("A1", "schema_version").numero("B1", 2)
                 .testo("A2", " project_id ").numero("B2", 7.9)
                 .testo("A3", "exported_at").testo("B3", "2025-01-01T10:00:00Z")
                 .testo("A4", "app_version").numero("B4", 1.5)
                 .testo("A5", "Project_id").numero("B5", 9)
                 .testo("A6", "project_fingerprint").testo("B6", "abc");
             // META and _meta normalize to the same key. The sheet that comes first in the
             // workbook is used, so this 3 must not appear.
             w.foglio("_meta").testo("A1", "project_id").numero("B1", 3);
             parametri(w, "Paràmetri ");
             stima(w);
         },
         [](const DatiWorkbook& d) {
             ASSERT_TRUE(d.meta);
             // 7.9 is cut to 7, not rounded to 8, and neither the 9 under Project_id nor the 3 of
             // the second sheet replaces it. The label's outer spaces do not matter.
             EXPECT_EQ(d.meta->project_id, 7);
             EXPECT_EQ(d.meta->schema_version, 2);
             EXPECT_EQ(d.meta->exported_at, "2025-01-01T10:00:00Z");
             // A version typed as a number is turned into text.
             EXPECT_EQ(d.meta->app_version, "1.5");
             EXPECT_EQ(d.meta->project_fingerprint, "abc");
             EXPECT_EQ(d.parametri.overhead, 15);
             EXPECT_TRUE(codici(d).empty());
         }},
        {"percentuali: 15 intero, 1, 0.125, testo; soglie e buffer",
         [](WorkbookProva& w) {
             // The same label and value layout with each way of writing a percent. Plain 15 is
             // taken as a whole percent, while plain 1 is a fraction and gives 100. The
             // percent-formatted 0.15 gives 15 with no finding. Text such as "15%" or "12,5" is
             // not converted.
             w.foglio("Parametri")
                 .testo("A1", "Parametri")
                 .testo("A6", "Tasso di overhead").numero("B6", 15)
                 .testo("A7", "Contingency (riserva rischi noti)").numero("B7", 1)
                 .testo("A8", "Management Reserve").numero("B8", 0.125)
                 .testo("A9", "Soglia verde (in linea)").testo("B9", "15%")
                 .testo("A10", "Soglia gialla").percento("B10", 0.15)
                 .testo("A11", "Buffer di progetto").testo("B11", "12,5")
                 .testo("A12", "Base di misura EV (6-bis.1)").testo("B12", " BAC senza contingency ")
                 .testo("A13", "Data fine pianificata progetto").testo("B13", "31.12.2025");
             stima(w);
         },
         [](const DatiWorkbook& d) {
             const auto& p = d.parametri;
             EXPECT_EQ(p.overhead, 15);
             EXPECT_EQ(p.contingency, 100);
             // 0.125 becomes 12.5, and percents are rounded to a whole number: 13.
             EXPECT_EQ(p.riserva_gestione, 13);
             EXPECT_FALSE(p.soglia_verde);
             EXPECT_EQ(p.soglia_gialla, 15);
             EXPECT_FALSE(p.buffer_giorni);
             EXPECT_EQ(p.base_ev, "BAC senza contingency");
             // A date typed as text is still read, day first, but leaves XL_DATE_TEXT behind; a
             // number typed as text is lost. The two findings therefore differ in effect.
             EXPECT_EQ(p.fine, "2025-12-31");
             // B7 is absent from the list: a 1 read as 100% raises no scale finding, unlike the 15
             // in B6.
             EXPECT_EQ(codici(d), (std::vector<std::string>{"XL_NO_META@", "XL_PCT_SCALE@B6", "XL_NUMBER_TEXT@B9",
                                                            "XL_NUMBER_TEXT@B11", "XL_DATE_TEXT@B13"}));
             EXPECT_EQ(d.avvisi[1]["messaggio"], "Valore 15 letto come percento intero (15%)");
             EXPECT_EQ(d.avvisi[1]["gravita"], "info");
             EXPECT_EQ(d.avvisi[2]["messaggio"], "Valore «15%» scritto come testo: non letto");
             EXPECT_EQ(d.avvisi[2]["gravita"], "avviso");
             EXPECT_EQ(d.avvisi[3]["suggerimento"], "Scrivi il valore come numero (formato numerico)");
         }},
        {"intestazione Id spostata in basso a destra; righe fino al primo ID vuoto; totali oltre",
         [](WorkbookProva& w) {
             parametri(w);
             // The table starts at C5, so F, G and H hold O, M and P. Row 6 breaks the order with
             // O 5 over M 3, row 7 with M 5 over P 4. Row 8 has a boolean as ID and no M. The
             // blank text in C9 ends the table, so A4 in row 10 is never an activity, yet the
             // totals further down must still be found.
             w.foglio("WBS e Stima Costi")
                 .riga("C5", {"Id ", "Attivita", "CostoOrario", "O", "M", "P", "OreGiorno", "DataInizio"})
                 .riga("C6", {"A1"}).numero("F6", 5).numero("G6", 3).numero("H6", 8)
                 .numero("C7", 2).numero("F7", 3).numero("G7", 5).numero("H7", 4)
                 .booleano("C8", true).numero("F8", 1)
                 .testo("C9", "   ")
                 .testo("C10", "A4")
                 .testo("C12", "Effort totale (giorni)").formula("D12", "=1+1", 120.5)
                 .testo("C13", "BAC — Budget At Completion").numero("D13", 1000)
                 .testo("C14", "BAC (misura EV)").numero("D14", 900)
                 .testo("C15", "bac minuscolo").numero("D15", 1);
         },
         [](const DatiWorkbook& d) {
             ASSERT_EQ(d.attivita.size(), 3u);
             EXPECT_EQ(d.attivita[0].id, "A1");
             // A numeric ID becomes text in its short form, "2" and not "2.0".
             EXPECT_EQ(d.attivita[1].id, "2");
             // A boolean is no usable ID but the cell is not blank, so the row is kept with an
             // empty id instead of closing the table.
             EXPECT_EQ(d.attivita[2].id, "");
             EXPECT_FALSE(d.attivita[2].m);
             // The grid starts at the header's first cell: cells count from there.
             EXPECT_EQ(codici(d), (std::vector<std::string>{"XL_NO_META@", "XL_WBS_ORDER@D2", "XL_WBS_ORDER@D3"}));
             EXPECT_EQ(d.avvisi[1]["messaggio"], "Attività A1: O > M o M > P");
             // The effort comes from the result stored with the formula, 120.5, although 1+1 is 2:
             // formulas are not recalculated. Of the two BAC rows the one for the EV measure, 900,
             // is kept over 1000, and the lower-case "bac minuscolo" does not match.
             EXPECT_EQ(d.cache["totali"], (Json{{"effort", 120.5}, {"bac", 900}}));
         }},
        {"colonne mancanti e numeri scritti come testo nella stima",
         [](WorkbookProva& w) {
             parametri(w);
             w.foglio("WBS e Stima Costi").testo("A1", "Stima").riga("A3", {"ID", "O", "M", "P", "Materiali"}).riga("A4", {"A1", "12,5"});
         },
         [](const DatiWorkbook& d) {
             // A missing column has no cell to point to, so each of the three findings names the
             // header's first cell, A3. The text in the O column is reported at its own cell, B4.
             EXPECT_EQ(codici(d), (std::vector<std::string>{"XL_NO_META@", "XL_MISSING_COLUMN@A3",
                                                            "XL_MISSING_COLUMN@A3", "XL_MISSING_COLUMN@A3",
                                                            "XL_NUMBER_TEXT@B4"}));
             EXPECT_EQ(d.avvisi[1]["messaggio"], "Colonna «Attivita» non trovata: valore di default");
             EXPECT_EQ(d.avvisi[4]["messaggio"], "Valore «12,5» scritto come testo: non letto");
             EXPECT_FALSE(d.attivita[0].o);
         }},
        {"foglio di stima senza ID: XL_NO_STIMA; i parametri bastano",
         [](WorkbookProva& w) {
             parametri(w);
             w.foglio("WBS e Stima Costi").testo("A1", "Codice").testo("A2", "Effort totale").numero("B2", 3);
         },
         [](const DatiWorkbook& d) {
             // Without an ID header there is no table to anchor the rest: the "Effort totale" row
             // holds a 3, yet the totals stay empty. The finding is critical, but the load still
             // succeeds because the parameters were read.
             EXPECT_EQ(codici(d), (std::vector<std::string>{"XL_NO_META@", "XL_NO_STIMA@"}));
             EXPECT_EQ(d.avvisi[1]["gravita"], "critico");
             EXPECT_TRUE(d.attivita.empty());
             EXPECT_EQ(d.cache["totali"], Json::object());
         }},
        {"monitoraggio: 45 letto com'è, data testo, data non convertibile saltata, cella vuota chiude",
         [](WorkbookProva& w) {
             parametri(w);
             stima(w);
             w.foglio("Monitoraggio EVM")
                 .testo("A1", "Monitoraggio")
                 .riga("A3", {"Data", "Nota", "PctPianificato", "PctReale", "AC", "CPI", "SPI", "PV"})
                 .testo("A4", "01/03/2025").numero("C4", 0.3).numero("D4", 45).numero("E4", 100).formula("F4", "=1", 0.9)
                 .testo("G4", "x").numero("H4", 10)
                 .testo("A5", "non una data").numero("C5", 0.5)
                 .data("A6", 60)
                 .data("A7", k2025_03_01 + 7).testo("B7", " nota ").testo("E7", "1.000")
                 .data("A9", k2025_03_01 + 14);
         },
         [](const DatiWorkbook& d) {
             ASSERT_EQ(d.checkpoint.size(), 2u);
             EXPECT_EQ(d.checkpoint[0].date, "2025-03-01");
             // Here 45 is not treated as a whole percent: the value is kept as it is, with no
             // scale finding.
             EXPECT_EQ(d.checkpoint[0].pct_actual, 45);
             EXPECT_EQ(d.checkpoint[1].date, "2025-03-08");
             EXPECT_EQ(d.checkpoint[1].note, "nota");
             EXPECT_FALSE(d.checkpoint[1].ac);
             // One cache entry for each checkpoint kept, in the same order. The second has no
             // stored results but still needs its empty object, or the two lists would stop lining
             // up. The text "x" under SPI is left out.
             EXPECT_EQ(d.cache["checkpoint"], (Json{{{"cpi", 0.9}, {"pv", 10}}, Json::object()}));
             // The skipped rows 5 and 6 leave no finding; what is reported is the text date and
             // the AC typed as text.
             EXPECT_EQ(codici(d), (std::vector<std::string>{"XL_NO_META@", "XL_DATE_TEXT@A4", "XL_NUMBER_TEXT@E7"}));
         }},
        {"rischi: probabilità prima, percento intero, data",
         [](WorkbookProva& w) {
             parametri(w);
             stima(w);
             // The table starts in row 12, so the 30 in B13 is reported as B2. Frana's 30 is a
             // whole percent and raises the scale finding; Piena's 0.2 in a percent format becomes
             // 20 without one.
             w.foglio("Buffer e Contingency")
                 .riga("A12", {"Rischio", "Probabilita", "ImpattoStimato", "ContingenzaStanziata", "DataUtilizzo",
                               "ImportoUtilizzato"})
                 .testo("A13", "Frana").numero("B13", 30).numero("C13", 1000).numero("D13", 300)
                 .data("E13", k2025_03_01).numero("F13", 50)
                 .testo("A14", "Piena").percento("B14", 0.2);
         },
         [](const DatiWorkbook& d) {
             ASSERT_EQ(d.rischi.size(), 2u);
             EXPECT_EQ(d.rischi[0].descrizione, "Frana");
             EXPECT_EQ(d.rischi[0].probabilita, 30);
             EXPECT_EQ(d.rischi[0].contingenza, 300);
             EXPECT_EQ(d.rischi[0].data_utilizzo, "2025-03-01");
             EXPECT_EQ(d.rischi[0].importo_utilizzato, 50);
             EXPECT_EQ(d.rischi[1].probabilita, 20);
             EXPECT_FALSE(d.rischi[1].contingenza);
             EXPECT_EQ(codici(d), (std::vector<std::string>{"XL_NO_META@", "XL_PCT_SCALE@B2"}));
             EXPECT_EQ(d.avvisi[1]["foglio"], "Buffer e Contingency");
         }},
        {"solo i parametri: nessuna riga di stima, lettura riuscita",
         [](WorkbookProva& w) { parametri(w); },
         [](const DatiWorkbook& d) {
             // A recognised parameters sheet is enough for the read to succeed; the activities are
             // simply empty.
             EXPECT_TRUE(d.attivita.empty());
             EXPECT_EQ(d.parametri.overhead, 15);
         }},
    };
    CartellaTemporanea cartella;
    for (std::size_t i = 0; i < casi.size(); ++i) {
        SCOPED_TRACE(casi[i].nome);
        const std::string percorso = cartella.percorso(std::to_string(i) + ".xlsx");
        {
            // The block ends the writer before the read, as libxlsxwriter puts the package on disk
            // only when the workbook is closed.
            WorkbookProva w(percorso);
            casi[i].scrivi(w);
        }
        casi[i].verifica(leggi_workbook(percorso));
    }
}

TEST(LeggiWorkbook, FileNonRiconosciuti) {
    CartellaTemporanea cartella;
    const std::string guida = cartella.percorso("guida.xlsx");
    {
        WorkbookProva w(guida);
        // Neither sheet counts: Guida has a known label under a foreign name, and Parametri has
        // the right name but not the expected content. A matching name alone is not enough.
        w.foglio("Guida").testo("A1", "Tasso di overhead").numero("B1", 0.1);
        w.foglio("Parametri").testo("A1", "Overhead").numero("B1", 0.1);
    }
    const std::string docx = cartella.percorso("lettera.xlsx");
    // A well-formed ZIP that holds a text document: it opens as a package, then fails for want of
    // the workbook part.
    test::scrivi_pacchetto(docx, {{"word/document.xml", "<document/>"}});
    const std::string troncato = cartella.percorso("troncato.xlsx");
    {
        std::ifstream in(guida, std::ios::binary);
        std::string byte((std::istreambuf_iterator<char>(in)), {});
        // ZIP keeps its central directory at the end, so half the file has lost the list of its
        // parts.
        std::ofstream(troncato, std::ios::binary) << byte.substr(0, byte.size() / 2);
    }
    const std::string protetto = cartella.percorso("protetto.xlsx");
    std::ofstream(protetto, std::ios::binary) << std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) << std::string(600, '\0');
    // Returns the message of the expected error type, or "<letto>" if the file was read, so a
    // wrong success shows up in the comparison. Another exception type is not caught and fails the
    // test.
    const auto errore = [](const std::string& p) {
        try {
            leggi_workbook(p);
        } catch (const ErroreComando& e) {
            return std::string(e.what());
        }
        return std::string("<letto>");
    };
    EXPECT_EQ(errore(guida), "nessun foglio riconosciuto: non sembra un workbook Brevalto");
    EXPECT_EQ(errore(docx), kIllegibile + "parte xl/workbook.xml mancante");
    // Just the prefix is checked here and for the two files below, leaving the detail after it
    // free to change.
    EXPECT_TRUE(errore(troncato).starts_with(kIllegibile)) << errore(troncato);
    // An encrypted xlsx is an OLE2 container, which freexl reads as an xls.
    EXPECT_TRUE(errore(protetto).starts_with(kIllegibile)) << errore(protetto);
    EXPECT_EQ(errore(cartella.percorso("assente.xlsx")).substr(0, kIllegibile.size()), kIllegibile);
}

// What only raw parts show: a 1904 workbook, t="d" cells, inline strings,
// cells without a reference, numbers beyond the double range.
TEST(LeggiWorkbook, PartiGrezze) {
    CartellaTemporanea cartella;
    const std::string percorso = cartella.percorso("grezzo.xlsx");
    // A cell with s="1" takes the second format, number 14, a built-in date format. Without it the
    // serial in row 15 would be a plain number.
    const std::string stili =
        "<styleSheet><cellXfs count=\"2\"><xf numFmtId=\"0\"/><xf numFmtId=\"14\"/></cellXfs></styleSheet>";
    // Most cells have no r attribute, and the estimate sheet's rows have none either, so position
    // alone places them: the second cell of row 6 is B6. The formula cells carry their stored
    // result in v, which is what must be read.
    scrivi_xlsx_grezzo(
        percorso,
        {{"Parametri",
          "<row r=\"1\"><c t=\"inlineStr\"><is><t>Parametri</t></is></c></row><row r=\"6\"><c t=\"inlineStr\"><is><t>Tasso di overhead</t></is></c><c><v>1E+400</v></c></row>"
          "<row r=\"7\"><c t=\"inlineStr\"><is><t>Contingency (riserva rischi noti)</t></is></c><c><v>NaN</v></c></row>"
          "<row r=\"15\"><c t=\"inlineStr\"><is><t>Data inizio progetto</t></is></c><c s=\"1\"><v>44255</v></c></row>"
          "<row r=\"16\"><c t=\"inlineStr\"><is><t>Data fine pianificata</t></is></c>"
          "<c t=\"d\"><v>2025-12-31T00:00:00</v></c></row>"},
         {"WBS e Stima Costi",
          "<row><c t=\"inlineStr\"><is><t>ID</t></is></c><c t=\"inlineStr\"><is><t>O</t></is></c></row>"
          "<row><c t=\"str\"><f>\"A\"&amp;1</f><v>A1</v></c><c><f>1+1</f><v>2</v></c></row>"}},
        "date1904=\"1\"", stili);
    const DatiWorkbook d = leggi_workbook(percorso);
    // 1E+400 overflows a double and NaN is no number: both give an empty value instead of infinity
    // or NaN, and neither raises a finding.
    EXPECT_FALSE(d.parametri.overhead);
    EXPECT_FALSE(d.parametri.contingency);
    // The serial 44255 counts from 1904; read in the 1900 system it would fall about four years
    // earlier.
    EXPECT_EQ(d.parametri.inizio, "2025-03-01");
    EXPECT_EQ(d.parametri.fine, "2025-12-31");
    ASSERT_EQ(d.attivita.size(), 1u);
    EXPECT_EQ(d.attivita[0].id, "A1");
    EXPECT_EQ(d.attivita[0].o, 2);
    // The t="d" cell holds its date as text, hence the finding at B16. The header has just ID and
    // O, so five columns are reported missing, each at the header's first cell.
    EXPECT_EQ(codici(d), (std::vector<std::string>{"XL_NO_META@", "XL_DATE_TEXT@B16", "XL_MISSING_COLUMN@A1",
                                                   "XL_MISSING_COLUMN@A1", "XL_MISSING_COLUMN@A1",
                                                   "XL_MISSING_COLUMN@A1", "XL_MISSING_COLUMN@A1"}));
}

// Reads `percorso` in a child process that may take only `margine` bytes
// of address space beyond what it holds: a read that sized anything from
// the file's own counts or its farthest cell fails there. Answers the
// number of activities read, or -1.
int attivita_con_memoria_stretta(const std::string& percorso, rlim_t margine) {
    // The limit is set in a child because it cannot be undone for the rest of the tests: the hard
    // limit goes down with the soft one. The child leaves through _exit, so it runs none of the
    // parent's exit handlers or pending test output.
    const pid_t figlio = ::fork();
    if (figlio == 0) {
        long pagine = 0;
        // The first field of statm is the process's total virtual size in pages, the quantity
        // RLIMIT_AS limits. Starting from it keeps the margin the same whatever the size of the
        // test program.
        std::ifstream("/proc/self/statm") >> pagine;
        const auto usato = static_cast<rlim_t>(pagine) * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE));
        rlimit stretto{usato + margine, usato + margine};
        ::setrlimit(RLIMIT_AS, &stretto);
        // Stays -1 if the read throws, an allocation failure included, and then leaves as 255. An
        // exit status has eight bits, so counts up to 254 can be told apart.
        int n = -1;
        try {
            n = static_cast<int>(leggi_workbook(percorso).attivita.size());
        } catch (...) {
        }
        ::_exit(n < 0 ? 255 : n);
    }
    int stato = 0;
    // A child killed by a signal did not exit normally and also answers -1.
    if (::waitpid(figlio, &stato, 0) != figlio || !WIFEXITED(stato)) return -1;
    return WEXITSTATUS(stato) == 255 ? -1 : WEXITSTATUS(stato);
}

TEST(LeggiWorkbook, PacchettiOstili) {
    CartellaTemporanea cartella;
    // A valid header and one activity, put before the bad element in several cases so that the
    // refusal comes from that element and not from an empty sheet.
    const std::string intestazione = "<row><c t=\"inlineStr\"><is><t>ID</t></is></c></row>"
                                     "<row><c t=\"inlineStr\"><is><t>A1</t></is></c></row>";
    // Packs the parts, reads them and returns the error text, or "<letto>" if the read went
    // through. The five-second bound makes slow handling a failure even when the final message is
    // right.
    const auto errore = [&](const std::string& nome, const std::vector<std::pair<std::string, std::string>>& parti) {
        const std::string p = cartella.percorso(nome);
        test::scrivi_pacchetto(p, parti);
        const auto inizio = std::chrono::steady_clock::now();
        std::string testo = "<letto>";
        try {
            leggi_workbook(p);
        } catch (const ErroreComando& e) {
            testo = e.what();
        }
        EXPECT_LT(std::chrono::steady_clock::now() - inizio, std::chrono::seconds(5)) << nome;
        return testo;
    };
    const std::string libro =
        "<workbook xmlns:r=\"r\"><sheets><sheet name=\"WBS e Stima Costi\" r:id=\"rId1\"/></sheets></workbook>";
    const std::string rel = "<Relationships><Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/></Relationships>";
    // The workbook part must stay first: a case below changes it through index 0. The sheet is
    // reached through rId1 in the relationships, so both other parts are needed.
    const auto con_foglio = [&](const std::string& foglio) {
        return std::vector<std::pair<std::string, std::string>>{
            {"xl/workbook.xml", libro}, {"xl/_rels/workbook.xml.rels", rel}, {"xl/worksheets/sheet1.xml", foglio}};
    };
    // The refusal is for the DOCTYPE itself, so it does not depend on whether the entity could be
    // resolved.
    EXPECT_EQ(errore("entita.xlsx", con_foglio("<!DOCTYPE w [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"
                                               "<worksheet><sheetData>" + intestazione +
                                               "<row><c t=\"inlineStr\"><is><t>&x;</t></is></c></row>"
                                               "</sheetData></worksheet>")),
              kIllegibile + "una parte del file contiene una dichiarazione DOCTYPE");
    std::string risate = "<!DOCTYPE w [<!ENTITY l0 \"ha\">";
    // Each level repeats the one before ten times, so l9 would expand to a billion copies of "ha",
    // about 2 GB of text from a few hundred bytes.
    for (int i = 1; i <= 9; ++i)
        risate += "<!ENTITY l" + std::to_string(i) + " \"" + [&] {
            std::string s;
            for (int k = 0; k < 10; ++k) s += "&l" + std::to_string(i - 1) + ";";
            return s;
        }() + "\">";
    risate += "]><worksheet><sheetData><row><c t=\"inlineStr\"><is><t>&l9;</t></is></c></row></sheetData></worksheet>";
    EXPECT_EQ(errore("risate.xlsx", con_foglio(risate)),
              kIllegibile + "una parte del file contiene una dichiarazione DOCTYPE");
    auto parti = con_foglio("<worksheet><sheetData>" + intestazione + "</sheetData></worksheet>");
    // The sheet is valid this time and the declaration sits in the workbook part, showing that the
    // rule covers more than worksheets.
    parti[0].second = "<!DOCTYPE w SYSTEM \"http://example.invalid/w.dtd\">" + libro;
    EXPECT_EQ(errore("libro.xlsx", parti), kIllegibile + "una parte del file contiene una dichiarazione DOCTYPE");
    // XFE is one column past XFD, the last one allowed.
    EXPECT_EQ(errore("oltre.xlsx", con_foglio("<worksheet><sheetData>" + intestazione +
                                              "<row r=\"3\"><c r=\"XFE3\"><v>1</v></c></row></sheetData></worksheet>")),
              kIllegibile + "riferimento di cella «XFE3» non valido");
    // One row past the limit of 1048576. Here the row number is at fault, not a cell reference,
    // and the message says so.
    EXPECT_EQ(errore("riga.xlsx", con_foglio("<worksheet><sheetData>" + intestazione +
                                             "<row r=\"1048577\"><c><v>1</v></c></row></sheetData></worksheet>")),
              kIllegibile + "riga 1048577 oltre il limite del foglio");

    std::string molti;
    // Names a0 to a256 make 257 distinct attributes, one more than allowed.
    for (int i = 0; i < 257; ++i) molti += " a" + std::to_string(i) + "=\"\"";
    EXPECT_EQ(errore("attributi.xlsx", con_foglio("<worksheet><sheetData>" + intestazione + "<row><c" + molti +
                                                  "/></row></sheetData></worksheet>")),
              kIllegibile + "un elemento XML ha più di 256 attributi");

    // An inflation bomb: its declared size is refused before a byte is inflated.
    const std::string bomba = cartella.percorso("bomba.xlsx");
    test::scrivi_pacchetto(bomba, con_foglio("<worksheet><sheetData>" + intestazione + "</sheetData></worksheet>"));
    {
        std::fstream f(bomba, std::ios::in | std::ios::out | std::ios::binary);
        // Stream buffer iterators read to the end without setting the stream's own end-of-file
        // state, so the seek and write below still work on the same stream.
        std::string byte((std::istreambuf_iterator<char>(f)), {});
        // 300 MiB, or 314572800 bytes, while the real sheet is a few hundred bytes. Only the
        // declared size is large, so a reader that measured the inflated data would accept this
        // file.
        const uint32_t enorme = 300u << 20;
        // Walks the central directory entries by their signature. In each, the name starts 46
        // bytes in and the uncompressed size is the four-byte field at 24. Only the sheet's entry
        // is changed; the local header keeps the true size.
        for (std::size_t pos = 0; (pos = byte.find("PK\x01\x02", pos)) != std::string::npos; pos += 4) {
            if (byte.compare(pos + 46, 24, "xl/worksheets/sheet1.xml") != 0) continue;
            f.seekp(static_cast<std::streamoff>(pos + 24));
            f.write(reinterpret_cast<const char*>(&enorme), 4);
        }
    }
    const auto inizio = std::chrono::steady_clock::now();
    try {
        leggi_workbook(bomba);
        // Reading the file through is a failure in itself, since without this line the check in
        // the handler would just be skipped.
        ADD_FAILURE() << "bomba letta";
    } catch (const ErroreComando& e) {
        EXPECT_EQ(std::string(e.what()), kIllegibile + "una parte del file supera la dimensione massima decompressa");
    }
    EXPECT_LT(std::chrono::steady_clock::now() - inizio, std::chrono::seconds(2));

    // Counts and far cells that would size a grid or a string table.
    const std::string lontano = cartella.percorso("lontano.xlsx");
    // Three claims of size with almost no data: four billion shared strings where one exists, a
    // dimension over the full sheet, and a value in its last cell. A dense grid would need 16384
    // by 1048576 cells, about 17 billion. The header "ID" comes from shared string 0, and row 2
    // holds the one activity.
    test::scrivi_pacchetto(
        lontano, {{"xl/workbook.xml", libro},
                  {"xl/_rels/workbook.xml.rels",
                   "<Relationships><Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/>"
                   "<Relationship Id=\"rId2\" Type=\"x/sharedStrings\" Target=\"sharedStrings.xml\"/></Relationships>"},
                  {"xl/sharedStrings.xml", "<sst count=\"4000000000\" uniqueCount=\"4000000000\"><si><t>ID</t></si></sst>"},
                  {"xl/worksheets/sheet1.xml",
                   "<worksheet><dimension ref=\"A1:XFD1048576\"/><sheetData><row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c>"
                   "</row><row r=\"2\"><c r=\"A2\" t=\"inlineStr\"><is><t>A1</t></is></c></row>"
                   "<row r=\"1048576\"><c r=\"XFD1048576\"><v>7</v></c></row></sheetData></worksheet>"}});
    // With 16 MiB to spare the read must still find that one activity. The far 7 lies beyond the
    // empty row that ends the table, so it adds none; -1 would mean the read failed or the child
    // died.
    EXPECT_EQ(attivita_con_memoria_stretta(lontano, 16u << 20), 1);
}

}  // namespace
}  // namespace orvanta
