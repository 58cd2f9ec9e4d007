// A workbook brought back through the real commands: the preview, a new
// project made from it and an existing project's inputs replaced by it.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>

#include "tests/supporto/cartella_temporanea.hpp"
#include "tests/supporto/chiamata.hpp"
#include "tests/supporto/contatore_query.hpp"
#include "tests/supporto/guasto_sqlite.hpp"
#include "tests/supporto/piano_sql.hpp"
#include "tests/supporto/progetto_prova.hpp"
#include "tests/supporto/workbook_prova.hpp"

namespace orvanta {
namespace {

namespace fs = std::filesystem;
using test::CartellaTemporanea;
using test::esito_errore;
using test::esito_ok;
using test::PianoSql;
using test::ProgettoProva;
using test::WorkbookProva;

// Inputs of every kind, with texts a spreadsheet would take for formulas.
void popola(const std::string& percorso) {
    // Runs on a project file that already exists: the parameters are updated in place, so their
    // row has to be there, and the other rows are inserted under project_id 1.
    PianoSql piano(percorso);
    auto& c = piano.conn();
    // Each value differs from the defaults that ParametriSalvati pins (0, 95, 85 and
    // bac_con_contingency), so a parameter lost on the way cannot pass for one carried over.
    // Percentages are stored as whole numbers, 12 for 12%.
    c.esegui(
        "UPDATE project_params SET overhead_pct = 12, contingency_pct = 5, mgmt_reserve_pct = 3, green_threshold = 90, "
        "yellow_threshold = 80, start_date = '2024-03-04', planned_end_date = '2024-12-20', time_buffer_days = 4.5, "
        "ev_base_mode = 'bac_senza_contingency'");
    // The first row has materials and no external services, the second the reverse, plus no phase,
    // resource or strand: an empty cell has to come back as NULL, not as 0 or an empty text.
    c.esegui(
        "INSERT INTO wbs_attivita (project_id, ordine, id_attivita, attivita, fase, risorsa, costo_orario, o, m, p, "
        "ore_giorno, materiali, servizi_esterni, data_inizio, filone) VALUES "
        "(1, 0, 'A1', '=SOMMA(1;2)', 'Scavi', 'Ruspa', 55.5, 1, 2, 4, 8, 100, NULL, '2024-03-04', 'Civile'),"
        "(1, 1, '=A2', 'Getto', NULL, NULL, 40, 2, 3, 5, 7.5, NULL, 20, '2024-03-11', NULL)");
    // One note that starts with an equals sign and one that is missing, so both forms make the
    // round trip.
    piano.checkpoint(0, "2024-03-31", "=primo", 0.1, 0.05, 1000);
    piano.checkpoint(1, "2024-04-30", std::nullopt, 0.3, 0.2, 2500);
    // The second risk leaves impact and usage NULL while its allocation is 200, so missing amounts
    // are told apart from real ones.
    c.esegui(
        "INSERT INTO risk (project_id, description, probability_pct, impact_estimated, contingency_allocated, "
        "usage_date, usage_amount) VALUES (1, 'Frana', 30, 10000, 3000, '2024-04-02', 500), "
        "(1, '=rischio', 10, NULL, 200, NULL, NULL)");
}

std::string esporta(const ProgettoProva& p, const std::string& destinazione) {
    // The cache goes in empty, so what the round trip compares comes from the stored inputs and
    // not from computed figures.
    esito_ok("esporta_workbook",
             p.argomenti({{"destinazione", destinazione}, {"cache", Json::object()}, {"opzioni", Json::object()}}));
    return destinazione;
}

// The inputs that travel through a workbook: everything but the header,
// the cache and the findings, with the EV base as its stored code.
Json inputs(Json dati) {
    // The argument is a copy, so the caller's reply keeps the keys dropped here.
    for (const char* chiave : {"meta", "cache", "avvisi"}) dati.erase(chiave);
    return dati;
}

// Directory order is unspecified, so the names are sorted to make two listings comparable with ==.
// It sees files added or removed at the top level, not a change in the content of one.
std::vector<std::string> file_nella(const CartellaTemporanea& c) {
    std::vector<std::string> nomi;
    for (const auto& f : fs::directory_iterator(c.radice())) nomi.push_back(f.path().filename().string());
    std::sort(nomi.begin(), nomi.end());
    return nomi;
}

TEST(ImportaWorkbook, AndataERitorno) {
    ProgettoProva origine;
    popola(origine.percorso());
    CartellaTemporanea cartella;
    const std::string xlsx = esporta(origine, cartella.percorso("Piano 2025.xlsx"));
    // Read from the source project itself: this one value is the yardstick for both the preview
    // and the imported project.
    const Json attesi = inputs(esito_ok("input_workbook", origine.argomenti()));

    Json anteprima = esito_ok("anteprima_workbook", {{"percorso", xlsx}});
    EXPECT_EQ(anteprima["avvisi"], Json::array());
    EXPECT_EQ(anteprima["meta"]["projectId"], 1);
    EXPECT_EQ(anteprima["meta"]["schemaVersion"], 2);
    // The workbook carries the fingerprint of the project it came from; AltroProgettoRifiutato
    // relies on it to tell apart two projects that are both number 1.
    EXPECT_EQ(anteprima["meta"]["projectFingerprint"],
              PianoSql(origine.percorso()).conn().testo_opz("SELECT sync_fingerprint FROM project").value());
    EXPECT_EQ(anteprima["parametri"]["baseEv"], "BAC senza contingency");
    // The preview shows the label written in the sheet, while the project stores a code. Swapping
    // in the code lets the whole object be compared at once.
    anteprima["parametri"]["baseEv"] = "bac_senza_contingency";
    EXPECT_EQ(inputs(anteprima), attesi);

    const std::string nuovo = cartella.percorso("nuovo.orvanta");
    // The blanks around the name are deliberate: the reply below expects them kept, not trimmed.
    const Json esito = esito_ok("importa_workbook", {{"origine", xlsx}, {"destinazione", nuovo}, {"nome", " Piano "}});
    // The two dates come from the parameters set by popola. The status date stays null even though
    // the workbook has checkpoints.
    EXPECT_EQ(esito["progetto"], (Json{{"percorso", nuovo},
                                       {"nome", " Piano "},
                                       {"origine", "excel"},
                                       {"dataInizio", "2024-03-04"},
                                       {"dataFinePrevista", "2024-12-20"},
                                       {"dataDiStato", nullptr}}));
    EXPECT_EQ(esito["dati"]["attivita"], attesi["attivita"]);
    // Reads the new file back through the same command as the source, so the stored rows are
    // checked and not just the reply of the import.
    EXPECT_EQ(inputs(esito_ok("input_workbook", {{"percorso", nuovo}})), attesi);
    PianoSql letto(nuovo);
    // The file name alone is stored, without its folder.
    EXPECT_EQ(letto.conn().testo_opz("SELECT source_file FROM project"), "Piano 2025.xlsx");
    // The import leaves one sync record for the workbook, with an empty hash and no modification
    // time; its task_count of 2 is the number of estimate rows, as the task table stays empty.
    EXPECT_EQ(letto.conn().intero("SELECT count(*) FROM source_sync WHERE source_file = 'Piano 2025.xlsx' AND "
                                  "file_hash = '' AND file_mtime IS NULL AND task_count = 2"),
              1);
    // A new project still needs its default calendar, which is not among the inputs of the
    // workbook.
    EXPECT_EQ(letto.conn().intero("SELECT count(*) FROM calendar WHERE name = 'Standard' AND is_default = 1"), 1);
    // An import brings inputs alone: no tasks or baselines, and no pending changes or audit
    // entries for the rows it has just written.
    EXPECT_EQ(letto.conn().intero("SELECT count(*) FROM task"), 0);
    EXPECT_EQ(letto.conn().intero("SELECT count(*) FROM baseline"), 0);
    EXPECT_EQ(letto.conn().intero("SELECT count(*) FROM dirty_entity"), 0);
    EXPECT_EQ(letto.conn().intero("SELECT count(*) FROM audit_log"), 0);
}

// One INSERT per row, whatever the size: two more activities, two more statements.
TEST(ImportaWorkbook, UnaIstruzionePerRiga) {
    CartellaTemporanea cartella;
    std::vector<int64_t> conteggi;
    for (const int n : {2, 4}) {
        const std::string xlsx = cartella.percorso(std::to_string(n) + ".xlsx");
        {
            // The inner block destroys the workbook writer before the command opens the file.
            WorkbookProva w(xlsx);
            w.foglio("WBS e Stima Costi").riga("A1", {"ID", "Attivita", "CostoOrario", "O", "M", "P", "OreGiorno"});
            // Row 1 holds the headers, so activity i goes to row i + 2: with n = 2, A2 holds "A0"
            // and A3 holds "A1". The IDs must differ, since a repeated one is refused.
            for (int i = 0; i < n; ++i) w.testo(("A" + std::to_string(i + 2)).c_str(), "A" + std::to_string(i));
        }
        // Created after the workbook is ready and once per size, so each count covers a single
        // import.
        const test::ContatoreQuery contatore;
        esito_ok("importa_workbook",
                 {{"origine", xlsx}, {"destinazione", cartella.percorso(std::to_string(n) + ".orvanta")}, {"nome", "p"}});
        conteggi.push_back(contatore.conteggio());
    }
    // The difference cancels the fixed cost of creating a project. If a row needed a second
    // statement, such as a lookup before its insert, the result would be 4.
    EXPECT_EQ(conteggi[1] - conteggi[0], 2);
}

// Parameters as a hand-filled template may hold them.
TEST(ImportaWorkbook, ParametriSalvati) {
    struct Caso {
        std::string nome;
        // Fills the Parametri sheet from row 2 down, because the loop below has already put a
        // title in A1.
        std::function<void(WorkbookProva&)> parametri;
        std::string attesi;  // overhead, thresholds, EV base
    };
    // The first case has a label with no value beside it, which counts as not given: the defaults
    // 95 and 85 and the base with contingency apply.
    const std::vector<Caso> casi = {
        {"soglie assenti, senza overhead, base vuota", [](WorkbookProva& w) { w.testo("A2", "Base di misura EV"); },
         "0 95 85 bac_con_contingency"},
        {"soglie 0.9 e 0.8",
         [](WorkbookProva& w) {
             // Thresholds written as fractions are scaled: 0.9 is stored as 90. The next case
             // writes 90 and must also end as 90, not 9000.
             w.testo("A2", "Soglia verde").numero("B2", 0.9).testo("A3", "Soglia gialla").numero("B3", 0.8);
         },
         "0 90 80 bac_con_contingency"},
        {"soglie 90 e 80, base scritta a mano",
         [](WorkbookProva& w) {
             w.testo("A2", "Soglia verde").numero("B2", 90).testo("A3", "Soglia gialla").numero("B3", 80);
             // A shortened label, without the "BAC" that the export writes, still selects the
             // right code.
             w.testo("A4", "Base di misura EV").testo("B4", "Senza contingency");
             // Overhead is read as a fraction, so 0.2 becomes 20.
             w.testo("A5", "Tasso di overhead").numero("B5", 0.2);
         },
         "20 90 80 bac_senza_contingency"},
    };
    CartellaTemporanea cartella;
    for (std::size_t i = 0; i < casi.size(); ++i) {
        SCOPED_TRACE(casi[i].nome);
        const std::string xlsx = cartella.percorso(std::to_string(i) + ".xlsx");
        {
            WorkbookProva w(xlsx);
            w.foglio("Parametri").testo("A1", "Parametri");
            casi[i].parametri(w);
            // One activity with just an ID is enough; without it the import would refuse the
            // workbook before the parameters could be checked.
            w.foglio("WBS e Stima Costi").riga("A1", {"ID"}).riga("A2", {"A1"});
        }
        // A name per case, because the import refuses a destination that already exists.
        const std::string nuovo = cartella.percorso(std::to_string(i) + ".orvanta");
        esito_ok("importa_workbook", {{"origine", xlsx}, {"destinazione", nuovo}, {"nome", "p"}});
        PianoSql letto(nuovo);
        auto st = letto.conn().prepara(
            "SELECT overhead_pct, green_threshold, yellow_threshold, ev_base_mode FROM project_params");
        // Stops the test here if there is no row, as the columns read below would have no meaning.
        ASSERT_TRUE(st.passo());
        // Joined in the order of the SELECT, which must stay that of the text in attesi.
        EXPECT_EQ(std::to_string(st.intero(0)) + " " + std::to_string(st.intero(1)) + " " +
                      std::to_string(st.intero(2)) + " " + st.testo(3),
                  casi[i].attesi);
    }
}

TEST(ImportaWorkbook, RifiutiSenzaTraccia) {
    CartellaTemporanea cartella;
    const std::string senza_stima = cartella.percorso("parametri.xlsx");
    {
        WorkbookProva w(senza_stima);
        // Readable parameters but no estimate sheet, so the refusal is due to the missing
        // activities alone.
        w.foglio("Parametri").testo("A1", "Tasso di overhead").numero("B1", 0.1);
    }
    const std::string doppio = cartella.percorso("doppio.xlsx");
    {
        WorkbookProva w(doppio);
        // The same ID twice: the sheet reads well and the clash shows up when the second row is
        // written.
        w.foglio("WBS e Stima Costi").riga("A1", {"ID"}).riga("A2", {"A1"}).riga("A3", {"A1"});
    }
    const std::string esistente = cartella.percorso("esistente.orvanta");
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // commands run. The file serves twice, as a destination already taken and as a source that is
    // not a workbook.
    std::ofstream(esistente) << "mio";
    // Taken once the sources and the occupied destination exist, so whatever appears later was
    // left by a refused import.
    const auto prima = file_nella(cartella);
    const auto importa = [&](const std::string& origine, const std::string& destinazione) {
        return esito_errore("importa_workbook", {{"origine", origine}, {"destinazione", destinazione}, {"nome", "p"}});
    };
    // The source has a fault of its own, the repeated ID, yet the reply is about the destination:
    // that check comes first, and the existing file keeps its content.
    EXPECT_EQ(importa(doppio, esistente), "il file " + esistente + " esiste già: scegli un altro nome");
    EXPECT_EQ(test::leggi_tutto(esistente), "mio");
    EXPECT_EQ(importa(senza_stima, cartella.percorso("n.orvanta")), "nessuna attività nel foglio WBS e Stima Costi");
    EXPECT_EQ(importa(esistente, cartella.percorso("n.orvanta")),
              "file non leggibile come Excel (protetto da password, corrotto o non .xlsx): il file non è un workbook "
              "xlsx, xlsm o xls");
    EXPECT_EQ(importa(doppio, cartella.percorso("n.orvanta")),
              "scrittura del progetto: esiste già un elemento con gli stessi dati");
    {
        // A migration that fails while the new file is built.
        const test::GuastoSqlite guasto(SQLITE_INSERT, "status_snapshot_nuova", test::Guasto::Rifiuto);
        // The same workbook gave the duplicate message above. Here the reply is about access to
        // the file, so the build stopped before reaching its rows.
        EXPECT_EQ(importa(doppio, cartella.percorso("n.orvanta")), "accesso al file di progetto negato");
    }
    {
        const test::GuastoSqlite guasto(SQLITE_INSERT, "source_sync", test::Guasto::Rifiuto);
        EXPECT_EQ(importa(doppio, cartella.percorso("n.orvanta")).substr(0, 22),
                  "scrittura del progetto");
    }
    // Nothing was left behind: no project, no temporary file, no journal.
    EXPECT_EQ(file_nella(cartella), prima);
}

// A project with both kinds of content: the inputs an update replaces, and the tasks, baseline,
// pending marks and audit entries it has to keep.
class AggiornaWorkbook : public ::testing::Test {
protected:
    ProgettoProva progetto;
    CartellaTemporanea cartella;

    void SetUp() override {
        popola(progetto.percorso());
        PianoSql piano(progetto.percorso());
        piano.task({.uid = "T1"});
        piano.baseline("startup", 1000);
        // A third risk beside the two from popola, entered as if in the app: the update replaces
        // it too, since risks count as inputs wherever they came from.
        piano.conn().esegui("INSERT INTO risk (project_id, description) VALUES (1, 'Registrato nell''app')");
        piano.conn().esegui("INSERT INTO dirty_entity (entity, entity_id) VALUES ('task', 1)");
        piano.conn().esegui("INSERT INTO audit_log (ts, user, entity, entity_id, action) "
                            "VALUES ('2024-01-01T00:00:00Z', 'admin', 'task', 1, 'insert')");
    }
    Json aggiorna(const std::string& xlsx) const {
        return esito_ok("aggiorna_workbook", {{"origine", xlsx}, {"progetto", progetto.percorso()}});
    }
    std::string rifiuto(const std::string& xlsx) const {
        return esito_errore("aggiorna_workbook", {{"origine", xlsx}, {"progetto", progetto.percorso()}});
    }
    // A summary made of row counts, read through a fresh connection at each call. It does not
    // notice a value changed inside a row, so tests that care about values read them separately.
    std::string stato() const {
        PianoSql p(progetto.percorso());
        auto& c = p.conn();
        return std::to_string(c.intero("SELECT count(*) FROM task")) + " task, " +
               std::to_string(c.intero("SELECT count(*) FROM baseline")) + " baseline, " +
               std::to_string(c.intero("SELECT count(*) FROM audit_log")) + " commit, " +
               std::to_string(c.intero("SELECT count(*) FROM dirty_entity")) + " segnati, " +
               std::to_string(c.intero("SELECT count(*) FROM wbs_attivita")) + " attività, " +
               std::to_string(c.intero("SELECT count(*) FROM risk")) + " rischi";
    }
};

TEST_F(AggiornaWorkbook, SostituisceGliInputETieneIlResto) {
    const std::string xlsx = cartella.percorso("stesso.xlsx");
    {
        WorkbookProva w(xlsx);
        // Declares the project number without a fingerprint; number 1 matches and the update goes
        // ahead.
        w.foglio("_meta").testo("A1", "project_id").numero("B1", 1);
        w.foglio("Parametri").testo("A1", "Tasso di overhead").numero("B1", 0.25);
        w.foglio("WBS e Stima Costi").riga("A1", {"ID", "Attivita"}).riga("A2", {"N1", "Nuova"});
        // The percentages are on two different scales and the AC column has no value in row 2, to
        // see what is stored in each case.
        w.foglio("Monitoraggio EVM").riga("A1", {"Data", "PctPianificato", "PctReale", "AC"}).testo("A2", "2024-04-01")
            .numero("B2", 0.4).numero("C2", 40);
    }
    const std::string prima = stato();
    EXPECT_EQ(prima, "1 task, 1 baseline, 1 commit, 1 segnati, 2 attività, 3 rischi");
    const Json esito = aggiorna(xlsx);
    EXPECT_EQ(esito["progetto"]["percorso"], progetto.percorso());
    // Activities go from 2 to the single one in the workbook and risks from 3 to 0, because it has
    // no risk sheet. The audit and pending counts stay at 1, so the update itself adds no entry to
    // either.
    EXPECT_EQ(stato(), "1 task, 1 baseline, 1 commit, 1 segnati, 1 attività, 0 rischi");
    const Json dati = esito_ok("input_workbook", progetto.argomenti());
    EXPECT_EQ(dati["parametri"]["overhead"], 25);
    // Checkpoint percentages are kept as written, 0.4 and 40, while the overhead above turned from
    // 0.25 into 25. The empty AC cell and the absent note column both give null.
    EXPECT_EQ(dati["checkpoint"], (Json::array({{{"date", "2024-04-01"}, {"note", nullptr}, {"pctPlanned", 0.4},
                                                 {"pctActual", 40}, {"ac", nullptr}}})));
}

TEST_F(AggiornaWorkbook, AltroProgettoRifiutato) {
    const std::string altro = "il workbook appartiene a un altro progetto (project_id in _meta diverso): crea un nuovo progetto";
    // Another project's export: both files number their project 1, the fingerprints differ.
    ProgettoProva estraneo;
    popola(estraneo.percorso());
    const std::string suo = esporta(estraneo, cartella.percorso("estraneo.xlsx"));
    const std::string mio = esporta(progetto, cartella.percorso("mio.xlsx"));
    // Builds a workbook without a fingerprint, where the project number is the sole clue to its
    // origin; with no id there is no _meta sheet at all. The writer is destroyed on return, before
    // the path reaches a command.
    const auto vecchio = [&](const std::string& nome, std::optional<double> id) {
        const std::string p = cartella.percorso(nome);
        WorkbookProva w(p);
        if (id) w.foglio("_meta").testo("A1", "project_id").numero("B1", *id);
        w.foglio("WBS e Stima Costi").riga("A1", {"ID"}).riga("A2", {"A1"});
        return p;
    };
    const std::string prima = stato();
    EXPECT_EQ(rifiuto(suo), altro);
    EXPECT_EQ(rifiuto(vecchio("sette.xlsx", 7)), altro);
    // Compared before the accepted updates below, which do change the counts.
    EXPECT_EQ(stato(), prima);
    // The three accepted origins: the project's own export, a matching number with no fingerprint,
    // and no identity at all, which is not taken as a mismatch.
    aggiorna(mio);
    aggiorna(vecchio("uno.xlsx", 1));
    aggiorna(vecchio("senza_meta.xlsx", std::nullopt));
}

TEST_F(AggiornaWorkbook, FallimentoNonCambiaNulla) {
    const std::string doppio = cartella.percorso("doppio.xlsx");
    {
        WorkbookProva w(doppio);
        w.foglio("WBS e Stima Costi").riga("A1", {"ID"}).riga("A2", {"A1"}).riga("A3", {"A1"});
    }
    const std::string prima = stato();
    // The parameters are saved apart because stato counts rows and would miss an overwritten
    // value.
    const Json params_prima = esito_ok("input_workbook", progetto.argomenti())["parametri"];
    // The clash comes at the second A1, when replacing the old rows may already have begun; the
    // checks that follow demand that both the row counts and the parameters are as before.
    EXPECT_EQ(rifiuto(doppio), "esiste già un elemento con gli stessi dati");
    EXPECT_EQ(stato(), prima);
    EXPECT_EQ(esito_ok("input_workbook", progetto.argomenti())["parametri"], params_prima);
    EXPECT_EQ(esito_errore("aggiorna_workbook", {{"origine", doppio}, {"progetto", cartella.percorso("no.orvanta")}}),
              "il progetto " + cartella.percorso("no.orvanta") + " non esiste");
    const std::string vuoto = cartella.percorso("vuoto.orvanta");
    // VACUUM INTO writes a complete copy to a new file, so the fixture's project is not touched by
    // the deletion below. The path sits between single quotes and must not contain one.
    PianoSql(progetto.percorso()).conn().esegui("VACUUM INTO '" + vuoto + "'");
    {
        PianoSql v(vuoto);
        // The setting belongs to this connection and has to come before the DELETE: with foreign
        // keys enforced, the rows that refer to the project could block its removal or go with it.
        v.conn().esegui("PRAGMA foreign_keys = OFF");
        v.conn().esegui("DELETE FROM project");
    }
    EXPECT_EQ(esito_errore("aggiorna_workbook", {{"origine", doppio}, {"progetto", vuoto}}),
              "il file di progetto non contiene un progetto");
}

// A sheet that cannot be read would import as empty and, on an update, wipe
// the stored rows it stands for: the preview marks it critical, and the
// import and the update refuse the file and change nothing.
TEST_F(AggiornaWorkbook, FoglioIlleggibileRifiutatoDaTutti) {
    const std::string mio = esporta(progetto, cartella.percorso("mio.xlsx"));
    // The part is the path inside the xlsx archive, the sheet is the name the message must show,
    // and guasta edits the XML of that part in place.
    struct Caso {
        std::string nome, parte, foglio, causa;
        std::function<void(std::string&)> guasta;
    };
    const std::vector<Caso> casi = {
        {"troncato", "xl/worksheets/sheet3.xml", "WBS e Stima Costi", "parte troncata",
         [](std::string& xml) { xml.resize(xml.size() / 2); }},
        {"doctype minuscolo", "xl/worksheets/sheet5.xml", "Buffer e Contingency", "struttura non valida",
         [](std::string& xml) { xml.insert(xml.find("<worksheet"), "<!doctype worksheet>"); }},
        {"annidamento profondo", "xl/worksheets/sheet4.xml", "Monitoraggio EVM", "annidamento oltre il limite",
         [](std::string& xml) {
             // As many closing tags as opening ones, so the XML stays well formed and the depth of
             // 300 is the sole reason to refuse it.
             std::string profondo;
             for (int i = 0; i < 300; ++i) profondo += "<x>";
             for (int i = 0; i < 300; ++i) profondo += "</x>";
             xml.insert(xml.find("</sheetData>"), profondo);
         }},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        const std::string guasto = cartella.percorso(c.nome + ".xlsx");
        // Each case damages its own copy, so the good export stays intact for the next one.
        fs::copy_file(mio, guasto);
        test::riscrivi_parte(guasto, c.parte.c_str(), c.guasta);
        const std::string motivo = "Foglio «" + c.foglio + "» non leggibile: XML non valido: " + c.causa;

        // The preview still succeeds: an unreadable sheet is reported among the findings, and the
        // critical one is expected first.
        const Json anteprima = esito_ok("anteprima_workbook", {{"percorso", guasto}});
        const Json& primo = anteprima["avvisi"][0];
        EXPECT_EQ(primo["codice"], "XL_SHEET_UNREADABLE");
        EXPECT_EQ(primo["gravita"], "critico");
        EXPECT_EQ(primo["foglio"], c.foglio);
        EXPECT_TRUE(primo["messaggio"].get<std::string>().starts_with(motivo)) << primo["messaggio"];

        // Listed again in each round, because every case adds its damaged workbook to the folder.
        const auto prima = file_nella(cartella);
        const std::string importa = esito_errore(
            "importa_workbook", {{"origine", guasto}, {"destinazione", cartella.percorso("n.orvanta")}, {"nome", "p"}});
        // The opening is the same reason the preview gives and the ending says what happened to
        // the project; the wording in between is left free.
        EXPECT_TRUE(importa.starts_with(motivo) && importa.ends_with(": nessun progetto creato")) << importa;
        EXPECT_EQ(file_nella(cartella), prima);

        const std::string stato_prima = stato();
        const std::string aggiorna = rifiuto(guasto);
        EXPECT_TRUE(aggiorna.starts_with(motivo) && aggiorna.ends_with(": il progetto non è stato modificato"))
            << aggiorna;
        EXPECT_EQ(stato(), stato_prima);
    }
}

// An export of a project with no estimate row and no risk: its sums carry
// 0, and reading it back the preview already says what the import refuses.
TEST_F(AggiornaWorkbook, EsportazioneSenzaRigheRiletta) {
    // Both deletions go in one call; the rest of the project stays, so the export still has
    // parameters and checkpoints.
    PianoSql(progetto.percorso()).conn().esegui("DELETE FROM wbs_attivita; DELETE FROM risk");
    const std::string vuoto = esporta(progetto, cartella.percorso("vuoto.xlsx"));
    const Json dati = esito_ok("anteprima_workbook", {{"percorso", vuoto}});
    // The totals must read back as the number 0, not as null.
    EXPECT_EQ(dati["cache"]["totali"]["effort"], 0);
    EXPECT_EQ(dati["cache"]["totali"]["bac"], 0);
    std::vector<std::string> critici;
    // Findings of lesser gravity are allowed; the critical ones must be exactly this code, so an
    // empty risk sheet does not count as critical.
    for (const auto& a : dati["avvisi"])
        if (a["gravita"] == "critico") critici.push_back(a["codice"]);
    EXPECT_EQ(critici, std::vector<std::string>{"XL_NO_ATTIVITA"});
    EXPECT_EQ(esito_errore("importa_workbook",
                           {{"origine", vuoto}, {"destinazione", cartella.percorso("n.orvanta")}, {"nome", "p"}}),
              "nessuna attività nel foglio WBS e Stima Costi");
}

}  // namespace
}  // namespace orvanta
