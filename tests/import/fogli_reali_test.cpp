// Plans saved by a real spreadsheet program (LibreOffice Calc, Italian and
// English settings) as xlsx, xlsm, xls and CSV: the files in fogli_reali/,
// made once from the .fods sources there. Each holds the same five tasks: a
// title row, a blank row and the header above them, a summary whose cost is
// a formula, percentages, amounts, dates, booleans, a name with a line break
// and one with a quote.
#include <gtest/gtest.h>

#include <map>
#include <tuple>

#include "formati/piani/leggi_piano.hpp"
#include "formati/piani/tabular/carica_foglio.hpp"
#include "tests/supporto/chiamata.hpp"
#include "tests/supporto/griglia_prova.hpp"

namespace orvanta {
namespace {

std::string fixture(const std::string& nome) { return std::string(ORVANTA_TESTS_DIR) + "/import/fogli_reali/" + nome; }

using Task = std::tuple<std::string, std::string, std::optional<double>, std::optional<std::string>,
                        std::optional<std::string>, std::optional<double>, std::optional<double>,
                        std::optional<double>, bool, bool>;
using Legame = std::tuple<std::string, std::string, std::string, int64_t>;
using Incarico = std::tuple<std::string, std::string, double>;

// An xls keeps no result of its formulas that the reader can give, so the
// costs (all formulas here) are absent, and the preview says so; its
// percentages read as in the other formats.
std::vector<Task> task_attesi(bool xls) {
    const auto pct = [&](double v) { return std::optional<double>(v * 100); };
    const auto costo = [&](double v) { return xls ? std::nullopt : std::optional<double>(v); };
    return {
        {"1", "Fase 1 – Scavi e fondazioni", 10.0, "2025-03-03", "2025-03-19", pct(0.6), 94.0, costo(3484.5), true, false},
        {"2", "Scavo di sbancamento", 5.0, "2025-03-03", "2025-03-07", pct(1), 30.0, costo(1234.5), false, true},
        {"3", "Getto\nfondazioni più", 7.5, "2025-03-10", "2025-03-19", pct(0.5), 60.0, costo(2130), false, true},
        {"4", "Tubo 3\" acciaio – posa", 2.0, "2025-03-17", "2025-03-18", pct(0), 4.0, costo(120), false, true},
        {"5", "Collaudo finale", 0.0, "2025-03-31", "2025-03-31", pct(0), std::nullopt, std::nullopt, false, false},
    };
}

const std::vector<Legame> kLegami = {{"3", "2", "FS", 720}, {"4", "3", "SS", -480}, {"4", "2", "FS", 0}, {"5", "4", "FF", 0}};
const std::vector<Incarico> kIncarichi = {
    {"2", "Escavatore", 1.0}, {"2", "Gruista", 0.5}, {"3", "Gruista", 1.0}, {"4", "Idraulico", 0.25}};

const std::vector<std::string> kColonneIt = {"ID",     "Nome attività", "Durata",         "Inizio", "Fine",
                                             "Predecessori", "Nomi risorse", "% completamento", "Lavoro", "Costo",
                                             "Riepilogo",    "Critico"};
const std::vector<std::string> kColonneEn = {"Unique ID",    "Task Name",      "Duration",   "Start", "Finish",
                                             "Predecessors", "Resource Names", "% Complete", "Work",  "Cost",
                                             "Summary",      "Critical"};

TEST(FogliReali, PianoLettoDaOgniFormatoEInEntrambeLeLingue) {
    const struct {
        const char* nome;
        const char* formato;
        const std::vector<std::string>* colonne;
    } casi[] = {
        {"piano_it.xlsx", "excel", &kColonneIt}, {"piano_it.xlsm", "excel", &kColonneIt},
        {"piano_it.xls", "excel", &kColonneIt},  {"piano_it.csv", "csv", &kColonneIt},
        {"piano_en.xlsx", "excel", &kColonneEn}, {"piano_en.xlsm", "excel", &kColonneEn},
        {"piano_en.xls", "excel", &kColonneEn},  {"piano_en.csv", "csv", &kColonneEn},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        const std::string percorso = fixture(caso.nome);
        const auto piano = leggi_piano(percorso);
        EXPECT_EQ(piano.formato, caso.formato);
        std::vector<Task> task;
        std::vector<Legame> legami;
        for (const auto& t : piano.task) {
            task.emplace_back(t.uid, t.nome, t.durata_giorni, t.inizio, t.fine, t.pct_completamento, t.lavoro_ore,
                              t.costo, t.riepilogo, t.critico);
            for (const auto& p : t.predecessori) legami.emplace_back(t.uid, p.uid, p.tipo, p.ritardo_minuti);
        }
        const bool xls = std::string_view(caso.nome).ends_with(".xls");
        EXPECT_EQ(task, task_attesi(xls));
        EXPECT_EQ(legami, kLegami);
        std::vector<Incarico> incarichi;
        for (const auto& a : piano.assegnazioni) incarichi.emplace_back(a.task_uid, a.risorsa_uid, a.unita);
        EXPECT_EQ(incarichi, kIncarichi);
        EXPECT_EQ(piano.risorse.size(), 3u);
        const std::string costo = caso.colonne == &kColonneIt ? "Costo" : "Cost";
        EXPECT_EQ(piano.avvisi, xls ? std::vector<std::string>{"colonna «" + costo +
                                                               "»: 4 celle con formule senza un valore leggibile, "
                                                               "importate vuote: salva il file come xlsx e importa quello"}
                                    : std::vector<std::string>{});

        // Title, blank row, header and five tasks: seven rows past the first.
        const Json esito = test::esito_ok("inspect_plan_file", {{"percorso", percorso}});
        EXPECT_EQ(esito.at("format"), caso.formato);
        EXPECT_EQ(esito.at("estimatedTaskCount"), 7);
        EXPECT_EQ(esito.at("detectedColumns"), Json(*caso.colonne));
        const Json anteprima = test::esito_ok("preview_plan_import", {{"percorso", percorso}});
        EXPECT_EQ(anteprima.at("taskCount"), 5);
        EXPECT_EQ(anteprima.at("resourceCount"), 3);
        EXPECT_EQ(anteprima.at("assignmentCount"), 4);
        // The summary's cost is not counted.
        EXPECT_EQ(anteprima.at("bacEstimate"), xls ? Json() : Json(3484.5));
    }
}

// The xls cells one by one: freexl gives numbers, dates, texts and booleans
// without their display formats, and a formula's cell empty; the sheet's own
// records tell the percentages.
TEST(FogliReali, CelleDiUnXls) {
    const Griglia g = carica_foglio(fixture("piano_it.xls"));
    ASSERT_EQ(g.righe.size(), 8u);
    EXPECT_EQ(test::testi_riga(g.righe[0]).at(0), "Programma lavori – Cantiere Nord");
    EXPECT_EQ(test::testi_riga(g.righe[4]),
              (std::vector<std::string>{"2", "Scavo di sbancamento", "5 g", "2025-03-03", "2025-03-07", "",
                                        "Escavatore; Gruista [50%]", "100%", "30", "41.15", "", "0", "Sì"}));
}

}  // namespace
}  // namespace orvanta
